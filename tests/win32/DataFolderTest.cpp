// Where the player's files of a program folder lie: beside the program, or,
// for a folder marked as an installation for all users, in the player's own
// application data folder.
#include "support/Processes.h"
#include "system/DataFolder.h"
#include "system/Error.h"
#include "system/File.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Content(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataFolder : public testing::Test {
protected:
    std::wstring Program() const { return WideFromUtf8(Folder.Path()); }
    std::wstring Mark() const { return Program() + AllUsersMarkName; }

    TemporaryFolder Folder;
};

} // namespace

TEST_F(DataFolder, IsBesideTheProgramUnlessTheFolderIsMarkedForAllUsers)
{
    EXPECT_FALSE(IsInstalledForAllUsers(Program()));
    EXPECT_EQ(GetDataFolderOf(Program()), Program());
    // Given without its backslash, the folder is the same.
    EXPECT_EQ(GetDataFolderOf(RemovePathDelimiter(Program())), Program());

    MarkInstalledForAllUsers(Program());
    EXPECT_EQ(Content(Mark()), "[Installation]\r\nForAllUsers=TRUE\r\n\r\n");
    EXPECT_TRUE(IsInstalledForAllUsers(Program()));
    const std::wstring players = GetWideSystemDirectoryPath(CSIDL_APPDATA) + L"Tessarine\\";
    EXPECT_EQ(GetDataFolderOf(Program()), players);
    EXPECT_EQ(GetPlayersDataFolder(), players);
    EXPECT_TRUE(::GetFileAttributesW(players.c_str()) & FILE_ATTRIBUTE_DIRECTORY) << "the folder was not made";

    RemoveAllUsersMark(Program());
    EXPECT_FALSE(FileOrFolderExists(Mark()));
    EXPECT_EQ(GetDataFolderOf(Program()), Program());
    // No mark to take is no failure.
    RemoveAllUsersMark(Program());
}

TEST_F(DataFolder, AMarkThatSaysOtherwiseMarksNothingAndOneThatCannotBeReadStillMarks)
{
    std::ofstream(Mark().c_str(), std::ios::binary) << "[Installation]\r\nForAllUsers=FALSE\r\n";
    EXPECT_FALSE(IsInstalledForAllUsers(Program()));
    {
        // Held open without sharing: it cannot be read.
        std::ofstream(Mark().c_str(), std::ios::binary) << "[Installation]\r\nForAllUsers=TRUE\r\n";
        UniqueFileHandle held(::CreateFileW(Mark().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_TRUE(IsInstalledForAllUsers(Program()));
        // Nor taken away: that is a failure with the system's reason.
        EXPECT_THROW(RemoveAllUsersMark(Program()), TRaisedErr);
        EXPECT_EQ(Err.Description, "Failed to delete file.");
        EXPECT_EQ(Err.Parameter1, Utf8FromWide(Mark()));
        EXPECT_EQ(Err.SystemErrorCode, ERROR_SHARING_VIOLATION);
    }
}

TEST_F(DataFolder, AMarkThatCannotBeWrittenIsAFailureThatNamesIt)
{
    const std::wstring missing = Program() + L"Missing\\";
    EXPECT_THROW(MarkInstalledForAllUsers(missing), TRaisedErr);
    EXPECT_EQ(Err.RaisedAt.Function, "MarkInstalledForAllUsers");
    EXPECT_EQ(Err.Description, "Failed to write file.");
    EXPECT_EQ(Err.Parameter1, Utf8FromWide(missing + AllUsersMarkName));
    EXPECT_NE(Err.SystemErrorCode, 0);
    EXPECT_FALSE(IsInstalledForAllUsers(missing));
}
