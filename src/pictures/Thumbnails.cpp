/*
 * Checks the side before decoding, then passes a side x side box to the decoder and gives what
 * comes back to one shared fitting step.
 */
#include "pictures/Thumbnails.h"

#include "pictures/PictureFitting.h"

#include <algorithm>
#include <stdexcept>

namespace {

void CheckSide(int side)
{
    if (side <= 0 || side > MaxThumbnailSide)
        throw std::invalid_argument("A thumbnail's side is out of range.");
}

TPixels Fitted(const TPixels& decoded, int side)
{
    int width = 0;
    int height = 0;
    FitPictureSize(FittingWidth(decoded), FittingHeight(decoded), side, side, false, width, height);
    TPixels thumbnail;
    // A long, thin picture may fit to a side of zero: 4000 x 1 in a box of 100 has a scaled height
    // of 0.025. One pixel is kept.
    thumbnail.Width = std::max(width, 1);
    thumbnail.Height = std::max(height, 1);
    thumbnail.Argb.resize(static_cast<size_t>(thumbnail.Width) * static_cast<size_t>(thumbnail.Height));
    ResampleOverBlack(decoded, thumbnail.Argb.data(), thumbnail.Width, thumbnail.Height,
                      static_cast<size_t>(thumbnail.Width));
    // Full alpha whatever the resampling left in the top byte, colours untouched: 0x00123456
    // becomes 0xFF123456.
    for (uint32_t& pixel : thumbnail.Argb)
        pixel |= 0xFF000000u;
    return thumbnail;
}

} // namespace

TPixels ThumbnailOfData(const uint8_t* data, size_t size, int side)
{
    CheckSide(side);
    return Fitted(DecodePictureData(data, size, {side, side}), side);
}

TPixels ThumbnailFrom(TPictureFormat format, TByteSource& source, int side)
{
    CheckSide(side);
    return Fitted(DecodePictureFrom(format, source, {side, side}), side);
}
