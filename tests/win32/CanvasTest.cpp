#include "gui/Graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

// Never the value of a drawn or copied pixel: what still holds it was not written.
constexpr uint32_t Sentinel = 0x5A5A5A5Au;

// A distinct value for every pixel, with the top byte set, so that a copy that
// drops it, moves a pixel or swaps channels shows.
constexpr uint32_t PatternPixel(int x, int y)
{
    return 0xA5000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x);
}

void FillPattern(TBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.ScanLine(y)[x] = PatternPixel(x, y);
}

void FillWith(TBitmap& bitmap, uint32_t value)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.ScanLine(y)[x] = value;
}

std::vector<uint32_t> Pattern(int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(PatternPixel(x, y));
    return pixels;
}

std::vector<uint32_t> PixelsOf(const TBitmap& bitmap)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.ScanLine(y)[x]);
    return pixels;
}

std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// What a copy of sourceRect into destination must leave in a destination
// bitmap that held `before`, straight from the rule: source column i lands on
// left + i, or on left - i (= right + W - i) when mirrored; rows alike; pixels
// outside either bitmap are neither read nor written.
std::vector<uint32_t> ExpectedCopy(std::vector<uint32_t> before, int width, int height, const RECT& destination,
                                   const RECT& sourceRect, int sourceWidth, int sourceHeight,
                                   const std::function<uint32_t(int, int)>& sourcePixel)
{
    const bool mirrorX = destination.left > destination.right;
    const bool mirrorY = destination.top > destination.bottom;
    const long long w = static_cast<long long>(sourceRect.right) - sourceRect.left;
    const long long h = static_cast<long long>(sourceRect.bottom) - sourceRect.top;
    for (long long j = 0; j < h; ++j)
        for (long long i = 0; i < w; ++i) {
            const long long sx = sourceRect.left + i;
            const long long sy = sourceRect.top + j;
            const long long dx = mirrorX ? destination.left - i : destination.left + i;
            const long long dy = mirrorY ? destination.top - j : destination.top + j;
            if (sx < 0 || sx >= sourceWidth || sy < 0 || sy >= sourceHeight)
                continue;
            if (dx < 0 || dx >= width || dy < 0 || dy >= height)
                continue;
            before[static_cast<size_t>(dy * width + dx)] = sourcePixel(static_cast<int>(sx), static_cast<int>(sy));
        }
    return before;
}

// Compares pixel by pixel, naming the first few that differ.
void ExpectPixels(const TBitmap& bitmap, const std::vector<uint32_t>& expected)
{
    const std::vector<uint32_t> actual = PixelsOf(bitmap);
    ASSERT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (size_t index = 0; index < actual.size() && reported < 8; ++index)
        if (actual[index] != expected[index]) {
            ++reported;
            ADD_FAILURE() << "pixel (" << index % static_cast<size_t>(bitmap.Width()) << ", "
                          << index / static_cast<size_t>(bitmap.Width()) << ") is 0x" << std::hex << actual[index]
                          << ", expected 0x" << expected[index];
        }
}

} // namespace

// --- The bitmap

