// The path routines that ask the system, on real files in a folder of their own.
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "text/AsciiText.h"
#include "system/Error.h"
#include "system/File.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

std::string SystemLongPath(const std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? path : std::string(buffer, length);
}

std::string SystemShortPath(const std::string& path)
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(buffer, length);
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CurrentFolder()
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    return std::string(buffer, length);
}

// Works in a folder of its own, which is also the current folder meanwhile.
class FilePaths : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = CurrentFolder();
        // The temporary folder may itself be named by short names.
        Here = SystemLongPath(Folder.Path());
        ASSERT_TRUE(::SetCurrentDirectoryA(Here.c_str()));
    }
    void TearDown() override
    {
        ::SetCurrentDirectoryA(Saved.c_str());
        // Whatever a test left read-only, the folder's removal must be able to delete.
        for (const std::string& made : Made)
            ::SetFileAttributesA(made.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    std::string MakeFile(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
    {
        const std::string path = Here + name;
        UniqueFileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        EXPECT_TRUE(file) << "could not make " << path;
        Made.push_back(path);
        return path;
    }

    std::string MakeFolder(const std::string& name)
    {
        const std::string path = Here + name;
        EXPECT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << "could not make " << path;
        Made.push_back(path);
        return path;
    }

    TemporaryFolder Folder;
    std::string Here; // with its trailing backslash
    std::string Saved;
    std::vector<std::string> Made;
};

} // namespace

TEST_F(FilePaths, FullPathsAreAbsoluteWithLongNames)
{
    const std::string file = MakeFile("A picture with a long name.jpeg");
    const std::string shortName = SystemShortPath(file);
    ASSERT_NE(shortName.find('~'), std::string::npos) << shortName;

    EXPECT_EQ(GetFullPath(""), "");
    EXPECT_EQ(GetFullPath("A picture with a long name.jpeg"), file);
    EXPECT_EQ(GetFullPath("sub\\..\\.\\Game.tsg"), Here + "Game.tsg");
    EXPECT_EQ(GetFullPath(shortName), file);
    EXPECT_EQ(GetFullPath(ExtractName(shortName)), file);
    // A bare drive is its root, not the current folder on it, which is here.
    const std::string drive = Here.substr(0, 2);
    ASSERT_EQ(drive[1], ':');
    EXPECT_EQ(GetFullPath(drive), drive);
    EXPECT_EQ(GetFullPath(drive + "\\Windows\\..\\"), drive + "\\");
    EXPECT_EQ(GetFullPath("\\\\server\\share\\Game.tsg"), "\\\\server\\share\\Game.tsg");
    // No drive here is mapped to the network: the network form is the same.
    EXPECT_EQ(GetFullNetworkPath(shortName), file);
    EXPECT_EQ(GetFullNetworkPath(drive), drive);
    EXPECT_EQ(GetFullNetworkPath("\\\\server\\share\\Game.tsg"), "\\\\server\\share\\Game.tsg");
}

TEST_F(FilePaths, TheLongFormNeedsATildeAndAnExistingFile)
{
    const std::string file = MakeFile("A picture with a long name.jpeg");
    const std::string shortName = SystemShortPath(file);
    EXPECT_EQ(GetLongPath(shortName), file);
    // Without a "~" the system is not asked, even about a name in the wrong case.
    const std::string upper = Here + "A PICTURE WITH A LONG NAME.JPEG";
    EXPECT_EQ(GetLongPath(upper), upper);
    EXPECT_EQ(GetLongPath(Here + "NOSUCH~1.JPG"), Here + "NOSUCH~1.JPG");
    EXPECT_EQ(GetLongPath(""), "");
}

TEST_F(FilePaths, TheSameFileHasManyNamesButAWildcardNamesNone)
{
    const std::string file = MakeFile("A picture with a long name.jpeg");
    const std::string other = MakeFile("Another picture with a long name.jpeg");
    const std::string shortName = SystemShortPath(file);
    const std::string upper = Here + "A PICTURE WITH A LONG NAME.JPEG";

    EXPECT_TRUE(IsSameFile(file, file));
    EXPECT_TRUE(IsSameFile(file, upper));
    EXPECT_TRUE(IsSameFile(shortName, file));
    EXPECT_TRUE(IsSameFile(file, "A picture with a long name.jpeg"));
    EXPECT_TRUE(IsSameFile(Here + "sub\\..\\A picture with a long name.jpeg", shortName));
    EXPECT_FALSE(IsSameFile(file, other));
    EXPECT_FALSE(IsSameFile(shortName, SystemShortPath(other)));
    EXPECT_FALSE(IsSameFile(file, Here));

    EXPECT_FALSE(IsSameFile(Here + "*.jpeg", Here + "*.jpeg"));
    EXPECT_FALSE(IsSameFile(Here + "A picture with a long name.jpe?", file));
    EXPECT_FALSE(IsSameFile(file, "\"" + file + "\""));
}

struct PatternCase {
    const char* FileName;
    const char* Patterns;
    bool Matches;
};

void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << '"' << c.FileName << "\" against \"" << c.Patterns << '"';
}

