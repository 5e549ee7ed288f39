#include "game/core/WindowArrangement.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void ExpectPlacement(const TWindowPlacement& actual, const TWindowPlacement& expected)
{
    EXPECT_EQ(actual.Left, expected.Left);
    EXPECT_EQ(actual.Top, expected.Top);
    EXPECT_EQ(actual.Width, expected.Width);
    EXPECT_EQ(actual.Height, expected.Height);
}

} // namespace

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
    ExpectPlacement(ArrangedWindowPlacement(c.WorkLeft, c.WorkTop, c.WorkWidth, c.WorkHeight), c.Expected);
}

// Expected: left, top, width, height.
INSTANTIATE_TEST_SUITE_P(WorkAreas, WindowPlacement,
                         testing::Values(
                             // 1024 x 0.95 = 972.8 and 738 x 0.95 = 701.1, truncated: 972 x 701;
                             // (1024 - 972) / 2 = 26, (738 - 701) / 2 = 18.5, truncated: 18
                             PlacementCase{0, 0, 1024, 738, {26, 18, 972, 701}},
                             // 1280 x 0.95 is 1216 less a trifle in extended precision (0.95 is the
                             // nearest double, just below it): 1215, not 1216; 994 x 0.95 = 944.3: 944;
                             // (1280 - 1215) / 2 = 32.5: 32, (994 - 944) / 2 = 25
                             PlacementCase{0, 0, 1280, 994, {32, 25, 1215, 944}},
                             // 799 x 0.95 = 759.05 and 567 x 0.95 = 538.65 fall below 760 x 540;
                             // (799 - 760) / 2 = 19.5: 19, (567 - 540) / 2 = 13.5: 13
                             PlacementCase{0, 0, 799, 567, {19, 13, 760, 540}},
                             // 608 x 456 would be too small: 760 x 540 overhangs the area evenly,
                             // (640 - 760) / 2 = -60, (480 - 540) / 2 = -30
                             PlacementCase{0, 0, 640, 480, {-60, -30, 760, 540}},
                             // a task bar at the left or at the top moves the window with the work area:
                             // 1220 x 0.95 is 1159 less a trifle: 1158; 60 + (1220 - 1158) / 2 = 91
                             PlacementCase{60, 0, 1220, 994, {91, 25, 1158, 944}},
                             // 972 x 701 as in the first case, 30 + 18 = 48 down
                             PlacementCase{0, 30, 1024, 738, {26, 48, 972, 701}}));

struct ViewsCase {
    const char* Name;
    int32_t ClientWidth, ClientHeight;
    TViewArrangement Expected;
};

void PrintTo(const ViewsCase& c, std::ostream* out)
{
    *out << c.ClientWidth << " x " << c.ClientHeight;
}

class ViewArrangement : public testing::TestWithParam<ViewsCase> {};

// The design: a status panel 320 wide; the original view's box 5 from the
// left and 185 from the top; the puzzle view's box at the top, its image 20
// below the box's top; gaps of 5.
TEST_P(ViewArrangement, GivesTheLeftColumnThirtyFivePercentOfTheClientButNeverLessThanThePanel)
{
    const TViewDesign design{320, 5, 185, 0, 20};
    const TViewArrangement views = ArrangedViews(GetParam().ClientWidth, GetParam().ClientHeight, design);
    const TViewArrangement& expected = GetParam().Expected;
    EXPECT_EQ(views.OriginalGroupWidth, expected.OriginalGroupWidth);
    EXPECT_EQ(views.OriginalGroupHeight, expected.OriginalGroupHeight);
    EXPECT_EQ(views.OriginalImageWidth, expected.OriginalImageWidth);
    EXPECT_EQ(views.OriginalImageHeight, expected.OriginalImageHeight);
    EXPECT_EQ(views.PuzzleGroupLeft, expected.PuzzleGroupLeft);
    EXPECT_EQ(views.PuzzleGroupWidth, expected.PuzzleGroupWidth);
    EXPECT_EQ(views.PuzzleGroupHeight, expected.PuzzleGroupHeight);
    EXPECT_EQ(views.PuzzleImageWidth, expected.PuzzleImageWidth);
    EXPECT_EQ(views.PuzzleImageHeight, expected.PuzzleImageHeight);
}

