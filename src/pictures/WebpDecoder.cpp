/*
 * Reads the picture's features first, refuses what cannot or may not be decoded, and only then
 * reserves the pixels and lets libwebp write straight into them.
 */
#include "pictures/WebpDecoder.h"

#include "pictures/PictureDecoders.h"

#include <new>

#include <webp/decode.h>

TPixels DecodeWebp(const uint8_t* data, size_t size, uint64_t maxPixels)
{
    auto notDecoded = [] {
        return TPictureDecodeError(TPictureDecodeError::NotDecoded, "The WebP data is damaged or cut short.");
    };
    if (!data || size == 0)
        throw notDecoded();
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK || features.width <= 0 || features.height <= 0)
        throw notDecoded();
    // Its frames need libwebp's demuxer, which the program leaves out.
    if (features.has_animation)
        throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "The WebP picture is an animation.");
    // Checked before the resize, so that the size a header claims cannot reserve more than
    // maxPixels allows. Both sides are known to be positive here, which keeps the casts to
    // unsigned exact.
    const uint64_t pixelCount = uint64_t{static_cast<unsigned>(features.width)} * static_cast<unsigned>(features.height);
    if (pixelCount > maxPixels)
        throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The WebP picture is too large to decode.");

    TPixels pixels;
    try {
        pixels.Argb.resize(static_cast<size_t>(pixelCount));
    } catch (const std::bad_alloc&) {
        throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The WebP picture is too large to decode.");
    }
    pixels.Width = features.width;
    pixels.Height = features.height;
    // Blue, green, red and alpha bytes: 0xAARRGGBB pixels on this little-endian machine, straight alpha.
    const int stride = features.width * 4;
    // The buffer's size and the stride are in bytes: 100 x 50 pixels give 20000 and 400. A null
    // result means that decoding failed, and the partly filled pixels go with the exception.
    if (!WebPDecodeBGRAInto(data, size, reinterpret_cast<uint8_t*>(pixels.Argb.data()),
                            pixels.Argb.size() * sizeof(uint32_t), stride))
        throw notDecoded();
    return pixels;
}
