#include "units/FilePath.h"

#include <gtest/gtest.h>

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
