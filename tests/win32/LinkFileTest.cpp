// Shell links written through the shell's link object and read back through it.
#include "support/Processes.h"
#include "support/ShellLinks.h"
#include "system/File.h"
#include "system/FileTime.h"
#include "system/FunStatus.h"
#include "install/LinkFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the stream from translating line ends, so two results can be compared byte for
// byte and an offset into the string is the offset in the file. A file that cannot be opened gives
// an empty string.
std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string SystemShortPath(const std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    // GetShortPathNameA returns 0 when it fails and the size it needs when the buffer is too
    // small, so only a length below MAX_PATH counts characters that are really in the buffer.
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(buffer, length);
}

std::string SystemLongPath(const std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    // Unlike in SystemShortPath, a failed lookup gives the path back unchanged, so SetUp still has
    // a folder to work in.
    return length == 0 || length >= MAX_PATH ? path : std::string(buffer, length);
}

class ShellLinks : public testing::Test {
protected:
    void SetUp() override
    {
        FunStatContext.Reset(fsPerfect);
        // A saved link holds long names, so the expected paths are built on the long form of the
        // folder; a short one would name the same place and still compare unequal.
        Here = SystemLongPath(Folder.Path());
        // Both names are longer than eight characters and hold a space, so their 8.3 forms, on a
        // volume that makes them, contain the '~' that the short-name test asks for.
        Program = Here + "Program folder\\Tessarine game.exe";
        ::CreateDirectoryA((Here + "Program folder").c_str(), nullptr);
        Write(Program, "MZ");
    }

    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

    // The parameter expected with the error is the path of the link, not of its target.
    void ExpectFailure(const std::string& function, const std::string& description, const std::string& parameter1)
    {
        EXPECT_EQ(FunStatContext.Status, fsError);
        EXPECT_EQ(FunStatContext.RaisedAt.Function, function);
        EXPECT_EQ(FunStatContext.Description, description);
        EXPECT_EQ(FunStatContext.Parameter1, parameter1);
    }

    TemporaryFolder Folder;
    std::string Here; // long names, with its trailing backslash
    std::string Program;
};

} // namespace

TEST_F(ShellLinks, ALinkToAProgramTargetsItsFullPathAndStartsInItsFolder)
{
    const std::string link = Here + "Tessarine.lnk";
    CopyFileAsLink(Program, link, true, "", true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "");

    const ShellLinkContent content = ReadShellLink(link);
    EXPECT_EQ(content.Target, Program);
    EXPECT_EQ(content.WorkingFolder, Here + "Program folder\\");
    EXPECT_EQ(content.Arguments, "");
}

TEST_F(ShellLinks, ALinkMadeWithoutTheWorkingFolderHasNone)
{
    const std::string link = Here + "Tessarine.lnk";
    CopyFileAsLink(Program, link, true, "-x", false);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    const ShellLinkContent content = ReadShellLink(link);
    EXPECT_EQ(content.Target, Program);
    EXPECT_EQ(content.WorkingFolder, "");
    EXPECT_EQ(content.Arguments, "-x");
}

TEST_F(ShellLinks, ALinkWithParametersPassesExactlyThemAndStartsInTheProgramsFolder)
{
    const std::string link = Here + "Uninstall.lnk";
    CopyFileAsLinkWithParam(Program, link, "/Uninstall", true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    const ShellLinkContent content = ReadShellLink(link);
    EXPECT_EQ(content.Target, Program);
    EXPECT_EQ(content.Arguments, "/Uninstall");
    EXPECT_EQ(content.WorkingFolder, Here + "Program folder\\");
}

TEST_F(ShellLinks, TheTargetAndTheFoldersAreWrittenAbsoluteWithLongNames)
{
    const std::string shortProgram = SystemShortPath(Program);
    // On a volume without short names the checks below would pass without proving any conversion,
    // so the test stops here.
    ASSERT_NE(shortProgram.find('~'), std::string::npos) << shortProgram;
    const std::string link = Here + "Tessarine.lnk";
    TLinkFile record;
    record.ReferencePath = shortProgram;
    record.WorkingPath = ExtractFolder(shortProgram);
    record.Description = "The picture puzzle";
    record.IconPath = shortProgram;
    record.IconIndex = 2;
    // HOTKEYF_CONTROL is 2 and 'T' is 0x54, so the low half is 0x0254: the modifiers in its high
    // byte, the key in its low one. The 0xABCD above it must not reach the link.
    record.HotKey = 0xABCD0000u | (HOTKEYF_CONTROL << 8) | 'T'; // only the low half counts
    record.ShowCommand = SW_SHOWMINNOACTIVE;
    record.Save(link, false);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    // Save changes the record too: the short path put in above comes back as the long one.
    EXPECT_EQ(record.ReferencePath, Program);

    const ShellLinkContent content = ReadShellLink(link);
    EXPECT_EQ(content.Target, Program);
    EXPECT_EQ(content.WorkingFolder, Here + "Program folder\\");
    EXPECT_EQ(content.Description, "The picture puzzle");
    EXPECT_EQ(content.IconPath, Program);
    EXPECT_EQ(content.IconIndex, 2);
    EXPECT_EQ(content.HotKey, (HOTKEYF_CONTROL << 8) | 'T');
    // Read from the file's header (offset 60 of the link format): Wine's link
    // object gives every loaded show command back as 1.
    const std::string bytes = Content(link);
    // The show command fills the four bytes 60 to 63, lowest first, so a small value stands whole
    // in byte 60. The size is asserted first because the index below is not checked.
    ASSERT_GE(bytes.size(), 64u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[60]), SW_SHOWMINNOACTIVE);
}

