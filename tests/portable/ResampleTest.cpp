#include "TestPictures.h"
#include "pictures/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The target is one pixel wider than asked, so a write past a row's end shows.
class TTarget {
public:
    TTarget(int width, int height)
        : TargetWidth(width), Stride(static_cast<size_t>(width) + 1),
          Pixels(Stride * static_cast<size_t>(height), Untouched)
    {
    }

    void Resample(const TPixels& source)
    {
        ResampleOverBlack(source, Pixels.data(), TargetWidth, static_cast<int>(Pixels.size() / Stride), Stride);
        for (size_t row = 0; row < Pixels.size() / Stride; ++row)
            EXPECT_EQ(Pixels[row * Stride + Stride - 1], Untouched) << "past the end of row " << row;
    }

    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Stride + static_cast<size_t>(x)]; }
    int Width() const { return TargetWidth; }
    int Height() const { return static_cast<int>(Pixels.size() / Stride); }

private:
    static constexpr uint32_t Untouched = 0xA5A5A5A5u;
    int TargetWidth;
    size_t Stride;
    std::vector<uint32_t> Pixels;
};

int Red(uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFF);
}

int Green(uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFF);
}

int Blue(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}

// Every pixel a valid DIB pixel (top byte 0), grey, and within [low, high].
void ExpectGrey(const TTarget& target, int low, int high)
{
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const uint32_t p = target.At(x, y);
            ASSERT_EQ(p >> 24, 0u) << "(" << x << ", " << y << ")";
            ASSERT_EQ(Red(p), Blue(p)) << "(" << x << ", " << y << ")";
            ASSERT_EQ(Green(p), Blue(p)) << "(" << x << ", " << y << ")";
            ASSERT_GE(Blue(p), low) << "(" << x << ", " << y << ")";
            ASSERT_LE(Blue(p), high) << "(" << x << ", " << y << ")";
        }
}


struct StripeCase {
    const char* Name;
    int Width;
    int Height;
    int TargetWidth;
    int TargetHeight;
    std::function<bool(int x, int y)> White;
};

void PrintTo(const StripeCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.Width << " x " << c.Height << " into " << c.TargetWidth << " x " << c.TargetHeight;
}

class ResampleStripes : public testing::TestWithParam<StripeCase> {};

} // namespace

// Point sampling would give all black or all white here.
TEST_P(ResampleStripes, AverageToEvenMidGreyWhenShrunk)
{
    const StripeCase& c = GetParam();
    const TPixels picture =
        MakePicture(c.Width, c.Height, [&](int x, int y) { return c.White(x, y) ? OpaqueWhite : OpaqueBlack; });
    TTarget target(c.TargetWidth, c.TargetHeight);
    target.Resample(picture);
    ExpectGrey(target, 127, 128);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ResampleStripes,
    testing::Values(StripeCase{"ColumnsFourTimes", 64, 48, 16, 12, [](int x, int) { return x % 2 == 1; }},
                    StripeCase{"RowsFourTimes", 64, 48, 16, 12, [](int, int y) { return y % 2 == 0; }},
                    StripeCase{"CheckerFourTimes", 64, 48, 16, 12, [](int x, int y) { return (x + y) % 2 == 0; }},
                    StripeCase{"ColumnsEightTimes", 400, 8, 50, 1, [](int x, int) { return x % 2 == 0; }},
                    StripeCase{"WideCheckerFourTimes", 1024, 16, 256, 4, [](int x, int y) { return (x + y) % 2 == 0; }},
                    // Shrunk across and enlarged down: each axis goes its own way.
                    StripeCase{"ColumnsShrunkRowsEnlarged", 40, 3, 10, 17, [](int x, int) { return x % 2 == 0; }}),
    [](const testing::TestParamInfo<StripeCase>& test) { return test.param.Name; });

TEST(Resample, KeepsAFlatColourAtAnySize)
{
    for (const auto& source : {std::pair{7, 5}, std::pair{1000, 3}}) {
        const TPixels picture = MakePicture(source.first, source.second, [](int, int) { return 0xFF3A7BC2u; });
        const int sizes[][2] = {{1, 1}, {3, 2}, {7, 5}, {6, 5}, {8, 5}, {20, 13}, {50, 3}, {2, 40}, {701, 499}};
        for (const auto& size : sizes) {
            TTarget target(size[0], size[1]);
            target.Resample(picture);
            for (int y = 0; y < target.Height(); ++y)
                for (int x = 0; x < target.Width(); ++x)
                    ASSERT_EQ(target.At(x, y), 0x003A7BC2u) << source.first << " x " << source.second << " into "
                                                            << size[0] << " x " << size[1] << " at (" << x << ", "
                                                            << y << ")";
        }
    }
}