// Expected: the original view's box width and height, its image's width and
// height; the puzzle view's box left, width and height, its image's width and height.
INSTANTIATE_TEST_SUITE_P(
    Clients, ViewArrangement,
    testing::Values(
        // 966 x 0.35 - 5 = 333.1: the left column is 333 wide. Original box 333 x 465
        // (655 - 185 - 5), its image 10 less each way: 323 x 455. Puzzle box at
        // 343 (5 + 333 + 5), 618 wide (966 - 5 - 333 - 5 - 5) and 650 high (655 - 5);
        // its image 608 (618 - 10) x 625 (650 - 20 - 5).
        ViewsCase{"Wide", 966, 655, {333, 465, 323, 455, 343, 618, 650, 608, 625}},
        // 1000 x 0.35 is 350 less a trifle in extended precision (0.35 is the
        // nearest double, just below it), so 345 less a trifle: 344. Original box
        // 344 x 510 (700 - 185 - 5), image 334 x 500. Puzzle box at 354 (5 + 344 + 5),
        // 641 (1000 - 5 - 344 - 5 - 5) x 695 (700 - 5), image 631 x 670 (695 - 20 - 5).
        ViewsCase{"ThirtyFivePercentTruncated", 1000, 700, {344, 510, 334, 500, 354, 641, 695, 631, 670}},
        // The designed client area: 760 x 0.35 - 5 is 261 less a trifle, 260, less
        // than the panel's 320, so the column is 320. Original box 320 x 330 (520 - 185 - 5), image 310 x 320.
        // Puzzle box at 330 (5 + 320 + 5), 425 (760 - 5 - 320 - 5 - 5) x 515 (520 - 5),
        // image 415 x 490 (515 - 20 - 5).
        ViewsCase{"NarrowerThanThePanel", 760, 520, {320, 330, 310, 320, 330, 425, 515, 415, 490}}),
    [](const testing::TestParamInfo<ViewsCase>& test) { return test.param.Name; });

struct PieceSizeCase {
    int32_t GroupClientWidth, GroupClientHeight, ViewTop, Columns, Rows;
    TPieceSize Expected;
};

void PrintTo(const PieceSizeCase& c, std::ostream* out)
{
    *out << c.Columns << " x " << c.Rows << " in a box of " << c.GroupClientWidth << " x " << c.GroupClientHeight;
}

class PieceSize : public testing::TestWithParam<PieceSizeCase> {};

TEST_P(PieceSize, IsTheViewsRoomLessItsMarginsDividedByTheCountsTruncated)
{
    const PieceSizeCase& c = GetParam();
    const TPieceSize size =
        PieceSizeFor(ViewArea(c.GroupClientWidth, c.GroupClientHeight, c.ViewTop), c.Columns, c.Rows);
    EXPECT_EQ(size.Width, c.Expected.Width);
    EXPECT_EQ(size.Height, c.Expected.Height);
}