TEST_F(ShellLinks, ALinkToALinkIsRefusedInAnyLetterCaseAndNoFileIsMade)
{
    // Only the extension makes these targets links: the content is a single letter, no link format
    // at all.
    for (const char* name : {"Other.LNK", "Other.pif", "Other.Lnk"}) {
        const std::string target = Here + name;
        Write(target, "L");
        const std::string link = Here + "Chained.lnk";
        CopyFileAsLink(target, link, true, "", true);
        ExpectFailure("TLinkFile::Save", "This operating system does not support chained links.", link);
        EXPECT_EQ(FunStatContext.SystemErrorCode, 0);
        EXPECT_FALSE(FileOrFolderExists(link)) << name;
    }
}

TEST_F(ShellLinks, AnExistingLinkIsReplacedOnlyWhenAsked)
{
    const std::string link = Here + "Tessarine.lnk";
    const std::string other = Here + "Other.exe";
    Write(other, "MZ");
    CopyFileAsLink(Program, link, true, "", true);
    // Taken before the refused save, to show that it leaves every byte of the old link in place.
    const std::string before = Content(link);

    CopyFileAsLink(other, link, false, "", true);
    // The save began and never finished, and the copy routine took that over.
    EXPECT_EQ(FunStatContext.Status, fsBeginFunctionError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "TLinkFile::Save");
    EXPECT_EQ(Content(link), before);

    // The same call with replacing allowed must end in fsPerfect although the call before left an
    // error in the shared context.
    CopyFileAsLink(other, link, true, "", true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(ReadShellLink(link).Target, other);
}

TEST_F(ShellLinks, ALinkNameTooLongForTheWideBufferFailsToConvert)
{
    // Longer than the 260 characters of the buffer, terminator included.
    const std::string link = Here + std::string(300 - Here.size(), 'n') + ".lnk";
    // The filler brings the path to 300 characters whatever the length of the temporary folder,
    // and the extension makes it 304. The folder's own path has to be shorter than 300 for that
    // subtraction.
    CopyFileAsLink(Program, link, true, "", true);
    ExpectFailure("TLinkFile::Save", "Failed to convert to unicode.", link);
    EXPECT_EQ(FunStatContext.SystemErrorCode, ERROR_INSUFFICIENT_BUFFER);
}

TEST_F(ShellLinks, AFailedSaveReportsTheShellsResultAndEmptiesTheRecord)
{
    // The names are valid and only the folder is missing, so the failure comes from the shell's
    // own save and not from the checks of extension or length.
    const std::string link = Here + "No such folder\\Tessarine.lnk";
    TLinkFile record;
    // The texts and numbers compared below get a value other than their empty one first
    // (SW_SHOWNORMAL is 1), so finding them empty shows that Save cleared them.
    record.ReferencePath = Program;
    record.Arguments = "/Uninstall";
    record.Description = "Gone";
    record.IconIndex = 3;
    record.HotKey = 'T';
    record.ShowCommand = SW_SHOWNORMAL;
    record.Save(link, true);
    ExpectFailure("TLinkFile::Save", "Failed to save link file.", link);
    // A failing HRESULT has its top bit set and is negative as a signed number, so the test needs
    // no particular code.
    EXPECT_LT(FunStatContext.SystemErrorCode, 0); // a COM failure
    EXPECT_FALSE(FileOrFolderExists(link));

    EXPECT_EQ(record.ReferencePath, "");
    EXPECT_EQ(record.Arguments, "");
    EXPECT_EQ(record.Description, "");
    EXPECT_EQ(record.IconIndex, 0);
    EXPECT_EQ(record.HotKey, 0u);
    EXPECT_EQ(record.ShowCommand, 0);
    EXPECT_EQ(record.TargetCreationTime, EmptyFileDate());
    EXPECT_EQ(record.TargetLastWriteTime, EmptyFileDate());
}

TEST_F(ShellLinks, TheCopyRoutinesReportTheSavesFailureAsTheirOwnOutcome)
{
    CopyFileAsLinkWithParam(Program, Here + "No such folder\\Uninstall.lnk", "/Uninstall", true);
    // The status is fsError here, with the place still that of the save, where a refused
    // replacement ends in fsBeginFunctionError.
    ExpectFailure("TLinkFile::Save", "Failed to save link file.", Here + "No such folder\\Uninstall.lnk");
}

TEST_F(ShellLinks, OnlyAnMsDosProgramGetsAPifLink)
{
    // A program with the MS-DOS header alone: no Windows header follows it.
    std::string dosProgram(64, '\0');
    // The last four of the 64 header bytes, where a Windows program keeps the offset of its next
    // header, stay zero.
    dosProgram[0] = 'M';
    dosProgram[1] = 'Z';
    dosProgram += std::string(64, '\x90');
    Write(Here + "Old.exe", dosProgram);
    Write(Here + "Readme.txt", "Read me");

    EXPECT_EQ(GetLinkExtension(Here + "Old.exe"), ".pif");
    char self[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The running test program serves as the Windows program, a file sure to exist.
    EXPECT_EQ(GetLinkExtension(self), ".lnk");
    EXPECT_EQ(GetLinkExtension(Here + "Readme.txt"), ".lnk");
    // A missing file and an empty path get the ordinary extension, just like a file that is no
    // program.
    EXPECT_EQ(GetLinkExtension(Here + "Missing.exe"), ".lnk");
    EXPECT_EQ(GetLinkExtension(""), ".lnk");
}