TEST(Resample, ComposesHalfTransparentWhiteToMidGreyOverBlack)
{
    for (const int width : {6, 600}) {
        const TPixels picture = MakePicture(width, 4, [](int, int) { return 0x80FFFFFFu; });
        for (const auto& size : {std::pair{width, 4}, std::pair{2, 1}, std::pair{17, 9}}) {
            TTarget target(size.first, size.second);
            target.Resample(picture);
            ExpectGrey(target, 127, 129);
        }
    }
}

TEST(Resample, ComposesFullyTransparentPixelsToBlackWhateverTheirColour)
{
    const TPixels picture = MakePicture(5, 3, [](int x, int) { return x % 2 ? 0x00FFFFFFu : 0x0012EF34u; });
    for (const auto& size : {std::pair{5, 3}, std::pair{2, 2}, std::pair{12, 7}}) {
        TTarget target(size.first, size.second);
        target.Resample(picture);
        ExpectGrey(target, 0, 0);
    }
}

// Straight alpha averaged as it stands would pull the hidden green of the
// transparent half into the edge.
TEST(Resample, LetsNoColourOfTransparentPixelsIntoTheEdge)
{
    for (const int width : {8, 800}) {
        const TPixels picture =
            MakePicture(width, 4, [=](int x, int) { return x < width / 2 ? 0xFFFF0000u : 0x0000FF00u; });
        for (const auto& size : {std::pair{3, 2}, std::pair{5, 4}, std::pair{8, 4}, std::pair{30, 9}}) {
            TTarget target(size.first, size.second);
            target.Resample(picture);
            const std::string where = std::to_string(width) + " into " + std::to_string(size.first) + ", at ";
            int previousRed = 255;
            for (int x = 0; x < target.Width(); ++x) {
                const uint32_t p = target.At(x, 0);
                EXPECT_EQ(Green(p), 0) << where << x;
                EXPECT_EQ(Blue(p), 0) << where << x;
                EXPECT_LE(Red(p), previousRed) << where << x;
                previousRed = Red(p);
                for (int y = 1; y < target.Height(); ++y)
                    EXPECT_EQ(target.At(x, y), p) << where << "(" << x << ", " << y << ")";
            }
            EXPECT_EQ(Red(target.At(0, 0)), 255) << where << 0;
            EXPECT_EQ(Red(target.At(target.Width() - 1, 0)), 0) << where << target.Width() - 1;
        }
    }
}

TEST(Resample, CopiesTheSameSizeExactly)
{
    // A distinct colour for every pixel; the second picture has every kind of alpha too.
    const auto colour = [](int x, int y) {
        const auto red = static_cast<uint32_t>((x * 37 + y * 11) & 0xFF);
        const auto green = static_cast<uint32_t>((x * 5 + y * 93) & 0xFF);
        const auto blue = static_cast<uint32_t>((x * 151 + y * 7) & 0xFF);
        return (red << 16) | (green << 8) | blue;
    };
    const TPixels opaque = MakePicture(23, 17, [&](int x, int y) { return 0xFF000000u | colour(x, y); });
    TTarget copy(23, 17);
    copy.Resample(opaque);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            ASSERT_EQ(copy.At(x, y), colour(x, y)) << "(" << x << ", " << y << ")";

    const auto alpha = [](int x, int y) { return static_cast<uint32_t>((x * 23 + y * 57) & 0xFF); };
    const TPixels translucent = MakePicture(23, 17, [&](int x, int y) { return (alpha(x, y) << 24) | colour(x, y); });
    TTarget composed(23, 17);
    composed.Resample(translucent);
    const auto over = [](uint32_t c, uint32_t a) { return (c * a * 2 + 255) / 510; }; // c * a / 255, rounded
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const uint32_t c = colour(x, y);
            const uint32_t a = alpha(x, y);
            const uint32_t expected = (over(c >> 16, a) << 16) | (over((c >> 8) & 0xFF, a) << 8) | over(c & 0xFF, a);
            ASSERT_EQ(composed.At(x, y), expected) << "(" << x << ", " << y << ") with alpha " << a;
        }
}

