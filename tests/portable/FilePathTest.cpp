#include "system/FilePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PathCase {
    const char* Path;
    const char* WithDelimiter;
    bool Drive;
    const char* Folder;
    const char* Name;
};

void PrintTo(const PathCase& p, std::ostream* out)
{
    *out << '"' << p.Path << '"';
}

class PathText : public testing::TestWithParam<PathCase> {};

TEST_P(PathText, SplitsAndCompletesThePath)
{
    const PathCase& p = GetParam();
    EXPECT_EQ(AddPathDelimiter(p.Path), p.WithDelimiter);
    EXPECT_EQ(IsDriveName(p.Path), p.Drive);
    EXPECT_EQ(ExtractFolder(p.Path), p.Folder);
    EXPECT_EQ(ExtractName(p.Path), p.Name);
}

namespace {

// The ASCII text as the wide calls' names carry it.
std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

TEST_P(PathText, SplitsAndCompletesTheWideNameAlike)
{
    const PathCase& p = GetParam();
    EXPECT_EQ(AddPathDelimiter(Wide(p.Path)), Wide(p.WithDelimiter));
    EXPECT_EQ(IsDriveName(Wide(p.Path)), p.Drive);
    EXPECT_EQ(ExtractFolder(Wide(p.Path)), Wide(p.Folder));
    EXPECT_EQ(ExtractName(Wide(p.Path)), Wide(p.Name));
}

TEST(WidePathText, KeepsLettersOutsideAnyCodePage)
{
    const std::wstring path = L"C:\\Spiele \u03A9\\\u65E5\u672C.tsg";
    EXPECT_EQ(ExtractFolder(path), L"C:\\Spiele \u03A9\\");
    EXPECT_EQ(ExtractName(path), L"\u65E5\u672C.tsg");
    EXPECT_EQ(AddPathDelimiter(std::wstring(L"C:\\\u03A9")), L"C:\\\u03A9\\");
    EXPECT_EQ(RemovePathDelimiter(std::wstring(L"C:\\\u03A9\\")), L"C:\\\u03A9");
    EXPECT_EQ(RemovePathDelimiter(std::wstring(L"C:\\\u03A9")), L"C:\\\u03A9");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathText,
    testing::Values(PathCase{"", "", false, "", ""},
                    PathCase{"D:", "D:\\", true, "", "D:"},
                    PathCase{"D:\\", "D:\\", false, "D:\\", ""},
                    PathCase{"D:\\Games", "D:\\Games\\", false, "D:\\", "Games"},
                    PathCase{"D:\\Games\\", "D:\\Games\\", false, "D:\\Games\\", ""},
                    PathCase{"D:\\Games\\Tessarine.exe", "D:\\Games\\Tessarine.exe\\", false, "D:\\Games\\",
                             "Tessarine.exe"},
                    PathCase{"D:picture.jpg", "D:picture.jpg\\", false, "D:", "picture.jpg"},
                    PathCase{"Tessarine.ini", "Tessarine.ini\\", false, "", "Tessarine.ini"},
                    PathCase{"\\\\server\\share\\a.tsg", "\\\\server\\share\\a.tsg\\", false, "\\\\server\\share\\",
                             "a.tsg"},
                    PathCase{":", ":\\", false, ":", ""}));

struct ExtensionCase {
    const char* Path;
    const char* Extension;
    const char* AsGame; // with the extension changed to ".tsg"
    bool Link;
};

void PrintTo(const ExtensionCase& e, std::ostream* out)
{
    *out << '"' << e.Path << '"';
}

class PathExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(PathExtension, IsTheNamesTextFromItsLastDot)
{
    const ExtensionCase& e = GetParam();
    EXPECT_EQ(ExtractFileExt(e.Path), e.Extension);
    EXPECT_EQ(ChangeFileExt(e.Path, ".tsg"), e.AsGame);
    EXPECT_EQ(IsLinkFileName(e.Path), e.Link);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathExtension,
    testing::Values(ExtensionCase{"", "", ".tsg", false},
                    ExtensionCase{"C:\\Pictures\\Sunset.jpg", ".jpg", "C:\\Pictures\\Sunset.tsg", false},
                    ExtensionCase{"C:\\Pictures\\Sunset.old.JPEG", ".JPEG", "C:\\Pictures\\Sunset.old.tsg", false},
                    ExtensionCase{"C:\\Pictures\\Sunset", "", "C:\\Pictures\\Sunset.tsg", false},
                    // A dot in a folder's name is no extension of the file's.
                    ExtensionCase{"C:\\Holiday.2023\\Sunset", "", "C:\\Holiday.2023\\Sunset.tsg", false},
                    ExtensionCase{"D:archive.v2\\x", "", "D:archive.v2\\x.tsg", false},
                    ExtensionCase{"D:.lnk", ".lnk", "D:.tsg", true},
                    ExtensionCase{"Sunset.", ".", "Sunset.tsg", false},
                    ExtensionCase{"C:\\Games\\", "", "C:\\Games\\.tsg", false},
                    ExtensionCase{"C:\\Desktop\\Tessarine.lnk", ".lnk", "C:\\Desktop\\Tessarine.tsg", true},
                    ExtensionCase{"Tessarine.LnK", ".LnK", "Tessarine.tsg", true},
                    ExtensionCase{"OLD.PIF", ".PIF", "OLD.tsg", true},
                    ExtensionCase{"Tessarine.lnk.txt", ".txt", "Tessarine.lnk.tsg", false},
                    ExtensionCase{"Tessarine.lnkx", ".lnkx", "Tessarine.tsg", false},
                    ExtensionCase{"lnk", "", "lnk.tsg", false}));

TEST(ChangeFileExt, DropsTheExtensionForAnEmptyOne)
{
    EXPECT_EQ(ChangeFileExt("C:\\Pictures\\Sunset.jpg", ""), "C:\\Pictures\\Sunset");
    EXPECT_EQ(ChangeFileExt("C:\\Pictures\\Sunset", ""), "C:\\Pictures\\Sunset");
}

TEST(RemovePathDelimiter, TakesOffOneBackslashAtTheEnd)
{
    EXPECT_EQ(RemovePathDelimiter(""), "");
    EXPECT_EQ(RemovePathDelimiter("C:\\"), "C:");
    EXPECT_EQ(RemovePathDelimiter("D:\\Setup\\Tessarine\\"), "D:\\Setup\\Tessarine");
    EXPECT_EQ(RemovePathDelimiter("D:\\Setup\\Tessarine"), "D:\\Setup\\Tessarine");
    EXPECT_EQ(RemovePathDelimiter("\\\\"), "\\");
}

TEST(HasWildcardOrReservedCharacter, FindsEachOfTheSix)
{
    for (const char* name : {"C:\\*.jpg", "a?.tsg", "a<b", "a>b", "a|b", "\"C:\\a b\""})
        EXPECT_TRUE(HasWildcardOrReservedCharacter(name)) << name;
    for (const char* name : {"", "C:\\Pictures\\Sunset (1) [a] & b.jpg", "\\\\server\\share\\a;b.tsg", "D:"})
        EXPECT_FALSE(HasWildcardOrReservedCharacter(name)) << name;
}

using Patterns = std::vector<std::string>;

TEST(SplitPatterns, SeparatesAtSemicolonsAndSkipsEmptyOnes)
{
    EXPECT_EQ(SplitPatterns(""), Patterns{});
    EXPECT_EQ(SplitPatterns(";; ;"), Patterns{});
    EXPECT_EQ(SplitPatterns("*.bmp"), Patterns{"*.bmp"});
    EXPECT_EQ(SplitPatterns("*.BMP;*.DIB;*.RLE"), (Patterns{"*.BMP", "*.DIB", "*.RLE"}));
    EXPECT_EQ(SplitPatterns(" *.jpg;  *.png ;"), (Patterns{"*.jpg", "*.png "}));
    EXPECT_EQ(SplitPatterns(";*.gif;;*.tif"), (Patterns{"*.gif", "*.tif"}));
}

namespace {

struct AbsoluteCase {
    const char* Folder;
    const char* Name;
    const char* Absolute;
};

void PrintTo(const AbsoluteCase& a, std::ostream* out)
{
    *out << '"' << a.Name << "\" in \"" << a.Folder << '"';
}

class AbsolutePath : public testing::TestWithParam<AbsoluteCase> {};

} // namespace

TEST_P(AbsolutePath, IsTheNameJoinedToTheFolderAsTheSystemJoinsIt)
{
    const AbsoluteCase& a = GetParam();
    EXPECT_EQ(AbsolutePathIn(a.Folder, a.Name), a.Absolute);
    EXPECT_EQ(AbsolutePathIn(Wide(a.Folder), Wide(a.Name)), Wide(a.Absolute));
    EXPECT_TRUE(IsAbsolutePath(std::string(a.Absolute)) || std::string(a.Name).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, AbsolutePath,
    testing::Values(AbsoluteCase{"D:\\Photos", "sea.jpg", "D:\\Photos\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos\\", "sea.jpg", "D:\\Photos\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "..\\Games\\a.tsg", "D:\\Photos\\..\\Games\\a.tsg"},
                    AbsoluteCase{"D:\\Photos", ".\\sea.jpg", "D:\\Photos\\.\\sea.jpg"},
                    // Full paths stay, whichever separator they use.
                    AbsoluteCase{"D:\\Photos", "C:\\sea.jpg", "C:\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "c:/sea.jpg", "c:/sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "\\\\server\\share\\sea.jpg", "\\\\server\\share\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "\\\\?\\C:\\sea.jpg", "\\\\?\\C:\\sea.jpg"},
                    // From the root of the folder's drive or share.
                    AbsoluteCase{"D:\\Photos", "\\sea.jpg", "D:\\sea.jpg"},
                    AbsoluteCase{"\\\\server\\share\\Photos", "\\sea.jpg", "\\\\server\\share\\sea.jpg"},
                    AbsoluteCase{"\\\\server\\share\\Photos", "sea.jpg", "\\\\server\\share\\Photos\\sea.jpg"},
                    // A drive of its own: in the folder on that drive, else at the drive's root.
                    AbsoluteCase{"D:\\Photos", "d:sea.jpg", "D:\\Photos\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "C:sea.jpg", "C:\\sea.jpg"},
                    AbsoluteCase{"D:\\Photos", "", ""}));

TEST(IsAbsolutePath, NeedsADrivesRootOrANetworkName)
{
    for (const char* path : {"C:\\", "z:/a", "\\\\server\\share", "\\\\?\\UNC\\server\\share", "\\\\.\\COM1"})
        EXPECT_TRUE(IsAbsolutePath(std::string(path))) << path;
    for (const char* path : {"", "a.jpg", "C:", "C:a.jpg", "\\a.jpg", "/a.jpg", "\\\\", "\\\\\\a", "1:\\a"})
        EXPECT_FALSE(IsAbsolutePath(std::string(path))) << path;
}