TEST(Bitmap, IsA32BitTopDownDibSectionSelectedIntoItsCanvas)
{
    TBitmap bitmap(6, 4);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 4);
    DIBSECTION section{};
    ASSERT_EQ(::GetObjectA(bitmap.Handle(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmWidth, 6);
    EXPECT_EQ(section.dsBm.bmHeight, 4);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(section.dsBm.bmBits, bitmap.ScanLine(0));
    EXPECT_EQ(bitmap.ScanLine(1), bitmap.ScanLine(0) + 6);
    EXPECT_EQ(::GetCurrentObject(bitmap.Canvas().Handle(), OBJ_BITMAP), bitmap.Handle());
    // Top-down: what GDI draws in the top row is the first row in memory.
    ::SetPixelV(bitmap.Canvas().Handle(), 1, 0, clRed);
    EXPECT_EQ(bitmap.ScanLine(0)[1], ColorToPixel(clRed));
}

TEST(Bitmap, StartsBlack)
{
    TBitmap bitmap(7, 5);
    EXPECT_EQ(PixelsOf(bitmap), std::vector<uint32_t>(35, 0u));
    EXPECT_EQ(bitmap.Pixel(6, 4), clBlack);
}

TEST(Bitmap, PixelReadsTheColourAndNothingOutside)
{
    TBitmap bitmap(3, 2);
    bitmap.ScanLine(1)[2] = 0xFF123456u; // blue 0x56, green 0x34, red 0x12; the top byte is no colour
    EXPECT_EQ(bitmap.Pixel(2, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(bitmap.Pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(bitmap.Pixel(3, 0), CLR_INVALID);
    EXPECT_EQ(bitmap.Pixel(0, 2), CLR_INVALID);
    EXPECT_EQ(bitmap.Pixel(0, -1), CLR_INVALID);
    EXPECT_THROW(bitmap.ScanLine(2), std::out_of_range);
    EXPECT_THROW(bitmap.ScanLine(-1), std::out_of_range);
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndBlackensTheRest)
{
    TBitmap bitmap(5, 4);
    FillPattern(bitmap);
    bitmap.SetSize(7, 3);
    ASSERT_EQ(bitmap.Width(), 7);
    ASSERT_EQ(bitmap.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(bitmap.ScanLine(y)[x], x < 5 ? PatternPixel(x, y) : 0u) << x << ", " << y;
    EXPECT_EQ(::GetCurrentObject(bitmap.Canvas().Handle(), OBJ_BITMAP), bitmap.Handle());

    bitmap.SetSize(2, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(bitmap.ScanLine(y)[x], y < 3 ? PatternPixel(x, y) : 0u) << x << ", " << y;
}

TEST(Bitmap, AFailedSetSizeLeavesTheBitmapAsItWas)
{
    TBitmap bitmap(4, 3);
    FillPattern(bitmap);
    const std::vector<uint32_t> before = PixelsOf(bitmap);
    const HBITMAP handle = bitmap.Handle();
    EXPECT_THROW(bitmap.SetSize(-1, 3), std::invalid_argument);
    EXPECT_THROW(bitmap.SetSize(4, -3), std::invalid_argument);
    EXPECT_THROW(bitmap.SetSize(1 << 16, 1 << 16), std::invalid_argument);
    EXPECT_THROW(TBitmap(-2, 2), std::invalid_argument);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.Handle(), handle);
    EXPECT_EQ(PixelsOf(bitmap), before);
}

void PrintTo(const SIZE& size, std::ostream* out)
{
    *out << size.cx << " x " << size.cy;
}

// A bitmap with no pixels, as an image control has before its first picture.
class EmptyBitmap : public testing::TestWithParam<SIZE> {};

TEST_P(EmptyBitmap, IsSafeToDrawOnAndToCopyFromAndCanGrow)
{
    TBitmap empty(GetParam().cx, GetParam().cy);
    EXPECT_EQ(empty.Handle(), nullptr);
    EXPECT_NE(empty.Canvas().Handle(), nullptr);
    EXPECT_EQ(empty.Pixel(0, 0), CLR_INVALID);
    if (empty.Height() > 0)
        EXPECT_EQ(empty.ScanLine(0), nullptr);
    else
        EXPECT_THROW(empty.ScanLine(0), std::out_of_range);

    TBitmap other(4, 3);
    FillWith(other, Sentinel);
    empty.Canvas().FillRect({0, 0, 5, 5}, clWhite);
    empty.Canvas().SetPenColor(clRed);
    empty.Canvas().Polyline({{0, 0}, {3, 0}, {3, 3}});
    empty.Canvas().CopyRect({0, 0, 3, 2}, other.Canvas(), {0, 0, 3, 2});
    empty.Canvas().Draw(0, 0, other);
    other.Canvas().CopyRect({0, 0, 3, 2}, empty.Canvas(), {0, 0, 3, 2});
    other.Canvas().Draw(0, 0, empty);
    EXPECT_EQ(PixelsOf(other), std::vector<uint32_t>(12, Sentinel));

    empty.SetSize(3, 2);
    EXPECT_NE(empty.Handle(), nullptr);
    EXPECT_EQ(PixelsOf(empty), std::vector<uint32_t>(6, 0u));
    empty.Canvas().FillRect({0, 0, 3, 2}, clWhite);
    EXPECT_EQ(empty.Pixel(2, 1), clWhite);

    empty.SetSize(0, 0);
    EXPECT_EQ(empty.Handle(), nullptr);
    empty.Canvas().FillRect({0, 0, 3, 2}, clRed); // reaches nothing, the DC's own bitmap included
    EXPECT_EQ(empty.Pixel(0, 0), CLR_INVALID);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmptyBitmap, testing::Values(SIZE{0, 0}, SIZE{0, 5}, SIZE{5, 0}),
                         [](const testing::TestParamInfo<SIZE>& test) {
                             return "Of" + std::to_string(test.param.cx) + "x" + std::to_string(test.param.cy);
                         });

TEST(Bitmap, MadeWithoutASizeIsEmpty)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.Handle(), nullptr);
}

// --- The pen and polylines

TEST(CanvasPen, StartsBlackAndTakesOnlyRgbColours)
{
    TBitmap bitmap(2, 2);
    EXPECT_EQ(bitmap.Canvas().GetPenColor(), clBlack);
    bitmap.Canvas().SetPenColor(clSilver);
    EXPECT_EQ(bitmap.Canvas().GetPenColor(), clSilver);
    EXPECT_THROW(bitmap.Canvas().SetPenColor(CLR_INVALID), std::invalid_argument);
    EXPECT_EQ(bitmap.Canvas().GetPenColor(), clSilver);
}

TEST(CanvasPen, DrawsInTheColourLastSet)
{
    TBitmap bitmap(4, 2);
    bitmap.Canvas().SetPenColor(clRed);
    bitmap.Canvas().Polyline({{0, 0}, {4, 0}});
    bitmap.Canvas().SetPenColor(clLime);
    bitmap.Canvas().Polyline({{0, 1}, {2, 1}});
    EXPECT_EQ(bitmap.Pixel(3, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(0, 1), clLime);
    EXPECT_EQ(bitmap.Pixel(1, 1), clLime);
    EXPECT_EQ(bitmap.Pixel(2, 1), clBlack);
}

TEST(CanvasPolyline, LeavesOutTheLastPoint)
{
    TBitmap bitmap(6, 6);
    bitmap.Canvas().SetPenColor(clWhite);
    bitmap.Canvas().Polyline({{1, 1}, {4, 1}, {4, 4}});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool drawn = (y == 1 && x >= 1 && x <= 4) || (x == 4 && y >= 1 && y < 4);
            EXPECT_EQ(bitmap.Pixel(x, y), drawn ? clWhite : clBlack) << x << ", " << y;
        }
}

struct FrameCase {
    int Width;
    int Height;
};

void PrintTo(const FrameCase& f, std::ostream* out)
{
    *out << f.Width << " x " << f.Height;
}

class CellFrame : public testing::TestWithParam<FrameCase> {};

// The frame of a cell as the game draws it: a closed polyline through the
// corners of the cell's outermost pixels. On a 1 x 1 cell all five points are
// one, every segment is empty, and GDI draws nothing at all.
TEST_P(CellFrame, LiesOnTheCellsOutermostPixelsOnly)
{
    const int w = GetParam().Width;
    const int h = GetParam().Height;
    const int x0 = 3;
    const int y0 = 2;
    TBitmap bitmap(x0 + w + 3, y0 + h + 2);
    FillWith(bitmap, Sentinel);
    bitmap.Canvas().SetPenColor(clYellow);
    bitmap.Canvas().Polyline({{x0, y0}, {x0 + w - 1, y0}, {x0 + w - 1, y0 + h - 1}, {x0, y0 + h - 1}, {x0, y0}});
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool inCell = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            const bool outermost = x == x0 || x == x0 + w - 1 || y == y0 || y == y0 + h - 1;
            const bool degenerate = w == 1 && h == 1;
            if (inCell && outermost && !degenerate)
                EXPECT_EQ(bitmap.Pixel(x, y), clYellow) << x << ", " << y;
            else
                EXPECT_EQ(bitmap.ScanLine(y)[x], Sentinel) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CellFrame,
                         testing::Values(FrameCase{1, 1}, FrameCase{2, 2}, FrameCase{1, 4}, FrameCase{5, 1},
                                         FrameCase{3, 3}, FrameCase{8, 5}, FrameCase{23, 17}),
                         [](const testing::TestParamInfo<FrameCase>& test) {
                             return "Of" + std::to_string(test.param.Width) + "x" +
                                    std::to_string(test.param.Height);
                         });

// --- Filling

struct FillCase {
    const char* Name;
    RECT Rect;
};

void PrintTo(const FillCase& f, std::ostream* out)
{
    *out << f.Name << " " << f.Rect;
}

class CanvasFill : public testing::TestWithParam<FillCase> {};

TEST_P(CanvasFill, ColoursExactlyTheRectangleWithinTheBitmap)
{
    const RECT& r = GetParam().Rect;
    TBitmap bitmap(9, 7);
    FillWith(bitmap, Sentinel);
    bitmap.Canvas().FillRect(r, clRed);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            EXPECT_EQ(bitmap.ScanLine(y)[x], inside ? ColorToPixel(clRed) : Sentinel) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Rects, CanvasFill,
                         testing::Values(FillCase{"Inside", {2, 1, 6, 5}}, FillCase{"Whole", {0, 0, 9, 7}},
                                         FillCase{"OverTheEdges", {-3, -2, 2, 2}},
                                         FillCase{"OverTheFarEdges", {7, 5, 100, 100}},
                                         FillCase{"Reversed", {6, 5, 2, 1}}, FillCase{"Empty", {3, 3, 3, 6}}),
                         [](const testing::TestParamInfo<FillCase>& test) { return test.param.Name; });

TEST(CanvasFill, TakesOnlyRgbColours)
{
    TBitmap bitmap(2, 2);
    EXPECT_THROW(bitmap.Canvas().FillRect({0, 0, 2, 2}, CLR_INVALID), std::invalid_argument);
    EXPECT_EQ(PixelsOf(bitmap), std::vector<uint32_t>(4, 0u));
}

// --- Copying rectangles

struct CopyCase {
    const char* Name;
    RECT Destination;
    RECT Source;
};

void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.Source << " to " << c.Destination;
}

// From an 8 x 6 source into a 10 x 8 destination.
class CanvasCopyRect : public testing::TestWithParam<CopyCase> {};

TEST_P(CanvasCopyRect, PutsEverySourcePixelWhereTheMirrorSaysAndTouchesNothingElse)
{
    TBitmap source(8, 6);
    FillPattern(source);
    TBitmap destination(10, 8);
    FillWith(destination, Sentinel);
    destination.Canvas().CopyRect(GetParam().Destination, source.Canvas(), GetParam().Source);
    ExpectPixels(destination, ExpectedCopy(std::vector<uint32_t>(80, Sentinel), 10, 8, GetParam().Destination,
                                           GetParam().Source, 8, 6, PatternPixel));
    EXPECT_EQ(PixelsOf(source), Pattern(8, 6));
}

INSTANTIATE_TEST_SUITE_P(
    Rects, CanvasCopyRect,
    testing::Values(
        // a 5 x 3 block whose destination is columns 3..7, rows 2..4
        CopyCase{"Plain", {3, 2, 8, 5}, {1, 1, 6, 4}},
        CopyCase{"MirroredLeftToRight", {7, 2, 2, 5}, {1, 1, 6, 4}},
        CopyCase{"MirroredTopToBottom", {3, 4, 8, 1}, {1, 1, 6, 4}},
        CopyCase{"MirroredBothWays", {7, 4, 2, 1}, {1, 1, 6, 4}},
        CopyCase{"WholeSource", {1, 1, 9, 7}, {0, 0, 8, 6}},
        CopyCase{"WholeSourceMirroredBothWays", {8, 6, 0, 0}, {0, 0, 8, 6}},
        CopyCase{"OnePixelMirrored", {9, 7, 8, 6}, {7, 5, 8, 6}},
        CopyCase{"Empty", {4, 4, 4, 4}, {2, 2, 2, 2}},
        // clipped to the destination bitmap
        CopyCase{"OverTheDestinationsLeftAndTop", {-2, -3, 3, 2}, {0, 0, 5, 5}},
        CopyCase{"OverTheDestinationsRightAndBottom", {7, 5, 12, 10}, {0, 0, 5, 5}},
        CopyCase{"MirroredOverTheDestinationsLeftAndTop", {2, 1, -3, -2}, {0, 0, 5, 3}},
        CopyCase{"MirroredOverTheDestinationsRightAndBottom", {11, 9, 6, 4}, {1, 1, 6, 6}},
        CopyCase{"BeyondTheDestination", {-6, 2, -1, 5}, {1, 1, 6, 4}},
        CopyCase{"FarBeyondTheDestination", {INT_MAX - 3, 0, INT_MAX, 2}, {0, 0, 3, 2}},
        CopyCase{"MirroredFromFarBeyondTheDestination", {INT_MIN + 2, 0, INT_MIN, 2}, {0, 0, 2, 2}},
        // clipped to the source bitmap
        CopyCase{"OverTheSourcesLeftAndTop", {2, 2, 8, 7}, {-2, -1, 4, 4}},
        CopyCase{"OverTheSourcesRightAndBottom", {1, 1, 6, 5}, {5, 3, 10, 7}},
        CopyCase{"MirroredOverTheSourcesEdges", {7, 6, 1, 1}, {4, 3, 10, 8}},
        CopyCase{"FarBeyondTheSource", {0, 0, 3, 2}, {INT_MIN, 0, INT_MIN + 3, 2}},
        CopyCase{"OverBothEdges", {-1, 6, 9, 9}, {-3, -1, 7, 2}}),
    [](const testing::TestParamInfo<CopyCase>& test) { return test.param.Name; });

// Moves of a block of a 12 x 9 bitmap within itself.
class CanvasSelfCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(CanvasSelfCopy, ReadsTheWholeBlockBeforeWritingAny)
{
    TBitmap bitmap(12, 9);
    FillPattern(bitmap);
    const std::vector<uint32_t> before = PixelsOf(bitmap);
    bitmap.Canvas().CopyRect(GetParam().Destination, bitmap.Canvas(), GetParam().Source);
    ExpectPixels(bitmap, ExpectedCopy(before, 12, 9, GetParam().Destination, GetParam().Source, 12, 9,
                                      [&](int x, int y) { return before[static_cast<size_t>(y * 12 + x)]; }));
}

INSTANTIATE_TEST_SUITE_P(Rects, CanvasSelfCopy,
                         testing::Values(CopyCase{"OneRight", {3, 2, 9, 6}, {2, 2, 8, 6}},
                                         CopyCase{"OneLeft", {1, 2, 7, 6}, {2, 2, 8, 6}},
                                         CopyCase{"OneDown", {2, 3, 8, 7}, {2, 2, 8, 6}},
                                         CopyCase{"OneUp", {2, 1, 8, 5}, {2, 2, 8, 6}},
                                         CopyCase{"MirroredInPlace", {7, 2, 1, 6}, {2, 2, 8, 6}},
                                         CopyCase{"MirroredBothWaysInPlace", {7, 5, 1, 1}, {2, 2, 8, 6}},
                                         CopyCase{"MirroredAndMovedDiagonally", {8, 6, 2, 2}, {2, 2, 8, 6}},
                                         CopyCase{"OverTheEdges", {8, 5, 14, 10}, {6, 3, 12, 8}}),
                         [](const testing::TestParamInfo<CopyCase>& test) { return test.param.Name; });

TEST(CanvasCopyRect, RefusesToScaleOrToReadAReversedSourceAndWritesNothing)
{
    TBitmap source(8, 6);
    FillPattern(source);
    TBitmap destination(10, 8);
    FillWith(destination, Sentinel);
    TCanvas& canvas = destination.Canvas();
    EXPECT_THROW(canvas.CopyRect({0, 0, 4, 3}, source.Canvas(), {0, 0, 5, 3}), std::invalid_argument);
    EXPECT_THROW(canvas.CopyRect({0, 0, 5, 4}, source.Canvas(), {0, 0, 5, 3}), std::invalid_argument);
    EXPECT_THROW(canvas.CopyRect({0, 0, 10, 6}, source.Canvas(), {0, 0, 5, 3}), std::invalid_argument);
    // mirrored, but one column too wide: left 5, right -1 would be 6 columns
    EXPECT_THROW(canvas.CopyRect({5, 0, -1, 3}, source.Canvas(), {0, 0, 5, 3}), std::invalid_argument);
    EXPECT_THROW(canvas.CopyRect({0, 3, 5, 0}, source.Canvas(), {0, 0, 5, 4}), std::invalid_argument);
    EXPECT_THROW(canvas.CopyRect({0, 0, 5, 3}, source.Canvas(), {5, 0, 0, 3}), std::invalid_argument);
    EXPECT_THROW(canvas.CopyRect({0, 0, 5, 3}, source.Canvas(), {0, 3, 5, 0}), std::invalid_argument);
    EXPECT_EQ(PixelsOf(destination), std::vector<uint32_t>(80, Sentinel));
}

TEST(CanvasCopyRect, CopiesPixelsDrawnByGdiJustBefore)
{
    TBitmap source(4, 4);
    source.Canvas().FillRect({1, 1, 3, 3}, clLime);
    TBitmap destination(4, 4);
    destination.Canvas().CopyRect({3, 0, -1, 4}, source.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(PixelsOf(destination), PixelsOf(source)); // symmetric, so the mirror changes nothing
    EXPECT_EQ(destination.Pixel(1, 2), clLime);
}

// --- Drawing a whole bitmap

struct DrawCase {
    const char* Name;
    POINT At;
};

void PrintTo(const DrawCase& d, std::ostream* out)
{
    *out << d.Name << " at " << d.At.x << ", " << d.At.y;
}

// A 5 x 4 bitmap drawn onto a 10 x 8 one.
class CanvasDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(CanvasDraw, CopiesTheWholeSourceWithItsTopLeftAtThePoint)
{
    TBitmap source(5, 4);
    FillPattern(source);
    TBitmap destination(10, 8);
    FillWith(destination, Sentinel);
    const POINT at = GetParam().At;
    destination.Canvas().Draw(at.x, at.y, source);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const long long sx = static_cast<long long>(x) - at.x;
            const long long sy = static_cast<long long>(y) - at.y;
            const bool covered = sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
            EXPECT_EQ(destination.ScanLine(y)[x],
                      covered ? PatternPixel(static_cast<int>(sx), static_cast<int>(sy)) : Sentinel)
                << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Points, CanvasDraw,
                         testing::Values(DrawCase{"AtTheOrigin", {0, 0}}, DrawCase{"Inside", {3, 2}},
                                         DrawCase{"OverTheLeftAndTop", {-2, -1}},
                                         DrawCase{"OverTheRightAndBottom", {7, 6}},
                                         DrawCase{"Beyond", {10, 0}}, DrawCase{"FarBeyond", {INT_MAX - 2, 0}}),
                         [](const testing::TestParamInfo<DrawCase>& test) { return test.param.Name; });

TEST(CanvasDraw, CopiesACanvasAsTheGameCopiesItsPuzzleView)
{
    TBitmap view(6, 5);
    FillPattern(view);
    TBitmap backup(6, 5);
    backup.Canvas().Draw(0, 0, view);
    EXPECT_EQ(PixelsOf(backup), PixelsOf(view));
}