namespace {

// The average of the source area under each target pixel, straight from the
// definition, in floating point, of the colour over black: the reference for
// shrinking.
double AreaAverage(const TPixels& source, int width, int height, int x, int y, int shift)
{
    const double scaleX = static_cast<double>(source.Width) / width;
    const double scaleY = static_cast<double>(source.Height) / height;
    double sum = 0;
    const int lastY = std::min(source.Height - 1, static_cast<int>((y + 1) * scaleY));
    const int lastX = std::min(source.Width - 1, static_cast<int>((x + 1) * scaleX));
    for (int sy = static_cast<int>(y * scaleY); sy <= lastY; ++sy) {
        const double overlapY = std::min(sy + 1.0, (y + 1) * scaleY) - std::max(static_cast<double>(sy), y * scaleY);
        if (overlapY <= 0)
            continue;
        for (int sx = static_cast<int>(x * scaleX); sx <= lastX; ++sx) {
            const double overlapX =
                std::min(sx + 1.0, (x + 1) * scaleX) - std::max(static_cast<double>(sx), x * scaleX);
            if (overlapX > 0) {
                const uint32_t pixel = source.Argb[static_cast<size_t>(sy * source.Width + sx)];
                sum += overlapX * overlapY * ((pixel >> shift) & 0xFF) * (pixel >> 24) / 255.0;
            }
        }
    }
    return sum / (scaleX * scaleY);
}

struct ShrinkCase {
    const char* Name;
    int Width;
    int Height;
    int TargetWidth;
    int TargetHeight;
    bool Translucent = false;
};

void PrintTo(const ShrinkCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.Width << " x " << c.Height << " into " << c.TargetWidth << " x " << c.TargetHeight;
}

class ResampleShrink : public testing::TestWithParam<ShrinkCase> {};

} // namespace

TEST_P(ResampleShrink, AveragesTheAreaEachPixelCovers)
{
    const ShrinkCase& c = GetParam();
    uint32_t noise = 12345u;
    const TPixels picture = MakePicture(c.Width, c.Height, [&](int, int) {
        noise = noise * 1664525u + 1013904223u;
        return c.Translucent ? noise : 0xFF000000u | (noise >> 8);
    });
    TTarget target(c.TargetWidth, c.TargetHeight);
    target.Resample(picture);
    for (int y = 0; y < c.TargetHeight; ++y)
        for (int x = 0; x < c.TargetWidth; ++x)
            for (int shift : {0, 8, 16})
                // Within rounding: of the result, and of each premultiplied source pixel.
                ASSERT_NEAR((target.At(x, y) >> shift) & 0xFF,
                            AreaAverage(picture, c.TargetWidth, c.TargetHeight, x, y, shift),
                            c.Translucent ? 1.1 : 0.6)
                    << "(" << x << ", " << y << ") bits " << shift;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResampleShrink,
                         testing::Values(ShrinkCase{"ThreeIntoTwo", 3, 1, 2, 1},
                                         ShrinkCase{"NarrowRow", 100, 2, 13, 2},
                                         ShrinkCase{"WideRow", 1000, 2, 130, 2},
                                         ShrinkCase{"WideRowIntoOnePixel", 700, 1, 1, 1},
                                         // Wider than the exact row sums reach.
                                         ShrinkCase{"VeryWideRow", (1 << 22) + 5, 1, 3, 1},
                                         ShrinkCase{"BothWays", 300, 200, 70, 30},
                                         ShrinkCase{"NarrowAndTall", 100, 300, 13, 20},
                                         // Taller than the exact column sums reach.
                                         ShrinkCase{"VeryTallColumn", 1, (1 << 15) + 7, 1, 3},
                                         // More rows to a target row than a 32-bit sum holds.
                                         ShrinkCase{"TallColumnIntoOnePixel", 1, 70000, 1, 1},
                                         ShrinkCase{"AlmostTheSameSize", 301, 50, 300, 49},
                                         ShrinkCase{"TranslucentWide", 1000, 9, 130, 2, true},
                                         ShrinkCase{"TranslucentNarrow", 50, 9, 13, 2, true}),
                         [](const testing::TestParamInfo<ShrinkCase>& test) { return test.param.Name; });

// The bicubic kernel reproduces a straight ramp away from the edges: each
// target pixel takes the ramp's value at its centre.
TEST(Resample, EnlargesARampAlongTheRamp)
{
    const TPixels picture = MakePicture(11, 2, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x * 20); });
    TTarget target(44, 3);
    target.Resample(picture);
    for (int x = 8; x < 36; ++x) {
        const double centre = (x + 0.5) / 4 - 0.5;
        EXPECT_NEAR(Blue(target.At(x, 1)), 20 * centre, 1.0) << "at " << x;
    }
}

