#include "system/MyMath.h"

#include <gtest/gtest.h>

struct FracCase {
    double Value;
    double Fraction;
};

void PrintTo(const FracCase& c, std::ostream* out)
{
    *out << c.Value;
}

class PositiveFracOf : public testing::TestWithParam<FracCase> {};

TEST_P(PositiveFracOf, IsTheFractionCountedUpFromTheWholeBelow)
{
    EXPECT_DOUBLE_EQ(PositiveFrac(GetParam().Value), GetParam().Fraction);
}

INSTANTIATE_TEST_SUITE_P(Values, PositiveFracOf,
                         testing::Values(FracCase{-0.25, 0.75}, FracCase{2.5, 0.5}, FracCase{0.0, 0.0},
                                         FracCase{-3.0, 0.0}, FracCase{-1.75, 0.25}, FracCase{37753.5, 0.5}));

TEST(PositiveFrac, StaysBelowOneForATinyNegativeFraction)
{
    const double fraction = PositiveFrac(-1e-20);
    EXPECT_LT(fraction, 1.0);
    EXPECT_GT(fraction, 0.999);
}

TEST(Random, DrawsEveryValueOfItsRangeAndNoOther)
{
    bool seen[7] = {};
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        seen[value] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
}
