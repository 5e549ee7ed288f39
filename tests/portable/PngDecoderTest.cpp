/*
 * Checks the PNG decoder and the reduction that keeps large pictures small in memory. Test
 * pictures go through EncodePng and back through DecodePng, and are compared with AsStoredInPng
 * or, when reduced, with views resampled from the whole decode. Damaged files are made by changing
 * an encoded PNG, with its checksum renewed where the decoder should get past it. The last tests
 * call ReductionScaleFor and TRowReducer directly, to pin down the choice of scale, the averaging
 * and the accepted order of rows.
 */
#include "TestEncoders.h"
#include "TestPictures.h"
#include "pictures/PictureDecoders.h"
#include "pictures/PngDecoder.h"
#include "pictures/Resample.h"
#include "pictures/RowReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

TPixels Decode(const std::string& png, TFitBox box = {}, uint64_t maxPixels = MaxPicturePixels)
{
    TMemoryBytes bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    return DecodePng(bytes, box, maxPixels);
}

// Why the PNG gives no pixels; a test failure when it gives some.
TPictureDecodeError::TReason FailureOf(const std::string& png, TFitBox box = {})
{
    // Only the decoder's own error is caught; another exception escapes and fails the test by
    // itself.
    try {
        Decode(png, box);
    } catch (const TPictureDecodeError& error) {
        return error.Reason;
    }
    // Recorded before returning, so the test fails even where the caller expects NotDecoded.
    ADD_FAILURE() << "the PNG decoded";
    return TPictureDecodeError::NotDecoded;
}

// A photo with alpha: opaque, half and fully transparent parts.
TPixels Translucent(int width, int height)
{
    TPixels picture = PhotoLike(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = picture.Argb[static_cast<size_t>(y) * width + x];
            // The left quarter is transparent, the second opaque, and the right half runs from 64
            // in the top row to at most 254, so it is never fully opaque.
            const uint32_t alpha = x < width / 4 ? 0 : x < width / 2 ? 255 : 64 + (y * 191) / height;
            pixel = alpha << 24 | (pixel & 0x00FFFFFFu);
        }
    return picture;
}

// Sixteen colours in blocks, the last two transparent and half so.
TPixels Blocks(int width, int height)
{
    return MakePicture(width, height, [](int x, int y) {
        // Blocks are 5 wide and 3 high, and each row of blocks starts 7 colours further on.
        // Sixteen colours are as many as a 4-bit palette can hold.
        const uint32_t index = static_cast<uint32_t>((x / 5 + y / 3 * 7) % 16);
        const uint32_t alpha = index == 15 ? 0 : index == 14 ? 128 : 255;
        return alpha << 24 | (index * 16) << 16 | (255 - index * 13) << 8 | (index * 37 % 256);
    });
}

struct TKind {
    const char* Name;
    TPngOptions Options;
    // Of a view made from the reduction rather than the whole picture. The
    // reduction is at least twice the box, so a view's pixel differs by less
    // than a quarter of the contrast of an edge it straddles: little in a
    // photo, more in a picture of one bit or of flat colours.
    int Tolerance = 3;
};

void PrintTo(const TKind& kind, std::ostream* out)
{
    *out << kind.Name;
}

// The colour types are PNG's own numbers: 0 grey, 2 colour, 3 palette, 4 grey with alpha, 6 colour
// with alpha.
TPngOptions Kind(int colourType, int bitDepth, bool interlaced = false, bool transparency = false)
{
    TPngOptions options;
    options.ColourType = colourType;
    options.BitDepth = bitDepth;
    options.Interlaced = interlaced;
    options.Transparency = transparency;
    return options;
}

// The names become parts of test names, so they have to be unique and made of letters, digits and
// underscores.
const TKind Kinds[] = {
    {"Colour", Kind(2, 8)},
    {"ColourInterlaced", Kind(2, 8, true)},
    {"ColourWithAlpha", Kind(6, 8)},
    {"ColourWithAlphaInterlaced", Kind(6, 8, true)},
    {"Colour16Bit", Kind(2, 16)},
    {"ColourWithAlpha16Bit", Kind(6, 16)},
    {"ColourKeyedTransparent", Kind(2, 8, false, true)},
    {"Grey", Kind(0, 8)},
    {"Grey1Bit", Kind(0, 1), 32},
    {"Grey2BitInterlaced", Kind(0, 2, true), 16},
    {"Grey4Bit", Kind(0, 4)},
    {"Grey16Bit", Kind(0, 16)},
    {"GreyKeyedTransparent", Kind(0, 8, false, true), 8}, // its key grey is found all over the photo
    {"GreyWithAlpha", Kind(4, 8)},
    {"GreyWithAlpha16BitInterlaced", Kind(4, 16, true)},
    {"Palette", Kind(3, 8), 32},
    {"Palette4Bit", Kind(3, 4), 32},
    {"Palette4BitTransparentInterlaced", Kind(3, 4, true, true), 32},
    {"PaletteTransparent", Kind(3, 8, false, true), 32},
};

