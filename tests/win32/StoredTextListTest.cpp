// The typed store over an INI file: its reads keep the owner's value on a
// missing or bad key and report a bad one once; its loads and saves.
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/StoredTextList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives a TStoredTextList over INI files in a temporary folder, with OnRead and OnWrite in the
// part of the owner. A load parses the file and runs OnRead, whose typed reads change the owner's
// variables in place; a save runs OnWrite on top of the content of the last load. Failures fill
// the shared Err record and show a message box, which a test must queue before the call that
// causes it. As no error window exists here, the box only says that the window is missing, so the
// details are checked in Err.
const char NoErrorWindow[] = "The error-dialog form is not created. You must create it.";
const UINT QueryFlags = MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL;

// Binary mode keeps each \r\n as it is on disk, which the exact comparisons need. A file that
// cannot be opened gives an empty text.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class StoredTextList : public testing::Test {
protected:
    // Err outlives a test, so a failure left by an earlier one could otherwise satisfy the checks
    // of the next.
    void SetUp() override { Err.Clear(); }

    // A store over a file with the text, loaded, its reads done by read.
    bool LoadWith(const std::string& text, const TStoredTextListEvent& read)
    {
        WriteFileBytes(Path, text);
        // An empty callback, passed as {}, is accepted: the file is loaded and nothing is read
        // from it.
        List.OnRead = read;
        return List.Load();
    }

    TemporaryFolder Folder;
    ScriptedDialogs Dialogs;
    std::string Path = Folder.Path() + "Options.ini";
    // Members are built in the order they are declared: Folder has to come before Path, and Path
    // before List, as each is made from the one before.
    TStoredTextList List{Path};
};

} // namespace

TEST_F(StoredTextList, AMissingFileLoadsAsEmptyAndEveryReadKeepsItsValue)
{
    std::string text = "kept";
    int32_t number = 12;
    bool flag = true;
    List.FileName = Folder.Path() + "Absent.ini";
    List.OnRead = [&](TStoredTextList& list) {
        // The variables go in with the owner's values and are changed only by a good key. 259 is
        // the greatest length, and the last argument allows an empty text.
        list.ReadText("S", "Text", 259, text, true);
        list.ReadInt("S", "Number", 5, 30, number);
        list.ReadBool("S", "Flag", flag);
    };
    EXPECT_TRUE(List.Load());
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(flag);
    // Loading from a missing name succeeds but does not create the file.
    EXPECT_FALSE(FileOrFolderExists(List.FileName));
}

TEST_F(StoredTextList, BooleansAreTrueOnlyForTrueInCapitals)
{
    // The first four start as the opposite of what is expected, so each must really be written by
    // its read. A lower-case "true" and a "1" therefore count as false, not as bad values that
    // keep the old one.
    bool values[5] = {false, true, true, true, false};
    ASSERT_TRUE(LoadWith("[S]\r\nA=TRUE\r\nB=true\r\nC=1\r\nD=FALSE\r\n", [&](TStoredTextList& list) {
        const char* keys[] = {"A", "B", "C", "D", "Missing"};
        for (int i = 0; i < 5; ++i)
            list.ReadBool("S", keys[i], values[i]);
    }));
    EXPECT_TRUE(values[0]);
    EXPECT_FALSE(values[1]);
    EXPECT_FALSE(values[2]);
    EXPECT_FALSE(values[3]);
    EXPECT_FALSE(values[4]); // missing: kept
}

TEST_F(StoredTextList, BadValuesAreReportedOnceEachAndKeepTheValueWhileReadingGoesOn)
{
    std::string exact = "old";
    std::string tooLong = "old";
    std::string emptyKept = "old";
    std::string emptyTaken = "old";
    int32_t letters = 7;
    int32_t low = 7;
    int32_t edge = 7;
    int32_t lettersOutside = 40;
    // Each bad value shows one report; the load around them none of its own.
    for (int i = 0; i < 3; ++i)
        Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    EXPECT_TRUE(LoadWith("[S]\r\nExact=abcd\r\nLong=abcde\r\nEmpty=\r\nLetters=ab\r\nLow=4\r\nEdge=30\r\n",
                         [&](TStoredTextList& list) {
                             // Four characters against a limit of four: the limit itself is
                             // allowed. The five of Long are one too many and leave "old" in
                             // place.
                             list.ReadText("S", "Exact", 4, exact, false);
                             list.ReadText("S", "Long", 4, tooLong, false);
                             // Checked inside the callback, because the next read that fails
                             // overwrites Err.
                             EXPECT_EQ(Err.Description, "Invalid length.");
                             EXPECT_EQ(Err.Parameter1, "S");
                             EXPECT_EQ(Err.Parameter2, "Long");
                             list.ReadText("S", "Empty", 4, emptyKept, false);
                             list.ReadText("S", "Empty", 4, emptyTaken, true);
                             // "ab" is no number, so the 7 already held stands in for it and
                             // passes the range of 5 to 30. The same key is read again below with
                             // 40 held, which lies outside.
                             list.ReadInt("S", "Letters", 5, 30, letters);
                             list.ReadInt("S", "Low", 5, 30, low);
                             EXPECT_EQ(Err.Description, "Invalid limits.");
                             EXPECT_EQ(Err.Parameter2, "Low");
                             // 30 equals the upper limit and is taken, so the range includes its
                             // ends.
                             list.ReadInt("S", "Edge", 5, 30, edge);
                             list.ReadInt("S", "Letters", 5, 30, lettersOutside);
                         }));
    EXPECT_EQ(exact, "abcd");
    EXPECT_EQ(tooLong, "old");
    EXPECT_EQ(emptyKept, "old");
    EXPECT_EQ(emptyTaken, "");
    EXPECT_EQ(letters, 7);
    EXPECT_EQ(low, 7);
    EXPECT_EQ(edge, 30);
    EXPECT_EQ(lettersOutside, 40); // letters keep the value, which then fails the range
    // The load went on and succeeded, yet Err still describes the last bad read.
    EXPECT_EQ(Err.TrappedAt.Function, "TStoredTextList::ReadInt");
}

