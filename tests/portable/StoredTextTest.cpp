// Texts in the stored files: the key keeps the text in the file's code page,
// "?" for what has no place there, and only then a key beside it holds the
// text whole in UTF-8, which a reader takes only while it still agrees with
// the key of the code page. ISO 8859-1 stands in for the system's code page.
#include "gui/MemIniFile.h"
#include "system/StoredValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "C:\Фото\写真.jpg": Cyrillic and Japanese, none of it in ISO 8859-1.
const std::string FarPath = "C:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\\\xE5\x86\x99\xE7\x9C\x9F.jpg";
const std::string FarPathInCodePage = "C:\\????\\??.jpg";
// "C:\Café\a.jpg", which fits.
const std::string NearPath = "C:\\Caf\xC3\xA9\\a.jpg";
const std::string NearPathInCodePage = "C:\\Caf\xE9\\a.jpg";

TMemIniFile File(const std::string& text)
{
    return TMemIniFile::FromText(text, Latin1CodePage());
}

// The text read for the key of section S, starting from the default.
std::string Read(const TMemIniFile& ini, const std::string& key = "PictureTitle",
                 const std::string& defaultValue = "default", std::vector<std::string>* refusals = nullptr)
{
    const TStoredValueReader reader(ini, [refusals](const TRefusedValue& refused) {
        if (refusals)
            refusals->push_back(std::string(refused.Description) + " " + refused.Parameter2);
    });
    std::string value = defaultValue;
    reader.ReadText("S", key, 259, value, true);
    return value;
}

} // namespace

TEST(StoredText, ATextThatFitsTheCodePageIsKeptInItAloneAsEver)
{
    TMemIniFile ini = File("");
    WriteStoredText(ini, "S", "PictureTitle", NearPath);
    EXPECT_EQ(ini.GetText(), "[S]\r\nPictureTitle=" + NearPathInCodePage + "\r\n\r\n");
    EXPECT_EQ(Read(ini), NearPath);
}

TEST(StoredText, ATextThatLostACharacterIsKeptWholeBesideItsKey)
{
    TMemIniFile ini = File("");
    WriteStoredText(ini, "S", "PictureTitle", FarPath);
    EXPECT_EQ(ini.GetText(),
              "[S]\r\nPictureTitle=" + FarPathInCodePage + "\r\nPictureTitleUtf8=" + FarPath + "\r\n\r\n");
    EXPECT_EQ(Read(ini), FarPath);
    // Only the characters without a place are lost, each to one "?", never to a look-alike.
    WriteStoredText(ini, "S", "PictureTitle", "C:\\Caf\xC3\xA9 \xF0\x9F\x93\xB7.png");
    EXPECT_EQ(ini.ReadString("S", "PictureTitle", ""), "C:\\Caf\xE9 ?.png");
}

TEST(StoredText, AFittingTextWrittenOverALostOneTakesTheWholeKeyAway)
{
    TMemIniFile ini = File("[S]\r\nFirst=1\r\n");
    WriteStoredText(ini, "S", "PictureTitle", FarPath);
    WriteStoredText(ini, "S", "PictureTitle", NearPath);
    EXPECT_EQ(ini.GetText(), "[S]\r\nFirst=1\r\nPictureTitle=" + NearPathInCodePage + "\r\n\r\n");
}

TEST(StoredText, AKeyOfTheCodePageThatAnOlderProgramChangedSinceWins)
{
    // It kept the key it does not know and wrote another picture into the one it knows.
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=C:\\other.jpg\r\nPictureTitleUtf8=" + FarPath + "\r\n")),
              "C:\\other.jpg");
    // Another name that lost as many characters is another name still.
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=C:\\??\\????.jpg\r\nPictureTitleUtf8=" + FarPath + "\r\n")),
              "C:\\??\\????.jpg");
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=\r\nPictureTitleUtf8=" + FarPath + "\r\n")), "");
}

TEST(StoredText, AWholeKeyThatIsNoUtf8IsPassedOver)
{
    // A byte that starts no character would be a "?" in the code page too, and so agree with the key.
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=C:\\?.jpg\r\nPictureTitleUtf8=C:\\\xFF.jpg\r\n")), "C:\\?.jpg");
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=C:\\?.jpg\r\nPictureTitleUtf8=C:\\\xC0\xAF.jpg\r\n")), "C:\\?.jpg");
}

TEST(StoredText, MissingKeysKeepTheDefault)
{
    EXPECT_EQ(Read(File("")), "default");
    EXPECT_EQ(Read(File("[S]\r\nOther=1\r\n")), "default");
    // The whole key alone names no text: there is nothing for it to agree with.
    EXPECT_EQ(Read(File("[S]\r\nPictureTitleUtf8=" + FarPath + "\r\n")), "default");
    // Without its whole key, the key of the code page is read as it stands.
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=" + FarPathInCodePage + "\r\n")), FarPathInCodePage);
}

TEST(StoredText, TheCodePagesTextIsReadIntoTheProgramsUtf8)
{
    EXPECT_EQ(Read(File("[S]\r\nPictureTitle=" + NearPathInCodePage + "\r\n")), NearPath);
    // Key names match without regard to case, the whole key's too.
    EXPECT_EQ(Read(File("[S]\r\npicturetitle=" + FarPathInCodePage + "\r\npicturetitleutf8=" + FarPath + "\r\n")),
              FarPath);
}

TEST(StoredText, TheLengthIsCountedInTheCharactersOfTheSystem)
{
    // 259 Cyrillic letters take 518 bytes, and as many characters as 259 ASCII letters.
    std::string longest;
    for (int i = 0; i < 259; ++i)
        longest += "\xD0\xAF";
    TMemIniFile ini = File("");
    WriteStoredText(ini, "S", "PictureTitle", longest);
    std::vector<std::string> refusals;
    EXPECT_EQ(Read(ini, "PictureTitle", "default", &refusals), longest);
    EXPECT_TRUE(refusals.empty());

    // A character beyond the basic plane counts twice, as it does for the system.
    WriteStoredText(ini, "S", "PictureTitle", longest.substr(2) + "\xF0\x9F\x93\xB7");
    EXPECT_EQ(Read(ini, "PictureTitle", "default", &refusals), "default");
    EXPECT_EQ(refusals, std::vector<std::string>{"Invalid length. PictureTitle"});
}
