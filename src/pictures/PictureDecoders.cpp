/*
 * Tells picture formats apart by their first bytes and hands the data to the matching decoder.
 * Data held in memory goes through DecodePictureData, which wraps PNG and BMP bytes in a source
 * and passes them on to DecodePictureFrom, where a caller with a source of its own enters
 * directly. Both run the decoder inside DecodedWithinMemory, so an allocation that fails leaves as
 * a TPictureDecodeError with the reason TooLarge.
 */
#include "pictures/PictureDecoders.h"

#include "pictures/BmpDecoder.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PngDecoder.h"
#include "pictures/WebpDecoder.h"

#include <cstring>
#include <new>

TPictureFormat PictureFormatOf(const uint8_t* data, size_t size)
{
    if (!data)
        return TPictureFormat::Other;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return TPictureFormat::Jpeg;
    // Bytes 4 to 7, between the two marks, hold the RIFF length and are not compared.
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return TPictureFormat::Webp;
    static const uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof PngSignature && std::memcmp(data, PngSignature, sizeof PngSignature) == 0)
        return TPictureFormat::Png;
    if (IsPlainBmp(data, size))
        return TPictureFormat::Bmp;
    return TPictureFormat::Other;
}

// DecodePictureFrom needs a branch for each format named here; a format without one ends in its
// NotDecoded error.
bool ReadsAsItGoes(TPictureFormat format)
{
    return format == TPictureFormat::Png || format == TPictureFormat::Bmp;
}

namespace {

// Memory that runs out in any step, the turn of a photo upright among them,
// is the picture's size.
template <typename Decode>
TPixels DecodedWithinMemory(Decode decode)
{
    // A decoder's own TPictureDecodeError is not caught here and keeps its reason.
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The picture needs more memory than there is.");
    }
}

} // namespace

TPixels DecodePictureFrom(TPictureFormat format, TByteSource& source, TFitBox box, uint64_t maxPixels)
{
    return DecodedWithinMemory([&]() -> TPixels {
        if (format == TPictureFormat::Png)
            return DecodePng(source, box, maxPixels);
        if (format == TPictureFormat::Bmp)
            return DecodeBmp(source, box, maxPixels);
        throw TPictureDecodeError(TPictureDecodeError::NotDecoded,
                                  "The program does not read this format as it goes.");
    });
}

TPixels DecodePictureData(const uint8_t* data, size_t size, TFitBox box, uint64_t maxPixels)
{
    return DecodedWithinMemory([&]() -> TPixels {
        switch (PictureFormatOf(data, size)) {
        case TPictureFormat::Jpeg:
            return DecodeJpeg(data, size, box, maxPixels);
        case TPictureFormat::Webp:
            // The box is not passed on, so a WebP picture's size does not depend on it.
            return DecodeWebp(data, size, maxPixels);
        case TPictureFormat::Png:
        case TPictureFormat::Bmp: {
            TMemoryBytes bytes(data, size);
            return DecodePictureFrom(PictureFormatOf(data, size), bytes, box, maxPixels);
        }
        case TPictureFormat::Other:
            break;
        }
        throw TPictureDecodeError(TPictureDecodeError::NotDecoded,
                                  "The data is no JPEG, WebP, PNG or BMP picture the program reads itself.");
    });
}
