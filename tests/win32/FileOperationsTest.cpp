// The folder browser, renaming with replacement and the recursive copy and
// delete, on real files in a folder of their own.
#include "gui/Application.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FileOperations.h"
#include "system/FunStatus.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

DWORD Attributes(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str());
}

class FileOperations : public testing::Test {
protected:
    void SetUp() override
    {
        FunStatContext.Reset(fsPerfect);
        Err.Clear();
    }

    // Made with the attributes; a folder when the name ends with a backslash.
    std::string Make(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL,
                     const std::string& content = "content")
    {
        const std::string path = Here() + name;
        if (name.back() == '\\') {
            EXPECT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
        } else {
            std::ofstream(path, std::ios::binary) << content;
            EXPECT_TRUE(FileOrFolderExists(path)) << path;
        }
        if (attributes != FILE_ATTRIBUTE_NORMAL) {
            EXPECT_TRUE(::SetFileAttributesA(path.c_str(), attributes)) << path;
        }
        return path;
    }

    const std::string& Here() const { return Folder.Path(); }

    TemporaryFolder Folder;
    ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(FileOperations, SelectFolderAsksTheBrowserOfTheApplicationsWindowAndTakesItsChoice)
{
    std::string folder = "C:\\Earlier";
    Dialogs.ExpectBrowseForFolder("", "", ScriptedDialogs::Cancel);
    EXPECT_FALSE(SelectFolder(folder, "", ""));
    EXPECT_EQ(folder, "");

    Dialogs.ExpectBrowseForFolder("Choose a folder", "C:\\", "C:\\Programs");
    EXPECT_TRUE(SelectFolder(folder, "C:\\", "Choose a folder"));
    EXPECT_EQ(folder, "C:\\Programs");
}

TEST_F(FileOperations, ARenameWithReplaceOverwritesAReadOnlyTarget)
{
    const std::string source = Make("Install.exe", FILE_ATTRIBUTE_NORMAL, "new program");
    const std::string target = Make("Tessarine.exe", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, "old program");
    MyRenameFile(source, target, true);
    EXPECT_FALSE(FileOrFolderExists(source));
    EXPECT_EQ(Content(target), "new program");
    EXPECT_FALSE(Err.Raised);
}

TEST_F(FileOperations, ARenameWithoutReplaceOntoAnExistingFileFailsWithBothNames)
{
    const std::string source = Make("Install.exe", FILE_ATTRIBUTE_NORMAL, "new program");
    const std::string target = Make("Tessarine.exe", FILE_ATTRIBUTE_NORMAL, "old program");
    EXPECT_THROW(MyRenameFile(source, target, false), TRaisedErr);
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.Function, "MyRenameFile");
    EXPECT_EQ(Err.Description, "Failed to rename.");
    EXPECT_EQ(Err.Parameter1, source);
    EXPECT_EQ(Err.Parameter2, target);
    EXPECT_EQ(Err.SystemErrorCode, 0);
    EXPECT_EQ(Content(source), "new program");
    EXPECT_EQ(Content(target), "old program");
}

TEST_F(FileOperations, AReplacedFileIsDeletedOnlyWhenAskedAndWhenItIsNotTheSourceItself)
{
    const std::string file = Make("Tessarine.exe", FILE_ATTRIBUTE_READONLY);
    RemoveReplacedFile(Here() + "Install.exe", file, false);
    EXPECT_TRUE(FileOrFolderExists(file));
    // The same file under another spelling is no file to replace.
    RemoveReplacedFile(Here() + "TESSARINE.EXE", file, true);
    EXPECT_TRUE(FileOrFolderExists(file));
    RemoveReplacedFile(Here() + "Install.exe", Here() + "Missing.exe", true);
    RemoveReplacedFile(Here() + "Install.exe", file, true);
    EXPECT_FALSE(FileOrFolderExists(file));
}

