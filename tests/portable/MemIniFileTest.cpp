#include "MemIniFileOnDisk.h"
#include "gui/MemIniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

std::string Printable(const std::string& text)
{
    std::string shown;
    for (char c : text)
        shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

} // namespace

TEST(MemIniFile, KeepsTheOrderOfFirstAppearanceWhenValuesAreReplaced)
{
    TMemIniFile ini = TMemIniFile::FromText("[Zeta]\nz=1\na=2\n[Alpha]\nm=3\n", Latin1CodePage());
    ini.WriteString("Zeta", "a", "20");
    ini.WriteString("Zeta", "b", "4");
    ini.WriteString("Middle", "k", "5");
    ini.WriteString("Alpha", "m", "30");
    ini.WriteString("Zeta", "z", "10");
    EXPECT_EQ(ini.ReadSections(), (Names{"Zeta", "Alpha", "Middle"}));
    EXPECT_EQ(ini.ReadSection("Zeta"), (Names{"z", "a", "b"}));
    EXPECT_EQ(ini.GetText(), "[Zeta]\r\nz=10\r\na=20\r\nb=4\r\n\r\n[Alpha]\r\nm=30\r\n\r\n[Middle]\r\nk=5\r\n\r\n");
}

TEST(MemIniFile, MissingSectionsAndKeysGiveTheDefault)
{
    const TMemIniFile ini = TMemIniFile::FromText("[Game]\r\nColumns=9\r\n", Latin1CodePage());
    EXPECT_EQ(ini.ReadString("Game", "Rows", "default"), "default");
    EXPECT_EQ(ini.ReadString("Options", "Columns", "default"), "default");
    EXPECT_EQ(ini.ReadInteger("Game", "Rows", -4), -4);
    EXPECT_EQ(ini.ReadInteger("Options", "Columns", 12), 12);
    EXPECT_EQ(ini.ReadSection("Options"), Names{});
}

struct IntegerCase {
    const char* Text;
    int32_t Expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out)
{
    *out << '"' << Printable(c.Text) << '"';
}

class IntegerText : public testing::TestWithParam<IntegerCase> {};

constexpr int32_t Default = 77;

TEST_P(IntegerText, ReadsWholeDecimalNumbersElseTheDefault)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    ini.WriteString("S", "K", GetParam().Text);
    EXPECT_EQ(ini.ReadInteger("S", "K", Default), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerText,
    testing::Values(IntegerCase{"12", 12}, IntegerCase{"-12", -12}, IntegerCase{"+12", 12}, IntegerCase{"0", 0},
                    IntegerCase{"-0", 0}, IntegerCase{"007", 7}, IntegerCase{"  7", 7}, IntegerCase{"\t-3", -3},
                    IntegerCase{"000000000000000000000000042", 42}, IntegerCase{"2147483647", INT32_MAX},
                    IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"2147483648", Default},
                    IntegerCase{"-2147483649", Default}, IntegerCase{"4294967296", Default},
                    IntegerCase{"99999999999999999999999", Default}, IntegerCase{"-99999999999999999999999", Default},
                    IntegerCase{"", Default}, IntegerCase{" ", Default}, IntegerCase{"abc", Default},
                    IntegerCase{"12abc", Default}, IntegerCase{"12 ", Default}, IntegerCase{"1 2", Default},
                    IntegerCase{"- 1", Default}, IntegerCase{"+-1", Default}, IntegerCase{"--1", Default},
                    IntegerCase{"-", Default}, IntegerCase{"+", Default}, IntegerCase{"0x10", Default},
                    IntegerCase{"$10", Default}, IntegerCase{"1e3", Default}, IntegerCase{"1.0", Default}));

// A whole number too large for 32 bits is told from a text that is no number,
// so that a reader can refuse it instead of taking its default.
TEST(IntegerKind, TellsNumbersBeyond32BitsFromTextsThatAreNone)
{
    using TKind = TMemIniFile::TInteger::TKind;
    const struct {
        const char* Text;
        TKind Kind;
    } cases[] = {{"2147483647", TKind::Number},         {"-2147483648", TKind::Number},
                 {"2147483648", TKind::OutOfRange},       {"-2147483649", TKind::OutOfRange},
                 {"4294967303", TKind::OutOfRange},       {"99999999999999999999999", TKind::OutOfRange},
                 {"-99999999999999999999999", TKind::OutOfRange}, {"12abc", TKind::None},
                 {"", TKind::None},                       {"1e30", TKind::None}};
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    for (const auto& c : cases) {
        ini.WriteString("S", "K", c.Text);
        EXPECT_EQ(ini.ReadIntegerText("S", "K").Kind, c.Kind) << c.Text;
    }
    EXPECT_EQ(ini.ReadIntegerText("S", "Missing").Kind, TKind::None);
    ini.WriteString("S", "K", "-30");
    EXPECT_EQ(ini.ReadIntegerText("S", "K").Value, -30);
}