// The room is the box less 5 at the left and right, and the view's top and 5 in height.
INSTANTIATE_TEST_SUITE_P(Grids, PieceSize,
                         testing::Values(
                             // the design's 425 x 515 box: 415 x 490 of room (425 - 10, 515 - 20 - 5);
                             // 415 / 7 = 59.3 and 490 / 6 = 81.7: 59 x 81
                             PieceSizeCase{425, 515, 20, 7, 6, {59, 81}},
                             // 415 / 5 = 83, 490 / 5 = 98
                             PieceSizeCase{425, 515, 20, 5, 5, {83, 98}},
                             // 612 x 665 of room: 612 / 30 = 20.4 and 665 / 30 = 22.2: 20 x 22
                             PieceSizeCase{622, 690, 20, 30, 30, {20, 22}},
                             // 30 x 31 of room: pieces of a pixel
                             PieceSizeCase{40, 56, 20, 30, 30, {1, 1}},
                             // 29 x 29 of room: too little for a pixel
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

// Today's work area: 1280 x 994 with a task bar of 40 at its left, so it runs
// from 40 to 1280 across (1240 wide) and from 0 to 994 down.
TEST_P(KeptPlacement, ShowsWholeOnTodaysWorkArea)
{
    ExpectPlacement(PlacedOnWorkArea(GetParam().Kept, 40, 0, 1240, 994), GetParam().Expected);
}

// Kept and expected: left, top, width, height.
INSTANTIATE_TEST_SUITE_P(
    Windows, KeptPlacement,
    testing::Values(KeptCase{"AsItWas", {100, 50, 900, 700}, {100, 50, 900, 700}},
                    // kept on a screen that is gone: moved back onto this one, its right
                    // side on the area's (1280 - 900 = 380)
                    KeptCase{"RightOfTheArea", {2000, 50, 900, 700}, {380, 50, 900, 700}},
                    // to the area's left and top, 40 and 0
                    KeptCase{"AboveAndLeft", {-500, -300, 900, 700}, {40, 0, 900, 700}},
                    KeptCase{"UnderTheTaskBar", {10, 10, 900, 700}, {40, 10, 900, 700}},
                    // from a larger screen: as large as this area, 1240 x 994 at 40, 0
                    KeptCase{"LargerThanTheArea", {0, 0, 2560, 1440}, {40, 0, 1240, 994}},
                    // never smaller than the smallest window, 760 x 540; where it was, as it
                    // still fits there (300 + 760 = 1060, 200 + 540 = 740)
                    KeptCase{"TooSmall", {300, 200, 200, 100}, {300, 200, 760, 540}}),
    [](const testing::TestParamInfo<KeptCase>& test) { return test.param.Name; });

namespace {

// Two monitors side by side, the primary on the left with its task bar at the
// bottom, a larger one right of it; and one left of the primary, higher up.
const TMonitorArea Primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
const TMonitorArea Right{{1920, 0, 2560, 1440}, {1920, 0, 2560, 1400}, false};
const TMonitorArea Left{{-1280, -200, 1280, 1024}, {-1280, -200, 1280, 984}, false};

} // namespace

struct MonitorCase {
    const char* Name;
    std::optional<TWindowPlacement> Kept;
    const TMonitorArea* Expected;
};

void PrintTo(const MonitorCase& c, std::ostream* out)
{
    *out << c.Name;
}

class MonitorOfTheWindow : public testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorOfTheWindow, IsTheOneItOverlapsMostOrTheNearestOrForAFirstWindowThePrimary)
{
    const MonitorCase& c = GetParam();
    // The primary monitor listed in the middle: the order says nothing.
    const std::vector<TMonitorArea> monitors{Right, Primary, Left};
    const TMonitorArea& chosen = MonitorForWindow(monitors, c.Kept);
    ExpectPlacement(chosen.Bounds, c.Expected->Bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MonitorOfTheWindow,
    testing::Values(MonitorCase{"FirstWindow", std::nullopt, &Primary},
                    MonitorCase{"WhollyOnTheRight", TWindowPlacement{2200, 100, 1600, 1000}, &Right},
                    MonitorCase{"WhollyOnTheLeft", TWindowPlacement{-1200, -150, 1000, 700}, &Left},
                    // 1520 .. 2520 across: 400 on the primary, 600 on the right one.
                    MonitorCase{"MostlyOnTheRight", TWindowPlacement{1520, 100, 1000, 700}, &Right},
                    // 1620 .. 2020 across, 700 down: 300 x 700 on the primary, 100 x 700 on the right.
                    MonitorCase{"MostlyOnThePrimary", TWindowPlacement{1620, 100, 400, 700}, &Primary},
                    // Below the left monitor (it ends at 824) and left of the primary: 200 from the
                    // left one, 50 from the primary.
                    MonitorCase{"OffEveryMonitorNearestThePrimary", TWindowPlacement{-300, 1024, 250, 300}, &Primary},
                    // A monitor right of the right one, since unplugged.
                    MonitorCase{"OnAnUnpluggedMonitor", TWindowPlacement{5000, 200, 1200, 800}, &Right}),
    [](const testing::TestParamInfo<MonitorCase>& test) { return std::string(test.param.Name); });

TEST(MonitorOfTheWindow, IsTheFirstListedWhenNoneIsPrimaryAndAnErrorWhenNoneIsListed)
{
    const std::vector<TMonitorArea> noPrimary{Right, Left};
    ExpectPlacement(MonitorForWindow(noPrimary, std::nullopt).Bounds, Right.Bounds);
    EXPECT_THROW(MonitorForWindow({}, std::nullopt), std::invalid_argument);
}

TEST(MonitorOfTheWindow, KeepsAWindowLeftOnASecondMonitorWhereItWas)
{
    const std::vector<TMonitorArea> monitors{Primary, Right};
    const TWindowPlacement kept{2300, 150, 1500, 1000};
    const TMonitorArea& monitor = MonitorForWindow(monitors, kept);
    const TWindowPlacement& work = monitor.WorkArea;
    ExpectPlacement(PlacedOnWorkArea(kept, work.Left, work.Top, work.Width, work.Height), kept);
    // Larger than its monitor's work area now, it is made to fit there, not on the primary:
    // 2560 x 1400 at 1920, 0.
    const TWindowPlacement grown{2000, 50, 2800, 1500};
    ExpectPlacement(PlacedOnWorkArea(grown, work.Left, work.Top, work.Width, work.Height), {1920, 0, 2560, 1400});
}
