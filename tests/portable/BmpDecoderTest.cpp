#include "TestEncoders.h"
#include "TestPictures.h"
#include "pictures/BmpDecoder.h"
#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

TPixels Decode(const std::string& bmp, TFitBox box = {})
{
    TMemoryBytes bytes(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
    return DecodeBmp(bytes, box);
}

TPictureDecodeError::TReason FailureOf(const std::string& bmp, TFitBox box = {})
{
    try {
        Decode(bmp, box);
    } catch (const TPictureDecodeError& error) {
        return error.Reason;
    }
    ADD_FAILURE() << "the BMP decoded";
    return TPictureDecodeError::NotDecoded;
}

struct TBmpKind {
    const char* Name;
    TBmpOptions Options;
};

void PrintTo(const TBmpKind& kind, std::ostream* out)
{
    *out << kind.Name;
}

TBmpOptions Bmp(int bits, bool fields = false, bool topDown = false, int headerBytes = 40)
{
    return TBmpOptions{bits, fields, topDown, headerBytes};
}

const TBmpKind Kinds[] = {
    {"Colour24", Bmp(24)},
    {"Colour24TopDown", Bmp(24, false, true)},
    {"Colour32WhoseFourthByteIsNoAlpha", Bmp(32)},
    {"Colour32InFields", Bmp(32, true)},
    {"Colour16", Bmp(16)},
    {"Colour16InFields565", Bmp(16, true, true)},
    {"Palette8", Bmp(8)},
    {"Palette4", Bmp(4)},
    {"Palette1", Bmp(1)},
    {"Os2Colour24", Bmp(24, false, false, 12)},
    {"Os2Palette8", Bmp(8, false, false, 12)},
    {"Version5Header", Bmp(24, false, false, 124)},
};

TPixels PictureFor(const TBmpOptions& options, int width, int height)
{
    if (options.Bits > 8)
        return PhotoLike(width, height); // its alpha is varied: a 32-bit BMP's fourth byte is not
    const uint32_t colours = 1u << options.Bits;
    return MakePicture(width, height, [colours](int x, int y) {
        const uint32_t index = static_cast<uint32_t>((x / 3 + y / 2) % colours);
        return 0xFF000000u | (index * 73 % 256) << 16 | (index * 151 % 256) << 8 | (index * 29 % 256);
    });
}

class BmpKinds : public testing::TestWithParam<TBmpKind> {};

std::vector<uint32_t> View(const TPixels& picture, int width, int height)
{
    std::vector<uint32_t> view(static_cast<size_t>(width) * static_cast<size_t>(height));
    ResampleOverBlack(picture, view.data(), width, height, static_cast<size_t>(width));
    return view;
}

} // namespace

TEST_P(BmpKinds, DecodeWholeToTheStoredPixelsAndRowByRowToTheSameViews)
{
    const TBmpOptions& options = GetParam().Options;
    TPixels picture = PictureFor(options, 41, 27);
    for (uint32_t& pixel : picture.Argb)
        pixel = (pixel & 0x00FFFFFFu) | (pixel * 7 % 256) << 24;
    const std::string bmp = EncodeBmp(picture, options);
    EXPECT_EQ(PictureFormatOf(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()), TPictureFormat::Bmp);
    const TPixels whole = Decode(bmp);
    EXPECT_EQ(whole.Argb, AsStoredInBmp(picture, options).Argb);

    const std::string large = EncodeBmp(PictureFor(options, 301, 203), options);
    const TPixels reduced = Decode(large, {60, 40});
    EXPECT_EQ(reduced.Scale, 2);
    const std::vector<uint32_t> fromWhole = View(Decode(large), 57, 38);
    const std::vector<uint32_t> fromRows = View(reduced, 57, 38);
    // Flat colours in stripes of three: their edges fall inside the reduction's blocks.
    const int tolerance = options.Bits <= 8 ? 64 : 3;
    for (size_t i = 0; i < fromWhole.size(); ++i)
        ASSERT_TRUE(Near(fromRows[i], fromWhole[i], tolerance)) << Hex(fromRows[i]) << " for " << Hex(fromWhole[i]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BmpKinds, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<TBmpKind>& kind) { return kind.param.Name; });

TEST(BmpDecoder, LeavesToGdiplusTheKindsItDoesNotRead)
{
    std::string rle = EncodeBmp(PictureFor(Bmp(8), 16, 16), Bmp(8));
    rle[30] = 1; // run-length coded
    std::string alpha = EncodeBmp(PhotoLike(16, 16), Bmp(32, true, false, 124));
    alpha[14 + 52] = '\xFF'; // an alpha mask
    std::string planes = EncodeBmp(PhotoLike(16, 16));
    planes[26] = 2;
    for (const std::string& other : {rle, alpha, planes, std::string("BM")}) {
        EXPECT_FALSE(IsPlainBmp(reinterpret_cast<const uint8_t*>(other.data()), other.size()));
        EXPECT_EQ(FailureOf(other), TPictureDecodeError::NotDecoded);
    }
}

TEST(BmpDecoder, RefusesCutShortLyingAndHugeFilesClearly)
{
    const std::string bmp = EncodeBmp(PhotoLike(64, 48));
    auto claiming = [&bmp](uint32_t width, uint32_t height) {
        std::string lying = bmp;
        for (int i = 0; i < 4; ++i) {
            lying[18 + i] = static_cast<char>(width >> (8 * i));
            lying[22 + i] = static_cast<char>(height >> (8 * i));
        }
        return lying;
    };
    EXPECT_EQ(FailureOf(""), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(bmp.substr(0, 30)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(bmp.substr(0, bmp.size() - 10)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(claiming(64, 480)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(claiming(0, 48)), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(claiming(60000, 60000), {608, 650}), TPictureDecodeError::NotDecoded);
    EXPECT_EQ(FailureOf(claiming(60000, 60000)), TPictureDecodeError::TooLarge);
    EXPECT_EQ(FailureOf(claiming(1u << 24, 2), {608, 650}), TPictureDecodeError::TooLarge);
    std::string beforeItsHeader = bmp;
    beforeItsHeader[10] = 20; // pixels said to start inside the header
    EXPECT_EQ(FailureOf(beforeItsHeader), TPictureDecodeError::NotDecoded);
}
