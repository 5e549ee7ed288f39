// The program's own decoders: JPEG (libjpeg-turbo, at a reduced scale where
// the views need fewer pixels, turned upright by its orientation tag) and
// WebP (libwebp), on files their libraries' encoders made.
#include "TestEncoders.h"
#include "TestPictures.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PictureDecoders.h"
#include "pictures/PictureFitting.h"
#include "pictures/PictureOrientation.h"
#include "pictures/WebpDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

uint32_t At(const TPixels& picture, int x, int y)
{
    return picture.Argb[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) + static_cast<size_t>(x)];
}

// The middle of each quadrant, and the mark when there is one, in colour within the tolerance.
void ExpectQuadrants(const TPixels& picture, int tolerance, bool marked = false)
{
    ASSERT_EQ(picture.Argb.size(), static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    const int w = picture.Width;
    const int h = picture.Height;
    struct Spot {
        int X;
        int Y;
        uint32_t Colour;
    };
    const Spot spots[] = {{w / 4, h / 4, OpaqueRed},
                          {w * 3 / 4, h / 4, OpaqueGreen},
                          {w / 4, h * 3 / 4, OpaqueWhite},
                          {w * 3 / 4, h * 3 / 4, OpaqueBlue},
                          {w / 16, h / 16, marked ? OpaqueBlack : OpaqueRed},
                          {w - 1 - w / 16, h / 16, OpaqueGreen},
                          {w / 16, h - 1 - h / 16, OpaqueWhite}};
    for (const Spot& spot : spots)
        EXPECT_TRUE(Near(At(picture, spot.X, spot.Y), spot.Colour, tolerance))
            << "(" << spot.X << ", " << spot.Y << ") of " << w << " x " << h << " is " << Hex(At(picture, spot.X, spot.Y))
            << ", expected " << Hex(spot.Colour);
}

TPixels Decode(const std::string& bytes, TFitBox box = {})
{
    return DecodePictureData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), box);
}

TPictureDecodeError::TReason FailureOf(const std::string& bytes, TFitBox box = {})
{
    try {
        Decode(bytes, box);
    } catch (const TPictureDecodeError& error) {
        return error.Reason;
    }
    ADD_FAILURE() << "decoded";
    return TPictureDecodeError::NotDecoded;
}