// A step overshoots under a bicubic kernel; clamped, every pixel stays a valid grey.
TEST(Resample, ClampsTheOvershootOfAnEnlargedStep)
{
    const TPixels row = MakePicture(6, 1, [](int x, int) { return x < 3 ? OpaqueBlack : OpaqueWhite; });
    TTarget wide(60, 1);
    wide.Resample(row);
    ExpectGrey(wide, 0, 255);
    EXPECT_EQ(Blue(wide.At(0, 0)), 0);
    EXPECT_EQ(Blue(wide.At(59, 0)), 255);

    // A lone white pixel on black, enlarged both ways: both lobes undershoot.
    const TPixels dot = MakePicture(5, 5, [](int x, int y) { return x == 2 && y == 2 ? OpaqueWhite : OpaqueBlack; });
    TTarget large(37, 41);
    large.Resample(dot);
    ExpectGrey(large, 0, 255);
    EXPECT_GT(Blue(large.At(18, 20)), 200);
}

TEST(Resample, SpreadsOnePixelOverAnySize)
{
    const TPixels pixel = MakePicture(1, 1, [](int, int) { return 0xFFC08040u; });
    TTarget target(9, 4);
    target.Resample(pixel);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(target.At(x, y), 0x00C08040u) << "(" << x << ", " << y << ")";
}

TEST(Resample, ScalesAOnePixelColumnIntoRowsOfOneValue)
{
    const TPixels column =
        MakePicture(1, 4, [](int, int y) { return 0xFF000000u | (static_cast<uint32_t>(y * 80) << 8); });
    TTarget target(6, 8);
    target.Resample(column);
    int previous = -1;
    for (int y = 0; y < 8; ++y) {
        const uint32_t first = target.At(0, y);
        EXPECT_EQ(first & 0xFF00FFu, 0u) << "row " << y;
        EXPECT_GE(Green(first), previous) << "row " << y;
        previous = Green(first);
        for (int x = 1; x < 6; ++x)
            EXPECT_EQ(target.At(x, y), first) << "(" << x << ", " << y << ")";
    }
    // The ends reach the first and last values (overshooting past the last one a little).
    EXPECT_EQ(Green(target.At(0, 0)), 0);
    EXPECT_GE(Green(target.At(0, 7)), 240);

    // Shrunk to one pixel, a row becomes its mean.
    const TPixels row = MakePicture(4, 1, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x * 60); });
    TTarget one(1, 1);
    one.Resample(row);
    EXPECT_NEAR(Blue(one.At(0, 0)), 90, 1);
}

namespace {

// Grey values a picture at 1/scale of its size has, the last pixel standing
// for only what is left of the picture's extent.
TPixels Reduced(const std::vector<int>& values, int extent, int scale, bool across)
{
    const int n = static_cast<int>(values.size());
    TPixels picture = MakePicture(across ? n : 1, across ? 1 : n, [&](int x, int y) {
        const auto v = static_cast<uint32_t>(values[static_cast<size_t>(across ? x : y)]);
        return 0xFF000000u | (v << 16) | (v << 8) | v;
    });
    (across ? picture.PictureWidth : picture.PictureHeight) = extent;
    (across ? picture.PictureHeight : picture.PictureWidth) = 1;
    picture.Scale = scale;
    if (!across)
        picture.PictureWidth = 1;
    return picture;
}

// The average each target pixel covers of the picture's extent, source pixel
// j standing for the units [j scale, (j + 1) scale).
std::vector<double> ExactAverages(const std::vector<int>& values, int extent, int scale, int m)
{
    std::vector<double> averages;
    for (int i = 0; i < m; ++i) {
        const double from = static_cast<double>(i) * extent / m;
        const double to = static_cast<double>(i + 1) * extent / m;
        double sum = 0;
        for (size_t j = 0; j < values.size(); ++j) {
            const double low = std::max(from, static_cast<double>(j) * scale);
            const double high = std::min({to, static_cast<double>(j + 1) * scale, static_cast<double>(extent)});
            if (high > low)
                sum += (high - low) * values[j];
        }
        averages.push_back(sum / (to - from));
    }
    return averages;
}

} // namespace