TEST_F(FileOperations, DeletingATreeRemovesEveryEntryButFilesInUseAndTheFoldersHoldingThem)
{
    const std::string root = Make("Tessarine\\");
    Make("Tessarine\\Tessarine.ini");
    Make("Tessarine\\Read-only.txt", FILE_ATTRIBUTE_READONLY);
    Make("Tessarine\\Hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    Make("Tessarine\\System.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    Make("Tessarine\\TessarineGames\\");
    Make("Tessarine\\TessarineGames\\One.tsg");
    Make("Tessarine\\Hidden folder\\", FILE_ATTRIBUTE_HIDDEN);
    Make("Tessarine\\Hidden folder\\Deep.txt");
    Make("Tessarine\\In use\\");
    Make("Tessarine\\In use\\Empty\\", FILE_ATTRIBUTE_READONLY);
    Make("Tessarine\\In use\\Other.txt");
    const std::string busy = Make("Tessarine\\In use\\Tessarine.exe");
    {
        // Open without leave to delete, as a running program is.
        UniqueFileHandle held(
            ::CreateFileA(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        DeleteDirectoryNoErrors(root);
    }
    EXPECT_FALSE(Err.Raised);
    EXPECT_TRUE(FileOrFolderExists(busy));
    for (const char* gone : {"Tessarine.ini", "Read-only.txt", "Hidden.txt", "System.txt", "TessarineGames",
                             "Hidden folder", "In use\\Empty", "In use\\Other.txt"})
        EXPECT_FALSE(FileOrFolderExists(root + gone)) << gone;

    // Once the file is free, a second run takes the rest.
    DeleteDirectoryNoErrors(root);
    EXPECT_FALSE(FileOrFolderExists(root));
}

TEST_F(FileOperations, DeletingATreeTellsEachEntryThatStayedWithTheSystemsReasonButNotTheFoldersHoldingThem)
{
    const std::string root = Make("Tessarine\\");
    Make("Tessarine\\Tessarine.ini", FILE_ATTRIBUTE_READONLY);
    Make("Tessarine\\TessarineGames\\");
    const std::string held = Make("Tessarine\\TessarineGames\\Held.tsg");
    Make("Tessarine\\TessarineGames\\Free.tsg");
    // A folder that is some process's current folder cannot go, though it is empty.
    const std::string current = Make("Tessarine\\Current\\");
    char previous[MAX_PATH] = "";
    ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, previous), 0u);
    std::vector<TLeftEntry> left;
    {
        UniqueFileHandle file(::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        ASSERT_TRUE(::SetCurrentDirectoryA(current.c_str()));
        left = DeleteDirectoryTree(WideFromUtf8(root));
        ASSERT_TRUE(::SetCurrentDirectoryA(previous));
    }
    EXPECT_FALSE(Err.Raised);
    // In the order of their names; the system lists a folder in any order.
    std::sort(left.begin(), left.end(), [](const TLeftEntry& a, const TLeftEntry& b) { return a.Path < b.Path; });
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(Utf8FromWide(left[0].Path), RemovePathDelimiter(current));
    EXPECT_TRUE(left[0].Folder);
    EXPECT_EQ(left[0].Error, static_cast<uint32_t>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Utf8FromWide(left[1].Path), held);
    EXPECT_FALSE(left[1].Folder);
    EXPECT_EQ(left[1].Error, static_cast<uint32_t>(ERROR_SHARING_VIOLATION));
    for (const char* gone : {"Tessarine.ini", "TessarineGames\\Free.tsg"})
        EXPECT_FALSE(FileOrFolderExists(root + gone)) << gone;

    // With nothing in the way, nothing stays and nothing is told.
    EXPECT_TRUE(DeleteDirectoryTree(WideFromUtf8(root)).empty());
    EXPECT_FALSE(FileOrFolderExists(root));
}

TEST_F(FileOperations, DeletingAFolderThatCannotBeListedRaises)
{
    const std::string missing = Here() + "Missing";
    Err.Raised = true;
    EXPECT_THROW(DeleteDirectoryNoErrors(missing), TRaisedErr);
    EXPECT_EQ(Err.RaisedAt.Function, "DeleteDirectoryNoErrors");
    EXPECT_EQ(Err.Description, "Can not find directory.");
    EXPECT_EQ(Err.Parameter1, missing);
    EXPECT_EQ(Err.SystemErrorCode, 0);
}

TEST_F(FileOperations, AFolderWithoutANameIsNoFolderAndTheCurrentOneStays)
{
    // In a folder of the test's own: a delete of the current folder must not reach the build's.
    char previous[MAX_PATH] = "";
    ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryA(Here().c_str()));
    const std::string kept = Make("Kept.txt");
    Make("Kept\\");
    EXPECT_THROW(DeleteDirectoryNoErrors(""), TRaisedErr);
    EXPECT_EQ(Err.Description, "Can not find directory.");
    EXPECT_EQ(Err.Parameter1, "");
    EXPECT_TRUE(FileOrFolderExists(kept));
    EXPECT_TRUE(FileOrFolderExists(Here() + "Kept"));
    ASSERT_TRUE(::SetCurrentDirectoryA(previous));
}

TEST_F(FileOperations, CopyingATreeOverwritesSameNamedFilesKeepsOthersAndLeavesHiddenAndSystemEntries)
{
    const std::string source = Make("Package\\");
    Make("Package\\Install.exe", FILE_ATTRIBUTE_NORMAL, "program");
    Make("Package\\Readme.txt", FILE_ATTRIBUTE_READONLY, "read me");
    Make("Package\\Hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    Make("Package\\System.txt", FILE_ATTRIBUTE_SYSTEM);
    Make("Package\\Hidden folder\\", FILE_ATTRIBUTE_HIDDEN);
    Make("Package\\Hidden folder\\Inside.txt");
    Make("Package\\Pictures\\");
    Make("Package\\Pictures\\Sunset.bmp", FILE_ATTRIBUTE_NORMAL, "sunset");
    Make("Package\\Pictures\\Empty\\");

    const std::string destination = Make("Installed\\");
    Make("Installed\\Tessarine.ini", FILE_ATTRIBUTE_NORMAL, "options");
    Make("Installed\\Readme.txt", FILE_ATTRIBUTE_READONLY, "old read me");

    CopyDeleteDirectory(source, destination, true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "");
    EXPECT_EQ(Content(destination + "Install.exe"), "program");
    EXPECT_EQ(Content(destination + "Readme.txt"), "read me");
    EXPECT_EQ(Content(destination + "Tessarine.ini"), "options");
    EXPECT_EQ(Content(destination + "Pictures\\Sunset.bmp"), "sunset");
    EXPECT_TRUE(Attributes(destination + "Pictures\\Empty") & FILE_ATTRIBUTE_DIRECTORY);
    for (const char* left : {"Hidden.txt", "System.txt", "Hidden folder"})
        EXPECT_FALSE(FileOrFolderExists(destination + left)) << left;
}

TEST_F(FileOperations, CopyingIntoANewFolderMakesItAndItsParentMustExist)
{
    const std::string source = Make("Package\\");
    Make("Package\\Readme.txt");
    CopyDeleteDirectory(source, Here() + "New", true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(Content(Here() + "New\\Readme.txt"), "content");

    Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
    CopyDeleteDirectory(source, Here() + "No parent\\New", true);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "CopyDeleteDirectory");
    EXPECT_EQ(FunStatContext.Description, "Failed to create directory.");
    EXPECT_EQ(FunStatContext.Parameter1, source);
    EXPECT_EQ(FunStatContext.Parameter2, Here() + "No parent\\New");
    EXPECT_EQ(FunStatContext.SystemErrorCode, ERROR_PATH_NOT_FOUND);
}

TEST_F(FileOperations, CopyingToAnEmptyNameOrWithoutCopyFailsAndSaysSo)
{
    const std::string source = Make("Package\\");
    Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDCANCEL);
    CopyDeleteDirectory(source, "", true);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.Description, "Empty destination name.");
    EXPECT_EQ(FunStatContext.Parameter1, source);

    Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
    CopyDeleteDirectory(source, Here() + "Moved", false);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_FALSE(FileOrFolderExists(Here() + "Moved"));
}

TEST_F(FileOperations, AFolderThatFailsDeepInTheTreeShowsOneBoxAndItsFailureIsTheCopys)
{
    const std::string source = Make("P\\");
    Make("P\\Sub\\");
    Make("P\\Sub\\Inside.txt");
    // A file where the sub-folder's copy should go: nothing can be copied into it.
    const std::string destination = Make("D\\");
    Make("D\\Sub", FILE_ATTRIBUTE_NORMAL, "in the way");

    Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
    CopyDeleteDirectory(source, destination, true);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "CopyDeleteDirectory");
    EXPECT_EQ(FunStatContext.Description, "Failed to copy file.");
    EXPECT_EQ(FunStatContext.Parameter1, source + "Sub\\Inside.txt");
    EXPECT_EQ(FunStatContext.Parameter2, destination + "Sub\\Inside.txt");
    EXPECT_NE(FunStatContext.SystemErrorCode, 0);
    EXPECT_EQ(Content(destination + "Sub"), "in the way");
}