// A palette picture needs few colours, and a picture with alpha or a transparent key needs
// transparent parts, or those paths would go untested.
TPixels PictureFor(const TPngOptions& options, int width, int height)
{
    if (options.ColourType == 3)
        return Blocks(width, height);
    if (options.ColourType == 4 || options.ColourType == 6 || options.Transparency)
        return Translucent(width, height);
    return PhotoLike(width, height);
}

class PngKinds : public testing::TestWithParam<TKind> {};

// The views as the game makes them, of a picture however it was decoded.
std::vector<uint32_t> View(const TPixels& picture, int width, int height)
{
    std::vector<uint32_t> view(static_cast<size_t>(width) * static_cast<size_t>(height));
    ResampleOverBlack(picture, view.data(), width, height, static_cast<size_t>(width));
    return view;
}

} // namespace

TEST_P(PngKinds, DecodeWholeToTheStoredPixels)
{
    const TPngOptions& options = GetParam().Options;
    // Odd sizes: Adam7's passes end at other places than the rows.
    const TPixels picture = PictureFor(options, 37, 23);
    const TPixels decoded = Decode(EncodePng(picture, options));
    // The comparison is with what the format can keep, not with the source picture: one bit of
    // grey, for instance, cannot give the photo back.
    const TPixels expected = AsStoredInPng(picture, options);
    ASSERT_EQ(decoded.Width, 37);
    ASSERT_EQ(decoded.Height, 23);
    // The default box asks for no reduction.
    EXPECT_EQ(decoded.Scale, 1);
    for (size_t i = 0; i < expected.Argb.size(); ++i)
        ASSERT_EQ(Hex(decoded.Argb[i]), Hex(expected.Argb[i])) << "pixel " << i % 37 << ", " << i / 37;
}

TEST_P(PngKinds, GiveViewsRowByRowAsTheWholeDecodeDoes)
{
    const TPngOptions& options = GetParam().Options;
    const std::string png = EncodePng(PictureFor(options, 301, 203), options);
    const TPixels whole = Decode(png);
    // Twice the box is 120 x 80, and 301 / 120 and 203 / 80 both round down to a scale of 2. The
    // odd last column and row form partial blocks, so the sides round up to 151 and 102.
    const TPixels reduced = Decode(png, {60, 40});
    EXPECT_EQ(reduced.Scale, 2);
    EXPECT_EQ(reduced.Width, 151);
    EXPECT_EQ(reduced.Height, 102);
    // The original sides stay known. Two times 151 would be 302, and a view laid out on that would
    // be shifted slightly against one from the whole picture.
    EXPECT_EQ(FittingWidth(reduced), 301);
    EXPECT_EQ(FittingHeight(reduced), 203);
    // The two views of the default layout's shape, one a little larger than the other.
    for (const auto& [width, height] : {std::pair{57, 38}, std::pair{43, 29}}) {
        const std::vector<uint32_t> fromWhole = View(whole, width, height);
        const std::vector<uint32_t> fromRows = View(reduced, width, height);
        // The tolerance is needed because averaging blocks first and resampling afterwards weighs
        // pixels near an edge a little differently.
        for (size_t i = 0; i < fromWhole.size(); ++i)
            ASSERT_TRUE(Near(fromRows[i], fromWhole[i], GetParam().Tolerance))
                << Hex(fromRows[i]) << " for " << Hex(fromWhole[i]) << " at " << i % width << ", " << i / width;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngKinds, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<TKind>& kind) { return kind.param.Name; });

TEST(PngDecoder, ReducesALargePictureToAtLeastTwiceTheBoxAlongEachSide)
{
    // As a camera's: larger than the box, and not of its shape.
    const std::string png = EncodePng(
        2000, 1000, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x % 256) << 8 | (y % 256); });
    // Halving would leave 1000 columns, fewer than twice the box's 608, so the picture keeps its
    // size.
    EXPECT_EQ(Decode(png, {608, 650}).Scale, 1);
    // 2000 / 600 allows a scale of 3 but 1000 / 400 only 2, and the smaller one holds so that
    // neither side falls below twice the box.
    const TPixels reduced = Decode(png, {300, 200});
    EXPECT_EQ(reduced.Scale, 2);
    EXPECT_EQ(reduced.Width, 1000);
    EXPECT_EQ(reduced.Height, 500);
    // Each reduced pixel is its block's average, rounded.
    EXPECT_EQ(Hex(reduced.Argb[1]), Hex(0xFF000301u));
    // Third pixel of the second row: its block covers x 4 to 5 and y 2 to 3, averages 4.5 and 2.5,
    // rounded up to 5 and 3.
    EXPECT_EQ(Hex(reduced.Argb[1000 + 2]), Hex(0xFF000503u));
}

