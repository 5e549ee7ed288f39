// A PNG may come from anyone: whatever its bytes, the program's glue around
// libspng (the sizes from its header, the limits on its rows, the reduction's
// scale, rows in order or by Adam7 passes, the sums of the reduction) must
// not crash and must give either a clear refusal or a reduction that agrees
// with its sizes and that a view can be resampled from. The first four bytes
// of an input are the box; the rest is the file, read a few bytes at a time.

#include "pictures/PngDecoder.h"
#include "pictures/Resample.h"
#include "pictures/RowReducer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "PngDecoderFuzz: %s\n", property);
        std::abort();
    }
}

constexpr uint64_t MaxPixels = uint64_t{1} << 20;

// Reads that end anywhere, as a file's do.
class TUnevenBytes : public TByteSource {
public:
    TUnevenBytes(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    size_t Read(uint8_t* buffer, size_t size) override
    {
        const size_t count = std::min({size, Size - Done, size_t{1} + Done % 61});
        std::copy_n(Data + Done, count, buffer);
        Done += count;
        return count;
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Done = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const TFitBox box{(data[0] << 8 | data[1]) % 1024, (data[2] << 8 | data[3]) % 1024};
    TUnevenBytes bytes(data + 4, size - 4);
    TPixels picture;
    try {
        picture = DecodePng(bytes, box, MaxPixels);
    } catch (const TPictureDecodeError& error) {
        Check(error.Reason == TPictureDecodeError::NotDecoded || error.Reason == TPictureDecodeError::TooLarge,
              "a refusal without a reason");
        return 0;
    }
    Check(picture.Width > 0 && picture.Height > 0, "pixels without a size");
    Check(picture.Argb.size() == static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height),
          "pixels that do not match their size");
    Check(picture.Argb.size() <= MaxPixels, "more pixels than allowed");
    Check(picture.Scale >= 1 && picture.Scale <= MaxPixelScale, "a scale out of range");
    Check((FittingWidth(picture) + picture.Scale - 1) / picture.Scale == picture.Width &&
              (FittingHeight(picture) + picture.Scale - 1) / picture.Scale == picture.Height,
          "a reduction that is not the picture at its scale");
    std::vector<uint32_t> view(48 * 32);
    ResampleOverBlack(picture, view.data(), 48, 32, 48);
    for (const uint32_t pixel : view)
        Check(pixel >> 24 == 0, "a view pixel that is no DIB pixel");
    return 0;
}