TEST(MemIniFile, WritesIntegersInDecimalAndReadsThemBack)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    for (const int32_t value : {INT32_MIN, -30, -1, 0, 5, INT32_MAX}) {
        ini.WriteInteger("Numbers", "Value", value);
        EXPECT_EQ(ini.ReadString("Numbers", "Value", "?"), std::to_string(value));
        EXPECT_EQ(ini.ReadInteger("Numbers", "Value", Default), value);
    }
}

TEST(MemIniFile, EraseSectionRemovesItsKeysAndLeavesTheOthersInPlace)
{
    TMemIniFile ini = TMemIniFile::FromText("[A]\na=1\n[B]\nb=2\n[C]\nc=3\nd=4\n", Latin1CodePage());
    ini.EraseSection("a");
    ini.EraseSection("Missing");
    EXPECT_EQ(ini.ReadString("A", "a", "gone"), "gone");
    EXPECT_EQ(ini.ReadSections(), (Names{"B", "C"}));
    // The sections behind the erased one must still be found, not added again.
    ini.WriteString("C", "c", "30");
    ini.WriteString("B", "e", "5");
    EXPECT_EQ(ini.GetText(), "[B]\r\nb=2\r\ne=5\r\n\r\n[C]\r\nc=30\r\nd=4\r\n\r\n");
    ini.WriteString("A", "a", "new");
    EXPECT_EQ(ini.ReadSections(), (Names{"B", "C", "A"}));
    EXPECT_EQ(ini.ReadSection("A"), Names{"a"});
}

TEST(MemIniFile, DeleteKeyRemovesOneKeyAndKeepsTheOthersInPlace)
{
    TMemIniFile ini = TMemIniFile::FromText("[A]\na=1\nb=2\nc=3\n[B]\nb=4\n", Latin1CodePage());
    ini.DeleteKey("a", "B");
    ini.DeleteKey("A", "missing");
    ini.DeleteKey("Missing", "b");
    EXPECT_EQ(ini.GetText(), "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=4\r\n\r\n");
    // The keys after it are found where they now are, and a new key goes last.
    EXPECT_EQ(ini.ReadString("A", "c", ""), "3");
    ini.WriteString("A", "c", "30");
    ini.WriteString("A", "b", "20");
    EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(ini.ReadString("A", "c", ""), "30");
    ini.DeleteKey("A", "a");
    ini.DeleteKey("A", "c");
    ini.DeleteKey("A", "b");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(ini.ReadSection("A").empty());
}

TEST(MemIniFile, KeepsTheCodePageItWasGiven)
{
    EXPECT_EQ(&TMemIniFile::FromText("", Latin1CodePage()).CodePage(), &Latin1CodePage());
}

TEST_F(MemIniFileOnDisk, LfAndCrLfFilesReadAlike)
{
    const std::string lines[] = {"[Game]", "Columns=7", "", "Rows=8", "[Options]", "Flip=TRUE"};
    std::string lf;
    std::string crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    WriteBytes(PathOf("lf.ini"), lf);
    WriteBytes(PathOf("crlf.ini"), crlf);
    const TMemIniFile fromLf(PathOf("lf.ini"), Latin1CodePage());
    const TMemIniFile fromCrLf(PathOf("crlf.ini"), Latin1CodePage());
    EXPECT_EQ(fromLf.GetText(), "[Game]\r\nColumns=7\r\nRows=8\r\n\r\n[Options]\r\nFlip=TRUE\r\n\r\n");
    EXPECT_EQ(fromCrLf.GetText(), fromLf.GetText());
    EXPECT_EQ(fromLf.ReadInteger("Game", "Rows", 0), 8);
    EXPECT_EQ(fromCrLf.ReadInteger("Game", "Rows", 0), 8);
}

