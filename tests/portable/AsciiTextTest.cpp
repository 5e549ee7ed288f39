#include "text/AsciiText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

TEST(SameTextIgnoringAsciiCase, IgnoresOnlyTheCaseOfAsciiLetters)
{
    EXPECT_TRUE(SameTextIgnoringAsciiCase("Install.exe", "INSTALL.EXE"));
    EXPECT_TRUE(SameTextIgnoringAsciiCase("/Uninstall", "/uninstall"));
    EXPECT_TRUE(SameTextIgnoringAsciiCase("", ""));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("Install.exe", "Install.ex"));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("Install.exe", "Install.exe "));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("[", "{")); // 0x5B and 0x7B are no letters
    EXPECT_FALSE(SameTextIgnoringAsciiCase("\xC4", "\xE4")); // outside ASCII letters stay distinct
}

struct DecimalCase {
    const char* Text;
    std::optional<int32_t> Value;
};

void PrintTo(const DecimalCase& d, std::ostream* out)
{
    *out << '"' << d.Text << '"';
}

class DecimalInt : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalInt, IsTheWholeTextOrNothing)
{
    EXPECT_EQ(ParseDecimalInt(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalInt,
    testing::Values(DecimalCase{"7", 7}, DecimalCase{"30", 30}, DecimalCase{"0", 0}, DecimalCase{"-0", 0},
                    DecimalCase{"+12", 12}, DecimalCase{"-5", -5}, DecimalCase{"007", 7},
                    DecimalCase{"2147483647", INT32_MAX}, DecimalCase{"-2147483648", INT32_MIN},
                    DecimalCase{"000000000000002147483647", INT32_MAX},
                    DecimalCase{"2147483648", std::nullopt}, DecimalCase{"-2147483649", std::nullopt},
                    DecimalCase{"99999999999999999999", std::nullopt}, DecimalCase{"", std::nullopt},
                    DecimalCase{"-", std::nullopt}, DecimalCase{"+", std::nullopt}, DecimalCase{"--5", std::nullopt},
                    DecimalCase{"+-5", std::nullopt}, DecimalCase{" 7", std::nullopt},
                    DecimalCase{"7 ", std::nullopt}, DecimalCase{"abc", std::nullopt}, DecimalCase{"7a", std::nullopt},
                    DecimalCase{"0x1F", std::nullopt}, DecimalCase{"$1F", std::nullopt},
                    DecimalCase{"1e3", std::nullopt}, DecimalCase{"3.0", std::nullopt},
                    DecimalCase{"1,000", std::nullopt}, DecimalCase{"\xB3", std::nullopt}));