TPictureFormat FormatOf(const std::string& bytes)
{
    return PictureFormatOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

TEST(PictureFormat, IsToldByTheFirstBytes)
{
    EXPECT_EQ(FormatOf(EncodeJpeg(Quadrants(16, 16))), TPictureFormat::Jpeg);
    EXPECT_EQ(FormatOf(EncodeWebp(Quadrants(16, 16), true)), TPictureFormat::Webp);
    EXPECT_EQ(FormatOf(std::string("\x89PNG\r\n\x1a\n", 8)), TPictureFormat::Png);
    EXPECT_EQ(FormatOf(std::string("\x89PNG\r\n\x1a", 7)), TPictureFormat::Other);
    EXPECT_EQ(FormatOf("GIF89a\x10\0\x10\0"), TPictureFormat::Other);
    EXPECT_EQ(FormatOf("RIFF\x10\0\0\0WAVEfmt "), TPictureFormat::Other);
    EXPECT_EQ(FormatOf(std::string("\xFF\xD8", 2)), TPictureFormat::Other);
    EXPECT_EQ(FormatOf(""), TPictureFormat::Other);
    EXPECT_EQ(PictureFormatOf(nullptr, 10), TPictureFormat::Other);
}

TEST(JpegScale, IsTheSmallestThatStillFillsTheFittedPicture)
{
    // 12 MP into the default puzzle area: fitted as 608 x 456, 1000 x 750 at a quarter.
    EXPECT_EQ(JpegScaleFor(4000, 3000, 1, {608, 650}), 4);
    // 48 MP: an eighth is 1000 x 750.
    EXPECT_EQ(JpegScaleFor(8000, 6000, 1, {608, 650}), 8);
    EXPECT_EQ(JpegScaleFor(8000, 6000, 1, {1001, 751}), 4);
    // Exactly enough at a half.
    EXPECT_EQ(JpegScaleFor(1216, 912, 1, {608, 650}), 2);
    EXPECT_EQ(JpegScaleFor(1213, 911, 1, {608, 650}), 1);
    // A picture smaller than the box is enlarged from its own size.
    EXPECT_EQ(JpegScaleFor(300, 200, 1, {608, 650}), 1);
    // A tall picture fits by its height.
    EXPECT_EQ(JpegScaleFor(3000, 4000, 1, {608, 650}), 4);
    EXPECT_EQ(JpegScaleFor(3000, 4000, 1, {608, 490}), 8);
    // No box, or none to speak of: the whole picture.
    EXPECT_EQ(JpegScaleFor(4000, 3000, 1, {}), 1);
    EXPECT_EQ(JpegScaleFor(4000, 3000, 1, {0, 650}), 1);
}

TEST(JpegScale, GoesByThePictureTurnedUpright)
{
    // Stored 4000 x 3000, shown 3000 x 4000: fitted into 608 x 490 as 367 x 490.
    EXPECT_EQ(JpegScaleFor(4000, 3000, 1, {1200, 490}), 4);
    EXPECT_EQ(JpegScaleFor(4000, 3000, 6, {1200, 490}), 8);
    EXPECT_EQ(JpegScaleFor(4000, 3000, 8, {1200, 490}), 8);
    EXPECT_EQ(JpegScaleFor(4000, 3000, 3, {1200, 490}), 4);
}

TEST(JpegDecoder, DecodesTheWholePictureWithoutABox)
{
    const TPixels picture = Decode(EncodeJpeg(Quadrants(64, 48)));
    EXPECT_EQ(picture.Width, 64);
    EXPECT_EQ(picture.Height, 48);
    EXPECT_EQ(FittingWidth(picture), 64);
    EXPECT_EQ(FittingHeight(picture), 48);
    ExpectQuadrants(picture, 24);
    for (const uint32_t pixel : picture.Argb)
        ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST(JpegDecoder, DecodesAtTheScaleTheBoxNeedsAndKeepsThePictureSize)
{
    const std::string jpeg = EncodeJpeg(Quadrants(803, 602));
    struct Case {
        TFitBox Box;
        int Width;
        int Height;
    };
    // 803 x 602 at an eighth is 101 x 76 (rounded up), at a quarter 201 x 151, at a half 402 x 301.
    for (const Case& c : {Case{{100, 80}, 101, 76}, Case{{150, 400}, 201, 151}, Case{{400, 300}, 402, 301},
                          Case{{500, 500}, 803, 602}}) {
        const TPixels picture = Decode(jpeg, c.Box);
        EXPECT_EQ(picture.Width, c.Width) << c.Box.Width << " x " << c.Box.Height;
        EXPECT_EQ(picture.Height, c.Height) << c.Box.Width << " x " << c.Box.Height;
        EXPECT_EQ(FittingWidth(picture), 803);
        EXPECT_EQ(FittingHeight(picture), 602);
        ExpectQuadrants(picture, 24);
    }
}

namespace {

struct KindCase {
    const char* Name;
    TJpegOptions Options;
    int Tolerance;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.Name;
}

class JpegKind : public testing::TestWithParam<KindCase> {};

TJpegOptions With(void (*change)(TJpegOptions&))
{
    TJpegOptions options;
    change(options);
    return options;
}

} // namespace

TEST_P(JpegKind, DecodesWholeAndAtEveryScale)
{
    const KindCase& c = GetParam();
    TPixels upright = Quadrants(320, 240);
    if (c.Options.Grey)
        upright = MakePicture(320, 240, [](int x, int y) { return (x < 160) == (y < 120) ? OpaqueWhite : OpaqueBlack; });
    const std::string jpeg = EncodeJpeg(upright, c.Options);
    for (const int scale : JpegScales) {
        const TPixels picture = Decode(jpeg, {320 / scale, 240 / scale});
        ASSERT_EQ(picture.Width, 320 / scale) << "at 1/" << scale;
        ASSERT_EQ(picture.Height, 240 / scale) << "at 1/" << scale;
        if (c.Options.Grey) {
            EXPECT_TRUE(Near(At(picture, picture.Width / 4, picture.Height / 4), OpaqueWhite, c.Tolerance)) << scale;
            EXPECT_TRUE(Near(At(picture, picture.Width * 3 / 4, picture.Height / 4), OpaqueBlack, c.Tolerance)) << scale;
        } else {
            ExpectQuadrants(picture, c.Tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegKind,
    testing::Values(KindCase{"Baseline", {}, 24}, KindCase{"FullChroma", With([](TJpegOptions& o) { o.FullChroma = true; }), 24},
                    KindCase{"Progressive", With([](TJpegOptions& o) { o.Progressive = true; }), 24},
                    KindCase{"Arithmetic", With([](TJpegOptions& o) { o.Arithmetic = true; }), 24},
                    KindCase{"RestartMarkers", With([](TJpegOptions& o) { o.RestartRows = 1; }), 24},
                    KindCase{"Grey", With([](TJpegOptions& o) { o.Grey = true; }), 8},
                    KindCase{"AdobeCmyk", With([](TJpegOptions& o) { o.Cmyk = true; }), 24}),
    [](const testing::TestParamInfo<KindCase>& test) { return test.param.Name; });

namespace {

class JpegOrientation : public testing::TestWithParam<int> {};

} // namespace

// A camera stored the marked picture as held; it comes back upright with the mark top left.
TEST_P(JpegOrientation, IsTurnedUpright)
{
    const int orientation = GetParam();
    const TPixels upright = Quadrants(160, 96, true);
    for (const bool bigEndian : {false, true}) {
        TJpegOptions options;
        options.Orientation = orientation;
        options.BigEndianExif = bigEndian;
        options.FullChroma = true;
        const std::string jpeg = EncodeJpeg(StoredAs(upright, orientation), options);
        const TPixels whole = Decode(jpeg);
        EXPECT_EQ(whole.Width, 160);
        EXPECT_EQ(whole.Height, 96);
        ExpectQuadrants(whole, 24, true);
        // At a quarter, sized by the upright picture.
        const TPixels quarter = Decode(jpeg, {40, 24});
        EXPECT_EQ(quarter.Width, 40);
        EXPECT_EQ(quarter.Height, 24);
        EXPECT_EQ(FittingWidth(quarter), 160);
        EXPECT_EQ(FittingHeight(quarter), 96);
        ExpectQuadrants(quarter, 32, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, JpegOrientation, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& test) { return "Tag" + std::to_string(test.param); });

TEST(JpegOrientation, IsIgnoredWhenOutOfRange)
{
    for (const int tag : {0, 9, 300}) {
        TJpegOptions options;
        options.Orientation = tag;
        // 0 writes no Exif at all; the others write a tag no camera writes.
        const TPixels picture = Decode(EncodeJpeg(Quadrants(64, 48, true), options));
        EXPECT_EQ(picture.Width, 64) << tag;
        ExpectQuadrants(picture, 24, true);
    }
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder)
{
    for (int tag = 1; tag <= 8; ++tag)
        for (const bool bigEndian : {false, true}) {
            const std::string exif = ExifWithOrientation(tag, bigEndian);
            EXPECT_EQ(ExifOrientation(reinterpret_cast<const uint8_t*>(exif.data()), exif.size()), tag);
        }
}

TEST(ExifOrientation, IsUprightForDamagedOrCutShortData)
{
    const std::string good = ExifWithOrientation(6, false);
    auto orientationOf = [](const std::string& exif) {
        return ExifOrientation(reinterpret_cast<const uint8_t*>(exif.data()), exif.size());
    };
    // Every cut short of the tag's value.
    for (size_t length = 0; length + 4 < good.size() - 6; ++length)
        EXPECT_EQ(orientationOf(good.substr(0, length)), 1) << length;
    std::string wrongOrder = good;
    wrongOrder[6] = 'X';
    EXPECT_EQ(orientationOf(wrongOrder), 1);
    std::string wrongMagic = good;
    wrongMagic[8] = 41;
    EXPECT_EQ(orientationOf(wrongMagic), 1);
    std::string farDirectory = good;
    farDirectory[10] = '\xF0';
    EXPECT_EQ(orientationOf(farDirectory), 1);
    std::string manyEntries = good;
    manyEntries[14] = '\xFF';
    manyEntries[15] = '\xFF';
    EXPECT_EQ(orientationOf(manyEntries), 6); // the tag is found before the entries run out
    std::string longType = good;
    longType[14 + 12 + 2] = 4; // LONG rather than SHORT
    EXPECT_EQ(orientationOf(longType), 1);
    std::string twoValues = good;
    twoValues[14 + 12 + 4] = 2;
    EXPECT_EQ(orientationOf(twoValues), 1);
    EXPECT_EQ(orientationOf(std::string("Exif\0\0", 6)), 1);
    EXPECT_EQ(ExifOrientation(nullptr, 100), 1);
    EXPECT_EQ(orientationOf(std::string("XMP\0\0\0", 6) + good.substr(6)), 1);
}

TEST(TurnUpright, SwapsTheSidesOfAQuarterTurnAndItsPictureSize)
{
    TPixels picture = MakePicture(3, 2, [](int x, int y) { return static_cast<uint32_t>(y * 3 + x); });
    picture.PictureWidth = 30;
    picture.PictureHeight = 20;
    TurnUpright(picture, 6);
    EXPECT_EQ(picture.Width, 2);
    EXPECT_EQ(picture.Height, 3);
    EXPECT_EQ(picture.PictureWidth, 20);
    EXPECT_EQ(picture.PictureHeight, 30);
    // Stored rows 0 1 2 / 3 4 5 turned a quarter clockwise.
    EXPECT_EQ(picture.Argb, (std::vector<uint32_t>{3, 0, 4, 1, 5, 2}));
    TurnUpright(picture, 8);
    EXPECT_EQ(picture.Argb, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    TurnUpright(picture, 0);
    TurnUpright(picture, 9);
    EXPECT_EQ(picture.Argb, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

namespace {

struct BrokenCase {
    const char* Name;
    std::string Bytes;
    TPictureDecodeError::TReason Reason;
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.Name;
}

class BrokenJpeg : public testing::TestWithParam<BrokenCase> {};

std::string GoodJpeg()
{
    return EncodeJpeg(MakePicture(256, 192, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
               static_cast<uint32_t>((x * y) & 0xFF);
    }));
}

std::string GoodProgressiveJpeg()
{
    TJpegOptions options;
    options.Progressive = true;
    return EncodeJpeg(Quadrants(256, 192), options);
}

} // namespace

TEST_P(BrokenJpeg, IsRefusedWithAReason)
{
    const BrokenCase& c = GetParam();
    ASSERT_FALSE(c.Bytes.empty());
    EXPECT_EQ(FailureOf(c.Bytes), c.Reason);
    EXPECT_EQ(FailureOf(c.Bytes, {100, 100}), c.Reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenJpeg,
    testing::Values(BrokenCase{"OnlyTheStart", std::string("\xFF\xD8\xFF", 3), TPictureDecodeError::NotDecoded},
                    BrokenCase{"CutInTheHeader", GoodJpeg().substr(0, 100), TPictureDecodeError::NotDecoded},
                    BrokenCase{"CutInTheData", GoodJpeg().substr(0, GoodJpeg().size() / 2),
                               TPictureDecodeError::NotDecoded},
                    BrokenCase{"CutBeforeTheEnd", GoodJpeg().substr(0, GoodJpeg().size() - 40),
                               TPictureDecodeError::NotDecoded},
                    BrokenCase{"ProgressiveCut", GoodProgressiveJpeg().substr(0, GoodProgressiveJpeg().size() / 2),
                               TPictureDecodeError::NotDecoded},
                    BrokenCase{"ScrambledData", JpegWithDamagedData(GoodJpeg()), TPictureDecodeError::NotDecoded},
                    BrokenCase{"GarbageAfterTheStart", std::string("\xFF\xD8\xFF", 3) + std::string(300, '\x55'),
                               TPictureDecodeError::NotDecoded},
                    BrokenCase{"NoWidth", JpegClaimingSize(GoodJpeg(), 0, 192), TPictureDecodeError::NotDecoded},
                    BrokenCase{"HugeProgressive", JpegClaimingSize(GoodProgressiveJpeg(), 60000, 50000),
                               TPictureDecodeError::TooLarge}),
    [](const testing::TestParamInfo<BrokenCase>& test) { return test.param.Name; });

TEST(JpegDecoder, RefusesAHugePictureWithoutItsData)
{
    const std::string huge = JpegClaimingSize(GoodJpeg(), 65500, 65500);
    // Decoded whole it would be 16 GB of pixels: refused before anything is made.
    EXPECT_EQ(FailureOf(huge), TPictureDecodeError::TooLarge);
    // An eighth of it fits, but the data for it is not there.
    EXPECT_EQ(FailureOf(huge, {100, 100}), TPictureDecodeError::NotDecoded);
}

TEST(PictureDecoders, RefuseMorePixelsThanAllowed)
{
    const std::string jpeg = EncodeJpeg(Quadrants(640, 480));
    const auto* bytes = reinterpret_cast<const uint8_t*>(jpeg.data());
    try {
        DecodePictureData(bytes, jpeg.size(), {}, 640 * 480 - 1);
        ADD_FAILURE() << "decoded";
    } catch (const TPictureDecodeError& error) {
        EXPECT_EQ(error.Reason, TPictureDecodeError::TooLarge);
    }
    // An eighth of it is few enough.
    EXPECT_EQ(DecodePictureData(bytes, jpeg.size(), {80, 60}, 80 * 60).Width, 80);
    const std::string webp = EncodeWebp(Quadrants(64, 48), true);
    try {
        DecodePictureData(reinterpret_cast<const uint8_t*>(webp.data()), webp.size(), {}, 64 * 48 - 1);
        ADD_FAILURE() << "decoded";
    } catch (const TPictureDecodeError& error) {
        EXPECT_EQ(error.Reason, TPictureDecodeError::TooLarge);
    }
}

TEST(JpegDecoder, RefusesNoData)
{
    EXPECT_THROW(DecodeJpeg(nullptr, 0, {}), TPictureDecodeError);
    const std::string jpeg = GoodJpeg();
    EXPECT_THROW(DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), 0, {}), TPictureDecodeError);
}

namespace {

// The picture fitted into the box as a view shows it: resampled over black.
std::vector<uint32_t> View(const TPixels& picture, TFitBox box, int& width, int& height)
{
    FitPictureSize(FittingWidth(picture), FittingHeight(picture), box.Width, box.Height, true, width, height);
    std::vector<uint32_t> view(static_cast<size_t>(width) * static_cast<size_t>(height));
    ResampleOverBlack(picture, view.data(), width, height, static_cast<size_t>(width));
    return view;
}

struct TDifference {
    int Largest = 0;
    double Mean = 0;
};

TDifference Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    TDifference difference;
    long long sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            difference.Largest = std::max(difference.Largest, d);
            sum += d;
        }
    difference.Mean = static_cast<double>(sum) / (3.0 * static_cast<double>(a.size()));
    return difference;
}

struct ReducedCase {
    const char* Name;
    int Width;
    int Height;
    TFitBox Box;
    int Scale;
};

void PrintTo(const ReducedCase& c, std::ostream* out)
{
    *out << c.Name << ": " << c.Width << " x " << c.Height << " into " << c.Box.Width << " x " << c.Box.Height;
}

class ReducedJpeg : public testing::TestWithParam<ReducedCase> {};

} // namespace

// The views of a JPEG decoded at a reduced scale are those of the whole
// decode resampled alike, within a little of rounding and of the DCT's own filter.
TEST_P(ReducedJpeg, ViewMatchesTheWholeDecodeResampled)
{
    const ReducedCase& c = GetParam();
    const std::string jpeg = EncodeJpeg(PhotoLike(c.Width, c.Height));
    const TPixels reduced = Decode(jpeg, c.Box);
    ASSERT_EQ(reduced.Width, (c.Width + c.Scale - 1) / c.Scale);
    const TPixels whole = Decode(jpeg);
    ASSERT_EQ(whole.Width, c.Width);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> fromReduced = View(reduced, c.Box, width, height);
    int wholeWidth = 0;
    int wholeHeight = 0;
    const std::vector<uint32_t> fromWhole = View(whole, c.Box, wholeWidth, wholeHeight);
    ASSERT_EQ(width, wholeWidth);
    ASSERT_EQ(height, wholeHeight);
    const TDifference difference = Difference(fromReduced, fromWhole);
    EXPECT_LE(difference.Largest, 16) << "mean " << difference.Mean;
    EXPECT_LE(difference.Mean, 2.0) << "largest " << difference.Largest;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReducedJpeg,
                         testing::Values(ReducedCase{"Half", 1200, 900, {600, 500}, 2},
                                         ReducedCase{"Quarter", 1600, 1200, {400, 300}, 4},
                                         ReducedCase{"QuarterNotAMultiple", 1603, 1201, {399, 320}, 4},
                                         ReducedCase{"Eighth", 2400, 1800, {300, 300}, 8},
                                         ReducedCase{"EighthNotAMultiple", 2405, 1803, {300, 300}, 8}),
                         [](const testing::TestParamInfo<ReducedCase>& test) { return test.param.Name; });

// One-pixel stripes shrunk point by point would come out all black or all
// white; decoded at a quarter and resampled they are an even grey, as shrunk whole.
TEST(ReducedJpeg, ShowsFineStripesAsEvenGrey)
{
    for (const bool rows : {false, true}) {
        const TPixels stripes = MakePicture(1600, 1200, [=](int x, int y) { return (rows ? y : x) % 2 ? OpaqueWhite : OpaqueBlack; });
        TJpegOptions options;
        options.Quality = 100;
        options.FullChroma = true;
        const std::string jpeg = EncodeJpeg(stripes, options);
        const TFitBox box{380, 300};
        const TPixels reduced = Decode(jpeg, box);
        ASSERT_EQ(reduced.Width, 400);
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> view = View(reduced, box, width, height);
        ASSERT_EQ(width, 380);
        ASSERT_EQ(height, 285);
        int low = 255;
        int high = 0;
        for (const uint32_t pixel : view)
            for (int shift = 0; shift < 24; shift += 8) {
                low = std::min(low, static_cast<int>((pixel >> shift) & 0xFF));
                high = std::max(high, static_cast<int>((pixel >> shift) & 0xFF));
            }
        EXPECT_GE(low, 112) << (rows ? "rows" : "columns");
        EXPECT_LE(high, 143) << (rows ? "rows" : "columns");
    }
}

TEST(WebpDecoder, DecodesALosslessPictureExactlyWithItsStraightAlpha)
{
    const TPixels original = MakePicture(37, 23, [](int x, int y) {
        const auto alpha = static_cast<uint32_t>(x < 5 ? 0x00 : x < 10 ? 0x80 : 0xFF);
        return (alpha << 24) | static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 11) & 0xFF) << 8 |
               static_cast<uint32_t>((x + y) & 0xFF);
    });
    const TPixels picture = Decode(EncodeWebp(original, true));
    EXPECT_EQ(picture.Width, 37);
    EXPECT_EQ(picture.Height, 23);
    EXPECT_EQ(FittingWidth(picture), 37);
    for (size_t i = 0; i < original.Argb.size(); ++i) {
        // Where there is no alpha there is no colour to keep.
        if (original.Argb[i] >> 24)
            ASSERT_EQ(picture.Argb[i], original.Argb[i]) << i;
        else
            ASSERT_EQ(picture.Argb[i] >> 24, 0u) << i;
    }
}

TEST(WebpDecoder, DecodesALossyPicture)
{
    const TPixels picture = Decode(EncodeWebp(Quadrants(64, 48), false));
    EXPECT_EQ(picture.Width, 64);
    EXPECT_EQ(picture.Height, 48);
    ExpectQuadrants(picture, 24);
}

namespace {

std::string GoodWebp()
{
    return EncodeWebp(MakePicture(96, 64, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>((x * 9) & 0xFF) << 16 | static_cast<uint32_t>((y * 13) & 0xFF);
    }), false);
}

// The chunk of a RIFF file with this four-letter code, or npos.
size_t ChunkAt(const std::string& webp, const char* code)
{
    return webp.find(code, 12);
}

// An extended file whose header says it is an animation.
std::string Animation()
{
    std::string vp8x("VP8X\x0A\0\0\0", 8);
    vp8x += '\x02'; // the animation flag
    vp8x += std::string(3, '\0');
    vp8x += std::string("\x0F\0\0\x0F\0\0", 6); // 16 x 16
    std::string anim("ANIM\x06\0\0\0\0\0\0\0\0\0", 14);
    const std::string body = "WEBP" + vp8x + anim;
    const uint32_t size = static_cast<uint32_t>(body.size());
    std::string riff = "RIFF";
    for (int i = 0; i < 4; ++i)
        riff += static_cast<char>(size >> (8 * i));
    return riff + body;
}

} // namespace

TEST(WebpDecoder, RefusesDamagedCutShortHugeAndAnimatedFiles)
{
    const std::string good = GoodWebp();
    ASSERT_EQ(Decode(good).Width, 96);
    EXPECT_EQ(FailureOf(good.substr(0, 12)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(good.substr(0, 40)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(good.substr(0, good.size() / 2)), TPictureDecodeError::NotDecoded);
    std::string noFrame = good;
    noFrame[ChunkAt(good, "VP8 ") + 11] = 0; // the frame's start code
    EXPECT_EQ(FailureOf(noFrame), TPictureDecodeError::NotDecoded);
    // 16384 x 16384 is 268 million pixels, more than a 32-bit process can hold.
    const std::string huge = WebpClaimingSize(16384, 16384);
    EXPECT_EQ(FailureOf(huge), TPictureDecodeError::TooLarge);
    EXPECT_EQ(FailureOf(WebpClaimingSize(16384, 4000)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(Animation()), TPictureDecodeError::NotDecoded);
    EXPECT_THROW(DecodeWebp(nullptr, 0), TPictureDecodeError);
}

TEST(PictureDecoders, RefuseOtherFormats)
{
    EXPECT_EQ(FailureOf(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0')),
              TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(""), TPictureDecodeError::NotDecoded);
}