TEST(PngDecoder, ReadsTheSourceAFewBytesAtATimeAndLetsItsFailureThrough)
{
    const std::string png = EncodePng(PhotoLike(40, 30));
    class TTrickle : public TByteSource {
    public:
        TTrickle(const std::string& bytes, size_t failAt) : Bytes(bytes), FailAt(failAt) {}
        size_t Read(uint8_t* buffer, size_t size) override
        {
            // Comes before the end-of-data case, so with failAt equal to the size a read after the
            // last byte throws instead of returning 0.
            if (Done >= FailAt)
                throw std::runtime_error("The disk went away.");
            // Three bytes at most, so even the 8-byte signature and the 4-byte chunk lengths
            // arrive in pieces and the decoder has to keep asking.
            const size_t count = std::min({size, Bytes.size() - Done, size_t{3}});
            std::copy_n(Bytes.data() + Done, count, buffer);
            Done += count;
            return count;
        }

    private:
        // Held by reference: the string has to outlive the source.
        const std::string& Bytes;
        size_t FailAt;
        size_t Done = 0;
    };
    // Succeeds only if the decoder stops asking once it has the last byte.
    TTrickle whole(png, png.size());
    const TPixels decoded = DecodePng(whole, {});
    const TPixels expected = AsStoredInPng(PhotoLike(40, 30), {});
    EXPECT_EQ(decoded.Argb, expected.Argb);
    TTrickle failing(png, png.size() / 2);
    EXPECT_THROW(DecodePng(failing, {}), std::runtime_error);
}

