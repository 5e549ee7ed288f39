// A picture file may come from anyone: whatever bytes it holds, the program's
// glue around its JPEG, WebP, PNG and BMP decoders (the format test, the scale chosen
// for the box, the orientation tag, libjpeg's error exits) must not crash and
// must give either a clear refusal or pixels that agree with their sizes and
// that the views can be resampled from. The first four bytes of an input are
// the box; the rest is the file.

#include "pictures/PictureDecoders.h"
#include "pictures/PictureFitting.h"
#include "pictures/Resample.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "PictureDecodersFuzz: %s\n", property);
        std::abort();
    }
}

// Few enough pixels for fast runs; more is refused as too large, as the
// program refuses what a 32-bit process cannot hold.
constexpr uint64_t MaxPixels = uint64_t{1} << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const TFitBox box{(data[0] << 8 | data[1]) % 2048, (data[2] << 8 | data[3]) % 2048};
    data += 4;
    size -= 4;
    TPixels picture;
    try {
        picture = DecodePictureData(data, size, box, MaxPixels);
    } catch (const TPictureDecodeError& error) {
        Check(error.Reason == TPictureDecodeError::NotDecoded || error.Reason == TPictureDecodeError::TooLarge,
              "a refusal without a reason");
        return 0;
    }
    Check(PictureFormatOf(data, size) != TPictureFormat::Other, "pixels from no JPEG, WebP, PNG or BMP");
    Check(picture.Width > 0 && picture.Height > 0, "pixels without a size");
    Check(picture.Argb.size() == static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height),
          "pixels that do not match their size");
    Check(picture.Argb.size() <= MaxPixels, "more pixels than allowed");
    const TPictureFormat format = PictureFormatOf(data, size);
    Check(format == TPictureFormat::Png || format == TPictureFormat::Bmp || picture.Scale == 1 || picture.Scale == 2 ||
              picture.Scale == 4 || picture.Scale == 8,
          "an odd scale");
    Check(picture.Scale >= 1 && picture.Scale <= MaxPixelScale, "a scale out of range");
    const int width = FittingWidth(picture);
    const int height = FittingHeight(picture);
    Check((width + picture.Scale - 1) / picture.Scale == picture.Width &&
              (height + picture.Scale - 1) / picture.Scale == picture.Height,
          "pixels that are not the picture at its scale");
    // Enough pixels for the picture fitted into the box.
    if (box.Width > 0 && box.Height > 0) {
        int fittedWidth = 0;
        int fittedHeight = 0;
        FitPictureSize(width, height, box.Width, box.Height, true, fittedWidth, fittedHeight);
        Check(picture.Width >= fittedWidth || picture.Scale == 1, "fewer pixels than the box needs");
        Check(picture.Height >= fittedHeight || picture.Scale == 1, "fewer rows than the box needs");
    }
    // A small view of it, as the game makes one.
    int viewWidth = 0;
    int viewHeight = 0;
    FitPictureSize(width, height, 64, 48, true, viewWidth, viewHeight);
    if (viewWidth > 0 && viewHeight > 0) {
        std::vector<uint32_t> view(static_cast<size_t>(viewWidth) * static_cast<size_t>(viewHeight));
        ResampleOverBlack(picture, view.data(), viewWidth, viewHeight, static_cast<size_t>(viewWidth));
        for (const uint32_t pixel : view)
            Check(pixel >> 24 == 0, "a view pixel that is no DIB pixel");
    }
    return 0;
}