TEST_F(StoredTextList, AFailureInsideTheReadIsReportedAsAFailedLoad)
{
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    // The error raised in the callback ends the load, which traps it and returns false; it does
    // not reach the caller as an exception.
    EXPECT_FALSE(LoadWith("[S]\r\n", [](TStoredTextList&) { RaiseError("Reader", "Broken."); }));
    EXPECT_EQ(Err.Description, "Broken.");
    EXPECT_EQ(Err.TrappedAt.Function, "TStoredTextList::Load");
}

// A refused file's keys would otherwise go into the next save, under another name.
TEST_F(StoredTextList, AFailedLoadLeavesTheContentAndTheNameOfTheLastOne)
{
    ASSERT_TRUE(LoadWith("[Game]\r\nkept=1\r\n", {}));
    const std::string refused = Folder.Path() + "refused.ini";
    WriteFileBytes(refused, "[Junk]\r\nnoise=1\r\n");
    // The file itself is sound INI text and is refused only by the owner, after parsing. The store
    // must therefore give up content it has already read.
    List.OnRead = [](TStoredTextList&) { RaiseError("Reader", "The file is no game file."); };
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    EXPECT_FALSE(List.LoadFrom(refused));
    EXPECT_EQ(List.FileName, Path);
    ASSERT_NE(List.Content(), nullptr);
    EXPECT_EQ(List.Content()->ReadSections(), std::vector<std::string>{"Game"});
    // The name is held twice, by the list and by its content, and both must still be that of the
    // first file.
    EXPECT_EQ(List.Content()->FileName(), Path);
}

TEST_F(StoredTextList, AFileLargerThanItsLimitIsRefusedBeforeItIsRead)
{
    const std::string text = "[Game]\r\nkept=1\r\n";
    // The text is 16 bytes, two lines of 6 characters and \r\n each, so the limit equals the
    // file's size and the load passes.
    List.MaxFileSize = text.size();
    ASSERT_TRUE(LoadWith(text, {}));
    const std::string larger = Folder.Path() + "larger.ini";
    // One byte more makes 17, the smallest size that is refused.
    WriteFileBytes(larger, text + "\n");
    bool read = false;
    List.OnRead = [&read](TStoredTextList&) { read = true; };
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    EXPECT_FALSE(List.LoadFrom(larger));
    EXPECT_FALSE(read);
    EXPECT_EQ(Err.Description, "The file is too large.");
    EXPECT_EQ(Err.Parameter1, larger);
    EXPECT_EQ(Err.Parameter2, "17 bytes, of at most 16");
    EXPECT_EQ(List.FileName, Path);
    // Without a limit any size is read.
    List.MaxFileSize = 0;
    EXPECT_TRUE(List.LoadFrom(larger));
    EXPECT_TRUE(read);
}

// A device answers to a file's name in any folder; a read of it can wait for ever.
TEST_F(StoredTextList, NeitherReadsNorWritesADevice)
{
    // The part before the first dot decides, in either letter case: with a port number, without an
    // extension, and with two of them.
    for (const char* name : {"COM1.ini", "nul", "AUX.tsg.ini"}) {
        const std::string device = Folder.Path() + name;
        Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
        EXPECT_FALSE(List.LoadFrom(device)) << name;
        EXPECT_EQ(Err.Description, "The name is reserved for a device.") << name;
        EXPECT_EQ(Err.Parameter1, device);
        Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
        // Asks for the overwrite question, but only the error box is queued: the name is refused
        // before any question.
        EXPECT_FALSE(List.SaveAs(device, true)) << name;
        EXPECT_EQ(Err.Description, "The name is reserved for a device.") << name;
    }
}

TEST_F(StoredTextList, SaveAsWritesWhatTheOwnerWritesAndKeepsTheRestOfTheLastLoad)
{
    ASSERT_TRUE(LoadWith("[Other]\r\nkept=1\r\n", {}));
    List.OnWrite = [](TStoredTextList& list) {
        list.WriteInt("S", "Number", 9);
        list.WriteBool("S", "Flag", true);
        list.WriteText("S", "Text", "C:\\Pictures\\*");
    };
    const std::string other = Folder.Path() + "Other.ini";
    EXPECT_TRUE(List.SaveAs(other, true));
    // The loaded section comes first and the written one after it, each closed by an empty line.
    // The file that was loaded stays untouched.
    EXPECT_EQ(FileText(other), "[Other]\r\nkept=1\r\n\r\n[S]\r\nNumber=9\r\nFlag=TRUE\r\nText=C:\\Pictures\\*\r\n\r\n");
    EXPECT_EQ(FileText(Path), "[Other]\r\nkept=1\r\n");

    // Without the question an existing file is overwritten at once.
    EXPECT_TRUE(List.Save(false));
    // With it, and Cancel, nothing is written.
    WriteFileBytes(other, "old");
    // The question names the other file although Save takes no name: a successful SaveAs has made
    // it the list's own.
    Dialogs.ExpectMessageBox("File \"" + other + "\"already exists.\r\nOverwrite it?", "Query",
                             QueryFlags, IDCANCEL);
    EXPECT_FALSE(List.Save(true));
    EXPECT_EQ(FileText(other), "old");
}