namespace {

// The PNG with the data of its first chunk of the type changed, its checksum made anew.
std::string WithChunk(std::string png, const std::string& type, const std::function<void(std::string&)>& change)
{
    const size_t at = png.find(type);
    if (at == std::string::npos || at < 4)
        throw std::invalid_argument("No such chunk.");
    // Goes through uint8_t first, since a plain char may be signed and a byte of 0x80 or more
    // would then fill the upper bits with ones.
    const auto byte = [&png](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[i])); };
    const uint32_t length = byte(at - 4) << 24 | byte(at - 3) << 16 | byte(at - 2) << 8 | byte(at - 1);
    std::string data = png.substr(at + 4, length);
    change(data);
    png.replace(at + 4, length, data);
    // PNG's checksum covers the type and the data but not the length, so the second crc32 call
    // continues from the first.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4), reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uInt>(data.size())));
    for (int i = 0; i < 4; ++i)
        png[at + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

void PutBig(std::string& data, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// IHDR begins with the width and the height, each 4 bytes with the highest first. The renewed
// checksum lets the false size reach the decoder's own checks.
std::string ClaimingSize(const std::string& png, uint32_t width, uint32_t height)
{
    return WithChunk(png, "IHDR", [=](std::string& header) {
        PutBig(header, 0, width);
        PutBig(header, 4, height);
    });
}

} // namespace

TEST(PngDecoder, RefusesDamagedCutShortAndLyingFilesClearly)
{
    const std::string png = EncodePng(PhotoLike(64, 48));
    // The first byte of pixel data, just behind the chunk type.
    const size_t data = png.find("IDAT") + 4;
    std::string flipped = png;
    // One bit is changed and the checksum is left as it was, unlike in the cases made by
    // WithChunk.
    flipped[data + 20] = static_cast<char>(flipped[data + 20] ^ 0x40);
    struct TCase {
        const char* Name;
        std::string Bytes;
        TFitBox Box;
        TPictureDecodeError::TReason Reason;
    };
    // Cutting at 20 bytes ends within IHDR, whose data runs from 16 to 28. The claimed sizes
    // separate the two reasons: 64 x 480 is acceptable but its rows run out, giving NotDecoded,
    // while 65536 x 65536 is 2^32 pixels and is refused as TooLarge.
    const TCase cases[] = {
        {"no bytes", "", {}, TPictureDecodeError::NotDecoded},
        {"the signature alone", png.substr(0, 8), {}, TPictureDecodeError::NotDecoded},
        {"cut inside the header", png.substr(0, 20), {}, TPictureDecodeError::NotDecoded},
        {"cut inside the pixels", png.substr(0, data + 100), {}, TPictureDecodeError::NotDecoded},
        {"cut inside the pixels, reduced", png.substr(0, data + 100), {16, 12}, TPictureDecodeError::NotDecoded},
        {"pixel data that fails its checksum", flipped, {}, TPictureDecodeError::NotDecoded},
        {"more rows claimed than there are", ClaimingSize(png, 64, 480), {}, TPictureDecodeError::NotDecoded},
        {"wider rows claimed than there are", ClaimingSize(png, 640, 48), {60, 40}, TPictureDecodeError::NotDecoded},
        {"no width", ClaimingSize(png, 0, 48), {}, TPictureDecodeError::NotDecoded},
        {"rows wider than memory holds", ClaimingSize(png, 0x7FFFFFFF, 1), {608, 650},
         TPictureDecodeError::TooLarge},
        {"more pixels than a process holds", ClaimingSize(png, 65536, 65536), {}, TPictureDecodeError::TooLarge},
        {"a bad colour type", WithChunk(png, "IHDR", [](std::string& h) { h[9] = 5; }), {},
         TPictureDecodeError::NotDecoded},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FailureOf(c.Bytes, c.Box), c.Reason) << c.Name;
    // Huge, but only its first rows are there: decoding reaches them before it fails.
    EXPECT_EQ(FailureOf(ClaimingSize(png, 64, 1 << 30), {608, 650}), TPictureDecodeError::NotDecoded);
}

TEST(PngDecoder, CorrectsByItsGammaUnlessTheColoursAreSrgb)
{
    const TPixels grey = MakePicture(8, 8, [](int, int) { return 0xFF808080u; });
    const auto decodedGrey = [&grey](double gamma, bool srgb) {
        TPngOptions options;
        options.Gamma = gamma;
        options.Srgb = srgb;
        // The lowest byte is blue, which stands for the other channels in a grey picture.
        return Decode(EncodePng(grey, options)).Argb[0] & 0xFF;
    };
    EXPECT_EQ(decodedGrey(0, false), 0x80u);
    EXPECT_EQ(decodedGrey(1 / 2.2, false), 0x80u);
    // Stored linear, shown on a screen of gamma 2.2: 255 * (128 / 255)^(1 / 2.2).
    EXPECT_NEAR(static_cast<double>(decodedGrey(1.0, false)), 186, 1);
    // The same gamma of 1.0 as above, but the sRGB mark takes precedence and the value stays as
    // stored.
    EXPECT_EQ(decodedGrey(1.0, true), 0x80u);
}

TEST(ReductionScale, KeepsTwiceTheBoxsPixelsAndNoMoreThanAllowed)
{
    struct TCase {
        int Width, Height, BoxWidth, BoxHeight;
        uint64_t MaxPixels;
        int Scale;
    };
    // The scale starts as the largest that keeps both sides at twice the box or more, and grows
    // until the pixels fit the limit. For 20000 x 300 the height allows only 1, which is 6 million
    // pixels; against 1 << 20, scale 2 gives 10000 x 150 = 1.5 million, still too many, and 3
    // gives 6667 x 100. The limit thus outranks the box: 1000 x 1000 goes down to 10 x 10, below
    // twice its box. Without a box nothing may be reduced, and 0 means that the picture is
    // refused.
    const TCase cases[] = {
        {4000, 3000, 608, 650, MaxReducedPixels, 3},  // 1334 x 1000: 2000 x 1500 would be too many
        {8000, 6000, 608, 650, MaxReducedPixels, 5},  // 1600 x 1200
        {2400, 2600, 608, 650, MaxReducedPixels, 2},  // twice the box's 650 rows
        {4000, 3000, 0, 0, MaxPicturePixels, 1},      // the picture's own size
        {600, 400, 608, 650, MaxReducedPixels, 1},    // smaller than the box
        {20000, 300, 608, 650, MaxPicturePixels, 1},  // all its rows, as few as they are
        {20000, 300, 608, 650, 1 << 20, 3},           // ... unless they make too many pixels
        {1000, 1000, 10, 10, 100, 100},
        {1 << 30, 1 << 30, 10, 10, 100, 0},           // no scale makes it fit
        {4000, 3000, 0, 0, 1000, 0},                  // too large at its own size
        {0, 3000, 608, 650, 1000, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReductionScaleFor(c.Width, c.Height, c.BoxWidth, c.BoxHeight, c.MaxPixels), c.Scale)
            << c.Width << " x " << c.Height << " into " << c.BoxWidth << " x " << c.BoxHeight;
}

namespace {

// The picture's rows as RGBA bytes.
std::vector<uint8_t> RgbaRow(const TPixels& picture, int y)
{
    std::vector<uint8_t> row;
    for (int x = 0; x < picture.Width; ++x) {
        const uint32_t p = picture.Argb[static_cast<size_t>(y) * picture.Width + x];
        // Red, green, blue, alpha, in the order that TRowLayout::Rgba expects, taken from a pixel
        // that keeps alpha in its top byte.
        row.insert(row.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                               static_cast<uint8_t>(p >> 24)});
    }
    return row;
}

} // namespace

TEST(RowReducer, GivesTheSameReductionForRowsInEitherOrderOrByParts)
{
    const TPixels picture = Translucent(53, 31);
    TRowReducer down(53, 31, 4, TRowLayout::Rgba, false);
    TRowReducer up(53, 31, 4, TRowLayout::Rgba, false);
    // The last argument is true only here, where rows arrive in parts: each block stays unfinished
    // until the second pass, so its sums have to be kept for the whole picture.
    TRowReducer parts(53, 31, 4, TRowLayout::Rgba, true);
    for (int y = 0; y < 31; ++y) {
        // The row is a temporary that lives until the end of this statement, so the reducer has to
        // take in its pixels during the call.
        down.AddRow(y, RgbaRow(picture, y).data());
        up.AddRow(30 - y, RgbaRow(picture, 30 - y).data());
    }
    // Odd columns first, from the last row up; then the even ones.
    for (int y = 30; y >= 0; --y)
        parts.AddPixels(y, 1, 2, RgbaRow(picture, y).data());
    for (int y = 0; y < 31; ++y)
        parts.AddPixels(y, 0, 2, RgbaRow(picture, y).data());
    const TPixels reduced = down.Finish();
    // 53 / 4 leaves one column over and 31 / 4 three rows, and each remainder makes a partial
    // block: 14 x 8.
    EXPECT_EQ(reduced.Width, 14);
    EXPECT_EQ(reduced.Height, 8);
    EXPECT_EQ(up.Finish().Argb, reduced.Argb);
    EXPECT_EQ(parts.Finish().Argb, reduced.Argb);
}

TEST(RowReducer, AveragesBlocksWithoutTheColourOfTransparentPixels)
{
    // Transparent red beside half-transparent green, and a partial block at the edge.
    const TPixels picture = MakePicture(3, 2, [](int x, int) { return x == 0 ? 0x00FF0000u : 0x8000FF00u; });
    TRowReducer reducer(3, 2, 2, TRowLayout::Rgba, false);
    for (int y = 0; y < 2; ++y)
        reducer.AddRow(y, RgbaRow(picture, y).data());
    const TPixels reduced = reducer.Finish();
    ASSERT_EQ(reduced.Argb.size(), 2u);
    // Alpha is the plain average, (0 + 128 + 0 + 128) / 4 = 64 = 0x40. Colour is weighted by
    // alpha, so the transparent red adds nothing and green stays at FF; an unweighted average
    // would give a dark yellow edge.
    EXPECT_EQ(Hex(reduced.Argb[0]), Hex(0x4000FF00u));
    // The partial block has one column of two pixels and is divided by those two, not by four, so
    // its alpha stays 0x80.
    EXPECT_EQ(Hex(reduced.Argb[1]), Hex(0x8000FF00u));
}

TEST(RowReducer, RefusesSizesAndRowsOutOfRange)
{
    EXPECT_THROW(TRowReducer(0, 5, 1, TRowLayout::Rgb, false), std::invalid_argument);
    EXPECT_THROW(TRowReducer(5, 5, 0, TRowLayout::Rgb, false), std::invalid_argument);
    EXPECT_THROW(TRowReducer(5, 5, MaxPixelScale + 1, TRowLayout::Rgb, false), std::invalid_argument);
    TRowReducer reducer(5, 5, 2, TRowLayout::Rgb, false);
    // Five pixels of three bytes, a full row, so that only the row number is wrong in the calls
    // below.
    const std::vector<uint8_t> row(15);
    EXPECT_THROW(reducer.AddRow(5, row.data()), std::invalid_argument);
    EXPECT_THROW(reducer.AddRow(-1, row.data()), std::invalid_argument);
    // Row 0 is in range, but this reducer was made with false and does not take rows in parts.
    EXPECT_THROW(reducer.AddPixels(0, 0, 2, row.data()), std::invalid_argument);
}
