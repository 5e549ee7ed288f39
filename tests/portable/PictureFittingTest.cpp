#include "pictures/PictureFitting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

struct FitCase {
    const char* Name;
    int Width;
    int Height;
    int MaxWidth;
    int MaxHeight;
    bool Enlarge;
    int FittedWidth;
    int FittedHeight;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.Width << " x " << c.Height << " into " << c.MaxWidth << " x " << c.MaxHeight
         << (c.Enlarge ? ", enlarged" : "");
}

class PictureFit : public testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(PictureFit, KeepsTheProportionsInsideTheBox)
{
    const FitCase& c = GetParam();
    int width = -1;
    int height = -1;
    FitPictureSize(c.Width, c.Height, c.MaxWidth, c.MaxHeight, c.Enlarge, width, height);
    EXPECT_EQ(width, c.FittedWidth);
    EXPECT_EQ(height, c.FittedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFit,
    testing::Values(
        // Width first: 705 x 1200 / 1600 = 528 is too tall, so the height decides.
        FitCase{"LandscapeIntoThePuzzleArea", 1600, 1200, 705, 500, true, 666, 500},
        FitCase{"Panorama", 1000, 100, 700, 500, true, 700, 70},
        FitCase{"Wide", 4000, 1000, 705, 500, true, 705, 176},
        FitCase{"Tall", 1000, 4000, 705, 500, true, 125, 500},
        FitCase{"ExactlyTheBoxProportions", 1400, 1000, 700, 500, true, 700, 500},
        FitCase{"SmallEnlarged", 300, 200, 705, 500, true, 705, 470},
        FitCase{"SmallKeptWithoutEnlarge", 300, 200, 705, 500, false, 300, 200},
        FitCase{"NarrowButTooTallWithoutEnlarge", 100, 600, 705, 500, false, 83, 500},
        FitCase{"LargeShrunkWithoutEnlarge", 1600, 1200, 705, 500, false, 666, 500},
        // 30000 x 90000 overflows 32 bits.
        FitCase{"ProductsBeyond32Bits", 100000, 90000, 30000, 30000, true, 30000, 27000},
        FitCase{"OnePixelWideStrip", 1, 10000, 705, 500, true, 0, 500}),
    [](const testing::TestParamInfo<FitCase>& test) { return test.param.Name; });

TEST(PictureFitSize, RefusesAPictureWithoutWidthOrHeight)
{
    int width = 0;
    int height = 0;
    EXPECT_THROW(FitPictureSize(0, 100, 705, 500, true, width, height), std::invalid_argument);
    EXPECT_THROW(FitPictureSize(100, 0, 705, 500, true, width, height), std::invalid_argument);
    EXPECT_THROW(FitPictureSize(-4, 100, 705, 500, false, width, height), std::invalid_argument);
    EXPECT_THROW(FitPictureSize(100, -4, 705, 500, false, width, height), std::invalid_argument);
}

namespace {

struct PieceCutCase {
    const char* Name;
    int FittedWidth;
    int FittedHeight;
    int PieceWidth;
    int PieceHeight;
    int MaxColumns;
    int MaxRows;
    TPictureCut Expected;
};

void PrintTo(const PieceCutCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.FittedWidth << " x " << c.FittedHeight << " in pieces of " << c.PieceWidth << " x "
         << c.PieceHeight;
}

class PieceCut : public testing::TestWithParam<PieceCutCase> {};

} // namespace

TEST_P(PieceCut, TakesWholePiecesWithinTheBounds)
{
    const PieceCutCase& c = GetParam();
    const TPictureCut cut =
        CutToPieceSize(c.FittedWidth, c.FittedHeight, c.PieceWidth, c.PieceHeight, c.MaxColumns, c.MaxRows);
    EXPECT_EQ(cut.Columns, c.Expected.Columns);
    EXPECT_EQ(cut.Rows, c.Expected.Rows);
    EXPECT_EQ(cut.Width, c.Expected.Width);
    EXPECT_EQ(cut.Height, c.Expected.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PieceCut,
    testing::Values(
        // 705 x 500 with 7 x 7 chosen gives pieces of 100 x 71.
        PieceCutCase{"LandscapeLosesAColumn", 666, 500, 100, 71, 30, 30, {6, 7, 600, 497}},
        // 700 x 500 with 5 x 5 chosen gives pieces of 140 x 100.
        PieceCutCase{"PanoramaKeepsOneRow", 700, 70, 140, 100, 30, 30, {5, 1, 700, 100}},
        // A 500-pixel area with 28 columns chosen: pieces 17 wide, 29 of them fit.
        PieceCutCase{"MoreColumnsThanChosen", 500, 400, 17, 80, 30, 30, {29, 5, 493, 400}},
        PieceCutCase{"BoundedByTheMaximum", 700, 500, 10, 10, 30, 30, {30, 30, 300, 300}},
        PieceCutCase{"NothingFittedIsStillOnePiece", 0, 500, 100, 71, 30, 30, {1, 7, 100, 497}}),
    [](const testing::TestParamInfo<PieceCutCase>& test) { return test.param.Name; });

TEST(PieceCutSize, RefusesPiecesOrBoundsThatAreNotPositive)
{
    EXPECT_THROW(CutToPieceSize(666, 500, 0, 71, 30, 30), std::invalid_argument);
    EXPECT_THROW(CutToPieceSize(666, 500, 100, -1, 30, 30), std::invalid_argument);
    EXPECT_THROW(CutToPieceSize(666, 500, 100, 71, 0, 30), std::invalid_argument);
    EXPECT_THROW(CutToPieceSize(666, 500, 100, 71, 30, -2), std::invalid_argument);
}

TEST(GridCutSize, CutsTheFittedSizeDownToEqualCells)
{
    const TPictureCut cut = CutToGridSize(313, 235, 6, 7);
    EXPECT_EQ(cut.Columns, 6);
    EXPECT_EQ(cut.Rows, 7);
    EXPECT_EQ(cut.Width, 312);
    EXPECT_EQ(cut.Height, 231);
    // A multiple of the grid stays as it is.
    const TPictureCut exact = CutToGridSize(300, 210, 6, 7);
    EXPECT_EQ(exact.Width, 300);
    EXPECT_EQ(exact.Height, 210);
}

TEST(GridCutSize, LeavesNoCellsWhereTheFittedSizeIsSmallerThanTheGrid)
{
    const TPictureCut cut = CutToGridSize(29, 500, 30, 5);
    EXPECT_EQ(cut.Width, 0);
    EXPECT_EQ(cut.Height, 500);
}

TEST(GridCutSize, RefusesCountsThatAreNotPositive)
{
    EXPECT_THROW(CutToGridSize(313, 235, 0, 7), std::invalid_argument);
    EXPECT_THROW(CutToGridSize(313, 235, 6, -7), std::invalid_argument);
}