class PatternMatch : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatch, IsTheShellsWildcardMatchPatternByPattern)
{
    EXPECT_EQ(MatchesPatterns(GetParam().FileName, GetParam().Patterns), GetParam().Matches);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PatternMatch,
    testing::Values(PatternCase{"C:\\Pictures\\Sunset.jpg", "", true}, PatternCase{"", "", true},
                    PatternCase{"no extension at all", "", true},
                    PatternCase{"C:\\Pictures\\Sunset.jpg", "*.jpg", true},
                    PatternCase{"C:\\Pictures\\SUNSET.JPG", "*.jpg", true},
                    PatternCase{"C:\\Pictures\\Sunset.jpg", "*.JPG", true},
                    PatternCase{"C:\\Pictures\\Sunset.jpeg", "*.jpg", false},
                    PatternCase{"C:\\Pictures\\Sunset.jpg.txt", "*.jpg", false},
                    PatternCase{"Sunset.png", "*.BMP;*.DIB;*.RLE;*.JPG;*.JPEG;*.PNG", true},
                    PatternCase{"Sunset.gif", "*.BMP;*.DIB;*.RLE;*.JPG;*.JPEG;*.PNG", false},
                    PatternCase{"Sunset.png", "*.jpg; *.png", true},
                    PatternCase{"Sunset.jpe", "*.jp?", true},
                    PatternCase{"Sunset.jpeg", "*.jp?", false},
                    PatternCase{"C:\\Games\\Game.tsg", "*.tsg", true},
                    PatternCase{"C:\\Games\\Game.tsg", "C:\\Games\\*", true},
                    PatternCase{"C:\\Games\\Game.tsg", "D:\\Games\\*", false},
                    PatternCase{"Sunset.jpg", ";", false}, PatternCase{"Sunset.jpg", ";;*.jpg", true}));

TEST_F(FilePaths, FilesAndFoldersExistAndNothingElseDoes)
{
    const std::string file = MakeFile("Game.tsg");
    const std::string folder = MakeFolder("Saved games");
    EXPECT_TRUE(FileOrFolderExists(file));
    EXPECT_TRUE(FileOrFolderExists(folder));
    EXPECT_TRUE(FileOrFolderExists(folder + "\\"));
    EXPECT_TRUE(FileOrFolderExists(Here.substr(0, 3)));
    EXPECT_TRUE(FileOrFolderExists("Game.tsg")); // in the current folder
    EXPECT_FALSE(FileOrFolderExists(""));
    EXPECT_FALSE(FileOrFolderExists(Here + "Other game.tsg"));
    EXPECT_FALSE(FileOrFolderExists(Here + "No folder\\Game.tsg"));
    EXPECT_FALSE(FileOrFolderExists(Here + "*.tsg"));
}

