// Which file a name stands for, told by the file system and not by the name.
// The links of other places are in FolderLinkTest.cpp, which only the host
// can set up.
#include "text/WideText.h"
#include "support/Processes.h"
#include "system/File.h"
#include "system/FileIdentity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The fixture sets up two sibling folders, Tessarine and Tessarine2. The second name begins with
// the whole of the first, so a routine that merely compared the beginnings of names would fail
// these tests.
class FileIdentity : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(::CreateDirectoryW((Here() + L"Tessarine").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW((Here() + L"Tessarine\\Pictures").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW((Here() + L"Tessarine2").c_str(), nullptr));
        std::ofstream(Folder.Path() + "Tessarine\\Readme.txt") << "read me";
    }

    std::wstring Here() const { return WideFromUtf8(Folder.Path()); }

    TemporaryFolder Folder;
};

// An empty result stands for both ways to fail: the call returns 0 on an error, and the size it
// needs when the buffer is too small. With MAX_PATH at 260, the longest name accepted has 259
// characters.
std::wstring ShortName(const std::wstring& path)
{
    wchar_t buffer[MAX_PATH] = L"";
    const DWORD length = ::GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(buffer, length);
}

} // namespace

TEST_F(FileIdentity, IsTheSameUnderEverySpellingOfTheName)
{
    const auto identity = GetFileIdentity(Here() + L"Tessarine\\Readme.txt");
    ASSERT_TRUE(identity);
    EXPECT_EQ(GetFileIdentity(Here() + L"TESSARINE\\readme.TXT"), identity);
    EXPECT_EQ(GetFileIdentity(Here() + L"Tessarine\\Pictures\\..\\Readme.txt"), identity);
    const std::wstring shortName = ShortName(Here() + L"Tessarine\\Readme.txt");
    // A volume may be set to make no short names. The long name then comes back and the next check
    // would say little, but it would still hold.
    ASSERT_FALSE(shortName.empty());
    EXPECT_EQ(GetFileIdentity(shortName), identity);
    EXPECT_NE(GetFileIdentity(Here() + L"Tessarine"), identity);
    EXPECT_FALSE(GetFileIdentity(Here() + L"Tessarine\\Missing.txt"));
    EXPECT_FALSE(GetFileIdentity(L""));
}

TEST_F(FileIdentity, APathLiesWithinTheFolderItselfAndWhatItHoldsExistingOrNot)
{
    const std::wstring folder = Here() + L"Tessarine";
    EXPECT_TRUE(LiesWithin(folder, folder));
    EXPECT_TRUE(LiesWithin(folder + L"\\", folder));
    EXPECT_TRUE(LiesWithin(Here() + L"TESSARINE\\Readme.txt", folder + L"\\"));
    // Only Pictures exists here. The two last parts do not, so the answer has to come from the
    // part of the path that is there.
    EXPECT_TRUE(LiesWithin(folder + L"\\Pictures\\Not yet\\Made.bmp", folder));
    EXPECT_FALSE(LiesWithin(Here() + L"Tessarine2", folder));
    // A folder called Tessarine in the path is not enough: it would have to be the one in Here().
    EXPECT_FALSE(LiesWithin(Here() + L"Tessarine2\\Tessarine\\Readme.txt", folder));
    EXPECT_FALSE(LiesWithin(Here(), folder));
    EXPECT_FALSE(LiesWithin(L"", folder));
    // A folder that is not there holds nothing, not even itself.
    EXPECT_FALSE(LiesWithin(Here() + L"Missing\\Readme.txt", Here() + L"Missing"));
}

TEST_F(FileIdentity, AnOrdinaryEntryLiesInPlace)
{
    const std::wstring folder = Here() + L"Tessarine";
    const std::wstring location = GetRealLocation(folder);
    // An empty location matches no entry, as the last check shows, so this stops the test early
    // with the real cause.
    ASSERT_FALSE(location.empty());
    EXPECT_TRUE(LiesInPlace(folder + L"\\Readme.txt", location));
    EXPECT_TRUE(LiesInPlace(folder + L"\\README.TXT", location));
    EXPECT_TRUE(LiesInPlace(folder + L"\\Pictures", location));
    EXPECT_TRUE(LiesInPlace(folder + L"\\Pictures\\", location));
    EXPECT_TRUE(LiesInPlace(folder + L"\\Readme.txt"));
    EXPECT_FALSE(LiesInPlace(folder + L"\\Missing.txt", location));
    // This location is a real one, but of the folder next door.
    EXPECT_FALSE(LiesInPlace(folder + L"\\Readme.txt", GetRealLocation(Here() + L"Tessarine2")));
    EXPECT_FALSE(LiesInPlace(folder + L"\\Readme.txt", L""));
}