TEST(Resample, ShrinksAReducedPictureByItsOwnExtent)
{
    // 5 pixels at half size: three, the last standing for one pixel alone.
    // Into 2: (0 4 + 100 1) / 5 and (100 3 + 200 2) / 5; spread over all
    // three pixels it would be 33 and 167.
    for (const bool across : {true, false}) {
        const TPixels picture = Reduced({0, 100, 200}, 5, 2, across);
        TTarget target(across ? 2 : 1, across ? 1 : 2);
        target.Resample(picture);
        EXPECT_NEAR(Blue(target.At(0, 0)), 20, 1) << (across ? "across" : "down");
        EXPECT_NEAR(Blue(target.At(across ? 1 : 0, across ? 0 : 1)), 140, 1) << (across ? "across" : "down");
    }
    // Wide and tall enough for the integer boxes of both passes.
    std::vector<int> values;
    uint32_t noise = 99;
    for (int i = 0; i < 251; ++i) {
        noise = noise * 1103515245u + 12345u;
        values.push_back(static_cast<int>(noise >> 24));
    }
    const std::vector<double> expected = ExactAverages(values, 1001, 4, 100);
    for (const bool across : {true, false}) {
        TTarget target(across ? 100 : 1, across ? 1 : 100);
        target.Resample(Reduced(values, 1001, 4, across));
        for (int i = 0; i < 100; ++i)
            ASSERT_NEAR(Blue(target.At(across ? i : 0, across ? 0 : i)), expected[static_cast<size_t>(i)], 1.0)
                << (across ? "across at " : "down at ") << i;
    }
}

TEST(Resample, EnlargesAReducedPictureByItsOwnExtent)
{
    // 5 pixels at half size into 10: the step between the second and third
    // reduced pixels lies at the picture's pixel 4, so between target pixels 7
    // and 8. Spread over all three pixels it would lie at 6.
    const TPixels picture = Reduced({0, 0, 250}, 5, 2, true);
    TTarget target(10, 1);
    target.Resample(picture);
    for (int x = 0; x <= 4; ++x)
        EXPECT_LE(Blue(target.At(x, 0)), 1) << x;
    EXPECT_LT(Blue(target.At(7, 0)), 125);
    EXPECT_GT(Blue(target.At(8, 0)), 125);
}

namespace {

struct BadInputCase {
    const char* Name;
    TPixels Source;
    int Width;
    int Height;
    size_t Stride;
    bool NullTarget;
};

void PrintTo(const BadInputCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ResampleBadInput : public testing::TestWithParam<BadInputCase> {};

TPixels Grey(int width, int height)
{
    return MakePicture(width, height, [](int, int) { return 0xFF808080u; });
}

TPixels Mismatched()
{
    TPixels picture = Grey(4, 3);
    picture.Argb.pop_back();
    return picture;
}

// Pixels that are not the picture's size at their scale.
TPixels AtScale(int pictureWidth, int pictureHeight, int scale)
{
    TPixels picture = Grey(4, 3);
    picture.PictureWidth = pictureWidth;
    picture.PictureHeight = pictureHeight;
    picture.Scale = scale;
    return picture;
}

} // namespace

TEST_P(ResampleBadInput, IsRefusedWithoutWritingAPixel)
{
    const BadInputCase& c = GetParam();
    std::vector<uint32_t> target(64, 0x12345678u);
    EXPECT_THROW(ResampleOverBlack(c.Source, c.NullTarget ? nullptr : target.data(), c.Width, c.Height, c.Stride),
                 std::invalid_argument);
    for (uint32_t p : target)
        ASSERT_EQ(p, 0x12345678u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ResampleBadInput,
                         testing::Values(BadInputCase{"EmptySource", TPixels{}, 4, 4, 4, false},
                                         BadInputCase{"NoRowsButPixels", TPixels{4, 0, {1, 2, 3, 4}}, 4, 4, 4, false},
                                         BadInputCase{"PixelsShortOfTheSize", Mismatched(), 4, 4, 4, false},
                                         BadInputCase{"NoTargetWidth", Grey(4, 3), 0, 4, 4, false},
                                         BadInputCase{"NegativeTargetHeight", Grey(4, 3), 4, -1, 4, false},
                                         BadInputCase{"NullTarget", Grey(4, 3), 4, 4, 4, true},
                                         BadInputCase{"StrideShorterThanARow", Grey(4, 3), 5, 4, 4, false},
                                         BadInputCase{"PictureWiderThanItsScale", AtScale(9, 6, 2), 4, 4, 4, false},
                                         BadInputCase{"PictureNarrowerThanItsScale", AtScale(6, 6, 2), 4, 4, 4,
                                                      false},
                                         BadInputCase{"NoScale", AtScale(4, 3, 0), 4, 4, 4, false},
                                         BadInputCase{"PictureWidthAlone", AtScale(8, 0, 2), 4, 4, 4, false}),
                         [](const testing::TestParamInfo<BadInputCase>& test) { return test.param.Name; });