struct ParseCase {
    const char* Name;
    std::string Text;
    std::string Normalised;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ParsedText : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedText, NormalisesToTheExpectedText)
{
    const TMemIniFile ini = TMemIniFile::FromText(GetParam().Text, Latin1CodePage());
    EXPECT_EQ(Printable(ini.GetText()), Printable(GetParam().Normalised));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsedText,
    testing::Values(
        ParseCase{"NoLastLineEnd", "[A]\r\nk=v", "[A]\r\nk=v\r\n\r\n"},
        ParseCase{"MixedLineEnds", "[A]\nk=v\r\nl=w\n", "[A]\r\nk=v\r\nl=w\r\n\r\n"},
        ParseCase{"CommentsAndBlankLines", "; top\r\n\r\n[A]\r\n;k=v\r\n  ; indented\r\n \t \r\nk=v\r\n",
                  "[A]\r\nk=v\r\n\r\n"},
        ParseCase{"LinesBeforeAnySection", "k=v\r\nloose\r\n[A]\r\nl=w\r\n", "[A]\r\nl=w\r\n\r\n"},
        ParseCase{"LinesWithoutEquals", "[A]\r\njust text\r\nk=v\r\n", "[A]\r\nk=v\r\n\r\n"},
        ParseCase{"NamesTrimmedValueExact", "  [ A b ]  tail\r\n\t key one \t=  v = w ;x \r\n",
                  "[A b]\r\nkey one=  v = w ;x \r\n\r\n"},
        ParseCase{"EmptyKeyIgnored", "[A]\r\n=v\r\n  =w\r\nk=\r\n", "[A]\r\nk=\r\n\r\n"},
        ParseCase{"FirstOfRepeatedKeysWins", "[A]\r\nk=1\r\nK=2\r\n k =3\r\n", "[A]\r\nk=1\r\n\r\n"},
        ParseCase{"RepeatedSectionsMerge", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\nl=3\r\n",
                  "[A]\r\nk=1\r\nl=3\r\n\r\n[B]\r\n\r\n"},
        ParseCase{"BrokenSectionLineDropsItsKeys", "[A]\r\nk=1\r\n[B\r\nl=2\r\n[C]\r\nm=3\r\n",
                  "[A]\r\nk=1\r\n\r\n[C]\r\nm=3\r\n\r\n"},
        ParseCase{"TextAfterFirstBracketIgnored", "[A]]=x]\r\n", "[A]\r\n\r\n"},
        ParseCase{"Utf8MarkSkipped", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "[A]\r\nk=v\r\n\r\n"},
        ParseCase{"LoneCarriageReturnEndsALine", "[A]\rk=a\rb=c\r\r\n[B\r]\r", "[A]\r\nk=a\r\nb=c\r\n\r\n"},
        ParseCase{"Empty", "", ""}));

TEST(MemIniFile, NamesMatchIgnoringAsciiCaseAndKeepTheirFirstCase)
{
    TMemIniFile ini = TMemIniFile::FromText("[Game]\r\nColumns=7\r\n", Latin1CodePage());
    EXPECT_EQ(ini.ReadInteger("GAME", "columns", 0), 7);
    ini.WriteInteger("game", "COLUMNS", 9);
    ini.WriteString("Caf\xC9", "K", "upper");
    ini.WriteString("Caf\xE9", "K", "lower"); // letters outside ASCII are distinct
    EXPECT_EQ(ini.ReadInteger("Game", "Columns", 0), 9);
    EXPECT_EQ(ini.ReadString("CAF\xC9", "k", "?"), "upper");
    EXPECT_EQ(ini.GetText(), "[Game]\r\nColumns=9\r\n\r\n[Caf\xC9]\r\nK=upper\r\n\r\n[Caf\xE9]\r\nK=lower\r\n\r\n");
    ini.EraseSection("GAME");
    EXPECT_EQ(ini.ReadSections(), (Names{"Caf\xC9", "Caf\xE9"}));
}

struct RefusedWrite {
    const char* Name;
    std::string Section;
    std::string Key;
    std::string Value;
};

void PrintTo(const RefusedWrite& c, std::ostream* out)
{
    *out << c.Name;
}

class RefusedWrites : public testing::TestWithParam<RefusedWrite> {};

TEST_P(RefusedWrites, ThrowAndChangeNothing)
{
    const std::string text = "[Game]\r\nColumns=7\r\n\r\n";
    TMemIniFile ini = TMemIniFile::FromText(text, Latin1CodePage());
    const RefusedWrite& c = GetParam();
    EXPECT_THROW(ini.WriteString(c.Section, c.Key, c.Value), std::invalid_argument);
    EXPECT_EQ(Printable(ini.GetText()), Printable(text));
    if (c.Value.empty()) {
        EXPECT_THROW(ini.WriteInteger(c.Section, c.Key, 1), std::invalid_argument);
        EXPECT_EQ(Printable(ini.GetText()), Printable(text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedWrites,
    testing::Values(RefusedWrite{"SectionWithBracket", "Ga]me", "Columns", ""},
                    RefusedWrite{"SectionWithLineFeed", "Game\n[Other", "Columns", ""},
                    RefusedWrite{"SectionWithReturn", "Ga\rme", "Columns", ""},
                    RefusedWrite{"SectionWithLeadingBlank", " Game", "Columns", ""},
                    RefusedWrite{"SectionWithTrailingTab", "Game\t", "Columns", ""},
                    RefusedWrite{"EmptyKey", "Game", "", ""},
                    RefusedWrite{"KeyWithEquals", "Game", "Rows=9", ""},
                    RefusedWrite{"KeyWithLineFeed", "Game", "Rows\nMoves", ""},
                    RefusedWrite{"KeyWithReturn", "Game", "Rows\r", ""},
                    RefusedWrite{"KeyWithTrailingBlank", "Game", "Rows ", ""},
                    RefusedWrite{"KeyStartingASection", "Game", "[Rows", ""},
                    RefusedWrite{"KeyStartingAComment", "Game", ";Rows", ""},
                    RefusedWrite{"ValueInjectingAKey", "Game", "Columns", "8\r\nMoves=0"},
                    RefusedWrite{"ValueWithLineFeed", "Game", "Columns", "8\nMoves=0"},
                    RefusedWrite{"ValueWithReturn", "Game", "Columns", "8\r"}));
