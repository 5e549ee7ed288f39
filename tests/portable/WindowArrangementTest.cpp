#include "game/core/WindowArrangement.h"

#include <gtest/gtest.h>

struct PlacementCase {
    int WorkLeft, WorkTop, WorkWidth, WorkHeight;
    TWindowPlacement Expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.WorkWidth << " x " << c.WorkHeight << " at " << c.WorkLeft << "," << c.WorkTop;
}

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, IsNinetyFivePercentOfTheWorkAreaCentredOnIt)
{
    const PlacementCase& c = GetParam();
    const TWindowPlacement p = ArrangedWindowPlacement(c.WorkLeft, c.WorkTop, c.WorkWidth, c.WorkHeight);
    EXPECT_EQ(p.Left, c.Expected.Left);
    EXPECT_EQ(p.Top, c.Expected.Top);
    EXPECT_EQ(p.Width, c.Expected.Width);
    EXPECT_EQ(p.Height, c.Expected.Height);
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, WindowPlacement,
                         testing::Values(PlacementCase{0, 0, 1024, 738, {26, 18, 972, 701}},
                                         // 1280 x 0.95 is 1215.99... in extended precision: 1215, not 1216
                                         PlacementCase{0, 0, 1280, 994, {32, 25, 1215, 944}},
                                         PlacementCase{0, 0, 799, 567, {19, 13, 760, 540}},
                                         PlacementCase{0, 0, 640, 480, {-60, -30, 760, 540}},
                                         // a task bar at the left or at the top moves the window with the work area
                                         PlacementCase{60, 0, 1220, 994, {91, 25, 1158, 944}},
                                         PlacementCase{0, 30, 1024, 738, {26, 48, 972, 701}}));

TEST(ViewArrangement, GivesTheLeftColumnAThirdOfTheClientButNeverLessThanThePanel)
{
    const TViewDesign design{320, 5, 185, 0, 20};
    // 966 x 0.35 - 5 = 333.1: the left column is 333 wide.
    TViewArrangement wide = ArrangedViews(966, 655, design);
    EXPECT_EQ(wide.OriginalGroupWidth, 333);
    EXPECT_EQ(wide.OriginalGroupHeight, 655 - 185 - 5);
    EXPECT_EQ(wide.OriginalImageWidth, 323);
    EXPECT_EQ(wide.OriginalImageHeight, 655 - 185 - 5 - 10);
    EXPECT_EQ(wide.PuzzleGroupLeft, 5 + 333 + 5);
    EXPECT_EQ(wide.PuzzleGroupWidth, 966 - 333 - 10 - 5);
    EXPECT_EQ(wide.PuzzleGroupHeight, 655 - 5);
    EXPECT_EQ(wide.PuzzleImageWidth, 966 - 333 - 10 - 5 - 10);
    EXPECT_EQ(wide.PuzzleImageHeight, 655 - 5 - 20 - 5);

    // The designed client area: 760 x 0.35 - 5 = 261, less than the panel's 320.
    TViewArrangement designed = ArrangedViews(760, 520, design);
    EXPECT_EQ(designed.OriginalGroupWidth, 320);
    EXPECT_EQ(designed.PuzzleGroupLeft, 330);
    EXPECT_EQ(designed.PuzzleGroupWidth, 425);
    EXPECT_EQ(designed.PuzzleGroupHeight, 515);
    EXPECT_EQ(designed.PuzzleImageWidth, 415);
    EXPECT_EQ(designed.PuzzleImageHeight, 490);
}

struct PieceSizeCase {
    int32_t GroupClientWidth, GroupClientHeight, ViewTop, Columns, Rows;
    TPieceSize Expected;
};

class PieceSize : public testing::TestWithParam<PieceSizeCase> {};

TEST_P(PieceSize, IsTheViewsRoomLessItsMarginsDividedByTheCountsTruncated)
{
    const PieceSizeCase& c = GetParam();
    const TPieceSize size =
        PieceSizeFor(ViewArea(c.GroupClientWidth, c.GroupClientHeight, c.ViewTop), c.Columns, c.Rows);
    EXPECT_EQ(size.Width, c.Expected.Width);
    EXPECT_EQ(size.Height, c.Expected.Height);
}

INSTANTIATE_TEST_SUITE_P(Grids, PieceSize,
                         testing::Values(
                             // the design's 425 x 515 box: 415 x 490 of room
                             PieceSizeCase{425, 515, 20, 7, 6, {59, 81}}, PieceSizeCase{425, 515, 20, 5, 5, {83, 98}},
                             PieceSizeCase{622, 690, 20, 30, 30, {20, 22}}, PieceSizeCase{40, 56, 20, 30, 30, {1, 1}},
                             PieceSizeCase{39, 54, 20, 30, 30, {0, 0}}));

TEST(PieceSize, RefusesNoColumnsOrRows)
{
    EXPECT_THROW(PieceSizeFor(ViewArea(425, 515, 20), 0, 7), std::invalid_argument);
    EXPECT_THROW(PieceSizeFor(ViewArea(425, 515, 20), 7, 0), std::invalid_argument);
}

struct KeptCase {
    const char* Name;
    TWindowPlacement Kept;
    TWindowPlacement Expected;
};

void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.Name;
}

class KeptPlacement : public testing::TestWithParam<KeptCase> {};

// Today's work area: 1280 x 994 with a task bar of 40 at its left.
TEST_P(KeptPlacement, ShowsWholeOnTodaysWorkArea)
{
    const TWindowPlacement p = PlacedOnWorkArea(GetParam().Kept, 40, 0, 1240, 994);
    EXPECT_EQ(p.Left, GetParam().Expected.Left);
    EXPECT_EQ(p.Top, GetParam().Expected.Top);
    EXPECT_EQ(p.Width, GetParam().Expected.Width);
    EXPECT_EQ(p.Height, GetParam().Expected.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeptPlacement,
    testing::Values(KeptCase{"AsItWas", {100, 50, 900, 700}, {100, 50, 900, 700}},
                    // kept on a screen that is gone: moved back onto this one
                    KeptCase{"RightOfTheArea", {2000, 50, 900, 700}, {380, 50, 900, 700}},
                    KeptCase{"AboveAndLeft", {-500, -300, 900, 700}, {40, 0, 900, 700}},
                    KeptCase{"UnderTheTaskBar", {10, 10, 900, 700}, {40, 10, 900, 700}},
                    // from a larger screen: as large as this area
                    KeptCase{"LargerThanTheArea", {0, 0, 2560, 1440}, {40, 0, 1240, 994}},
                    // never smaller than the smallest window
                    KeptCase{"TooSmall", {300, 200, 200, 100}, {300, 200, 760, 540}}),
    [](const testing::TestParamInfo<KeptCase>& test) { return test.param.Name; });
