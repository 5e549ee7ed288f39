#include "gui/FileDialogText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace std::string_literals;

struct FilterCase {
    const char* Filter;
    std::string SystemText;
    const char* DefaultExtension;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << '"' << c.Filter << '"';
}

class DialogFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(DialogFilter, BecomesTheSystemsListAndNamesTheDefaultExtension)
{
    EXPECT_EQ(SystemFilterText(GetParam().Filter), GetParam().SystemText);
    EXPECT_EQ(DefaultExtension(GetParam().Filter), GetParam().DefaultExtension);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, DialogFilter,
    testing::Values(FilterCase{"", "", ""},
                    FilterCase{"Tessarine game (*.tsg)|*.tsg", "Tessarine game (*.tsg)\0*.tsg\0\0"s, "tsg"},
                    FilterCase{"Picture (*.BMP;*.JPG;*.PNG)|*.BMP;*.JPG;*.PNG",
                               "Picture (*.BMP;*.JPG;*.PNG)\0*.BMP;*.JPG;*.PNG\0\0"s, "BMP"},
                    FilterCase{"Game|*.tsg|Every file|*.*", "Game\0*.tsg\0Every file\0*.*\0\0"s, "tsg"},
                    FilterCase{"Every file|*.*|Game|*.tsg", "Every file\0*.*\0Game\0*.tsg\0\0"s, ""},
                    FilterCase{"Anything|*", "Anything\0*\0\0"s, ""},
                    FilterCase{"Some|*.t?g", "Some\0*.t?g\0\0"s, ""},
                    FilterCase{"Named|readme.txt", "Named\0readme.txt\0\0"s, ""},
                    FilterCase{"Archive|*.tar.gz", "Archive\0*.tar.gz\0\0"s, "tar.gz"},
                    // No patterns are every file, as the picture filter of no decoders has it.
                    FilterCase{"Picture ()|", "Picture ()\0*\0\0"s, ""},
                    FilterCase{"Game||Other|*.*", "Game\0*\0Other\0*.*\0\0"s, ""},
                    FilterCase{"Game|*.tsg|Other|", "Game\0*.tsg\0Other\0*\0\0"s, "tsg"}));

TEST(DialogFilter, ADescriptionWithoutPatternsOrAnEmptyDescriptionIsRefused)
{
    for (const std::string& filter : {"Game"s, "Game|*.tsg|Other"s, "Game|*.tsg|"s, "|*.tsg"s, "|"s, "||*.tsg"s,
                                      "Ga\0me|*.tsg"s}) {
        EXPECT_THROW(SystemFilterText(filter), std::invalid_argument) << filter;
        EXPECT_THROW(DefaultExtension(filter), std::invalid_argument) << filter;
    }
}

struct InitialNameCase {
    const char* FileName;
    const char* Folder;
    const char* Name;
};

void PrintTo(const InitialNameCase& c, std::ostream* out)
{
    *out << '"' << c.FileName << '"';
}

class InitialName : public testing::TestWithParam<InitialNameCase> {};

TEST_P(InitialName, IsSplitIntoTheFolderAndTheProposedName)
{
    const InitialFileName split = SplitInitialFileName(GetParam().FileName);
    EXPECT_EQ(split.Folder, GetParam().Folder);
    EXPECT_EQ(split.Name, GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, InitialName,
    testing::Values(InitialNameCase{"C:\\Games\\TessarineGames\\*.tsg", "C:\\Games\\TessarineGames\\", "*.tsg"},
                    InitialNameCase{"C:\\Users\\Ann\\Pictures\\*", "C:\\Users\\Ann\\Pictures\\", "*"},
                    InitialNameCase{"C:\\Games\\Last game.tsg", "C:\\Games\\", "Last game.tsg"},
                    InitialNameCase{"*.tsg", "", "*.tsg"},
                    InitialNameCase{"", "", ""},
                    InitialNameCase{"C:\\*.tsg", "C:\\", "*.tsg"},
                    InitialNameCase{"C:*.tsg", "C:", "*.tsg"},
                    InitialNameCase{"C:\\Games\\", "C:\\Games\\", ""},
                    InitialNameCase{"C:/Games/a.tsg", "C:/Games/", "a.tsg"},
                    InitialNameCase{"\\\\server\\share\\a.tsg", "\\\\server\\share\\", "a.tsg"}));

struct TypedNameCase {
    const char* Folder;
    const char* Typed;
    size_t Length;
};

void PrintTo(const TypedNameCase& c, std::ostream* out)
{
    *out << '"' << c.Folder << "\" + \"" << c.Typed << '"';
}

class TypedName : public testing::TestWithParam<TypedNameCase> {};

TEST_P(TypedName, GivesAPathAsLongAsTheFolderAndTheNameMake)
{
    EXPECT_EQ(TypedPathLength(GetParam().Folder, GetParam().Typed), GetParam().Length);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    testing::Values(TypedNameCase{"C:\\Games", "a.tsg", 14}, TypedNameCase{"C:\\", "a.tsg", 8},
                    TypedNameCase{"C:\\Games", "", 9}, TypedNameCase{"", "a.tsg", 6},
                    TypedNameCase{"C:\\Games", "Z:\\x.jpg", 8}, TypedNameCase{"C:\\Games", "Z:/x.jpg", 8},
                    TypedNameCase{"C:\\Games", "\\\\server\\share\\x.jpg", 20},
                    TypedNameCase{"C:\\Games", "\\x.jpg", 8},
                    // A drive's own current folder is not known: it counts as the folder shown.
                    TypedNameCase{"C:\\Games", "D:x.jpg", 16},
                    TypedNameCase{"C:\\Games", "..\\x.jpg", 17},
                    // Characters as the system counts them: "C:\Фото" and "写真📷.jpg", the emoji twice.
                    TypedNameCase{"C:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE", "\xE5\x86\x99\xE7\x9C\x9F\xF0\x9F\x93\xB7.jpg", 16},
                    TypedNameCase{"C:\\Games", "Z:\\\xD0\xA4.jpg", 8}));

