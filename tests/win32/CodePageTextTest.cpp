// The program's UTF-8 texts at the system's wide calls and in the files of the
// ANSI code page: what fits keeps its bytes, what does not becomes "?", never
// a look-alike letter.
#include "text/AnsiCodePage.h"
#include "gui/MemIniFile.h"
#include "text/WideText.h"
#include "support/Processes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Cyrillic, CJK and an emoji (two UTF-16 units) in UTF-8.
const char Photos[] = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";     // Фото
const char Pictures[] = "\xE5\x86\x99\xE7\x9C\x9F";           // 写真
const char Camera[] = "\xF0\x9F\x93\xB7";                     // 📷
const char Cafe[] = "Caf\xC3\xA9";                            // Café

// The tests take the Western code page of the test prefix; another code page holds other letters.
bool WesternCodePage()
{
    return ::GetACP() == 1252;
}

} // namespace

TEST(WideText, TurnsTheProgramsTextsIntoTheSystemsAndBack)
{
    EXPECT_EQ(WideFromUtf8(Photos), std::wstring(L"\u0424\u043E\u0442\u043E"));
    EXPECT_EQ(WideFromUtf8(Pictures), std::wstring(L"\u5199\u771F"));
    EXPECT_EQ(WideFromUtf8(Camera), std::wstring(L"\xD83D\xDCF7"));
    for (const std::string& text : {std::string(Photos), std::string(Pictures), std::string(Camera), std::string()})
        EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
    // As the system's own conversion has them.
    const std::wstring wide = WideFromUtf8(std::string(Cafe) + " " + Camera);
    char system[32] = "";
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), system,
                                             sizeof system, nullptr, nullptr);
    EXPECT_EQ(std::string(system, static_cast<size_t>(length)), std::string(Cafe) + " " + Camera);
}

TEST(AnsiCodePage, KeepsWhatFitsAndGivesNothingForWhatDoesNot)
{
    if (!WesternCodePage())
        GTEST_SKIP() << "the texts below are those of code page 1252, the system's is " << ::GetACP();
    EXPECT_EQ(AnsiCodePage().FromUtf8("C:\\Games\\Tessarine.exe"), "C:\\Games\\Tessarine.exe");
    EXPECT_EQ(AnsiCodePage().FromUtf8(""), "");
    EXPECT_EQ(AnsiCodePage().FromUtf8(Cafe), "Caf\xE9");
    EXPECT_EQ(AnsiCodePage().ToUtf8("Caf\xE9"), Cafe);
    EXPECT_EQ(AnsiCodePage().ToUtf8("\x80 10"), "\xE2\x82\xAC 10"); // the euro sign of 1252
    for (const char* text : {Photos, Pictures, Camera})
        EXPECT_FALSE(AnsiCodePage().FromUtf8(text)) << text;
    // A best fit would have written the Greek omega and the Polish L with stroke as an O and an L.
    EXPECT_FALSE(AnsiCodePage().FromUtf8("\xCE\xA9mega"));
    EXPECT_FALSE(AnsiCodePage().FromUtf8("\xC5\x81odz"));
    EXPECT_FALSE(AnsiCodePage().FromUtf8("\xC4\x81")); // a with macron, "a" at best
}

TEST(AnsiCodePage, WritesACharacterWithoutAPlaceAsAQuestionMark)
{
    if (!WesternCodePage())
        GTEST_SKIP() << "the texts below are those of code page 1252, the system's is " << ::GetACP();
    const TCodePageText lost = InCodePage(AnsiCodePage(), std::string("C:\\") + Photos + "\\" + Cafe + Camera + ".jpg");
    EXPECT_EQ(lost.Text, "C:\\????\\Caf\xE9?.jpg");
    EXPECT_TRUE(lost.Lost);
    const TCodePageText kept = InCodePage(AnsiCodePage(), std::string("C:\\") + Cafe + ".jpg");
    EXPECT_EQ(kept.Text, "C:\\Caf\xE9.jpg");
    EXPECT_FALSE(kept.Lost);
}

TEST(MemIniFile, ReadsAFileWhoseNameHoldsAnyLetters)
{
    TemporaryFolder folder;
    const std::string name = folder.Path() + Photos + " " + Pictures + " " + Camera + ".ini";
    {
        std::ofstream file(std::filesystem::path(WideFromUtf8(name)), std::ios::binary);
        file << "[TessarineGame]\r\nColumnsCount=9\r\n";
    }
    const TMemIniFile ini(name, AnsiCodePage());
    EXPECT_EQ(ini.ReadInteger("TessarineGame", "ColumnsCount", 0), 9);
    // Absent under such a name too: no content, and no failure.
    EXPECT_TRUE(TMemIniFile(folder.Path() + Photos + ".ini", AnsiCodePage()).ReadSections().empty());
}