TEST_F(FilePaths, ClearingReadOnlyClearsHiddenTooButLeavesOtherFilesAlone)
{
    const std::string hiddenReadOnly = MakeFile("Hidden read-only.tsg");
    const std::string hidden = MakeFile("Hidden.tsg");
    const std::string folder = MakeFolder("Read-only folder");
    ASSERT_TRUE(::SetFileAttributesA(hiddenReadOnly.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(::SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD hiddenBefore = ::GetFileAttributesA(hidden.c_str());
    if (!(hiddenBefore & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "This file system keeps no hidden attribute.";
    ASSERT_TRUE(::GetFileAttributesA(hiddenReadOnly.c_str()) & FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(ClearReadOnly(hiddenReadOnly), 0);
    const DWORD cleared = ::GetFileAttributesA(hiddenReadOnly.c_str());
    EXPECT_EQ(cleared & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u) << std::hex << cleared;
    // Writable again: it can be opened for writing.
    EXPECT_TRUE(UniqueFileHandle(::CreateFileA(hiddenReadOnly.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)));

    EXPECT_EQ(ClearReadOnly(hidden), 0);
    EXPECT_EQ(::GetFileAttributesA(hidden.c_str()), hiddenBefore);

    EXPECT_EQ(ClearReadOnly(folder), 0);
    EXPECT_EQ(::GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(IsFolder(folder));

    EXPECT_EQ(ClearReadOnly(Here + "No such file.tsg"), 0);
    EXPECT_EQ(ClearReadOnly(""), 0);
}

struct SpecialFolderCase {
    const char* Name;
    std::string (*Get)();
    const char* Ending;
    bool OfTheUser; // in the user's profile folder
};

void PrintTo(const SpecialFolderCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SpecialFolder : public testing::TestWithParam<SpecialFolderCase> {
protected:
    void SetUp() override { Err.Clear(); }
    void TearDown() override { Err.Clear(); }
    ScriptedDialogs Dialogs; // nothing is shown
};

TEST_P(SpecialFolder, IsAnExistingFolderEndingWithABackslash)
{
    const SpecialFolderCase& c = GetParam();
    const std::string path = c.Get();
    ASSERT_GE(path.size(), 4u) << path;
    EXPECT_EQ(path[1], ':') << path;
    EXPECT_EQ(path.back(), '\\') << path;
    EXPECT_TRUE(FileOrFolderExists(path)) << path;
    EXPECT_TRUE(IsFolder(path)) << path;
    const std::string ending = c.Ending;
    ASSERT_GE(path.size(), ending.size());
    EXPECT_TRUE(SameTextIgnoringAsciiCase(path.substr(path.size() - ending.size()), ending)) << path;

    char profile[MAX_PATH] = "";
    ASSERT_EQ(::SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile), S_OK);
    const std::string profileFolder = AddPathDelimiter(profile);
    EXPECT_EQ(SameTextIgnoringAsciiCase(path.substr(0, profileFolder.size()), profileFolder), c.OfTheUser)
        << path << " and the profile " << profileFolder;
    EXPECT_FALSE(Err.Raised);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SpecialFolder,
    testing::Values(SpecialFolderCase{"MyPictures", &GetMyPicturesPath, "Pictures\\", true},
                    SpecialFolderCase{"Desktop", &GetDesktopPath, "\\Desktop\\", true},
                    SpecialFolderCase{"ProgramsMenu", &GetProgramsMenuPath, "\\Start Menu\\Programs\\", true},
                    SpecialFolderCase{"ProgramFiles", &GetProgramFilesPath, "\\Program Files\\", false}),
    [](const testing::TestParamInfo<SpecialFolderCase>& c) { return std::string(c.param.Name); });

TEST(SpecialFolders, AMissingFolderIsMade)
{
    // A folder of the user's that a new profile has not made yet; it is left as it was.
    char path[MAX_PATH] = "";
    ASSERT_TRUE(SUCCEEDED(
        ::SHGetFolderPathA(nullptr, CSIDL_CDBURN_AREA | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path)));
    if (FileOrFolderExists(path))
        GTEST_SKIP() << path << " exists already.";
    const std::string made = GetSystemDirectoryPath(CSIDL_CDBURN_AREA);
    EXPECT_EQ(made, AddPathDelimiter(path));
    EXPECT_TRUE(IsFolder(path));
    EXPECT_TRUE(::RemoveDirectoryA(path));
}

TEST(SpecialFolders, AFolderTheShellDoesNotKnowIsEmptyAndUnreported)
{
    ScriptedDialogs dialogs;
    Err.Clear();
    // 0xFE is no shell folder identifier.
    EXPECT_EQ(GetSystemDirectoryPath(0xFE), "");
    EXPECT_FALSE(Err.Raised);
}
