#include "pictures/PictureDecoders.h"

#include "pictures/JpegDecoder.h"
#include "pictures/WebpDecoder.h"

#include <cstring>

TPictureFormat PictureFormatOf(const uint8_t* data, size_t size)
{
    if (!data)
        return TPictureFormat::Other;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return TPictureFormat::Jpeg;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return TPictureFormat::Webp;
    return TPictureFormat::Other;
}

TPixels DecodePictureData(const uint8_t* data, size_t size, TFitBox box, uint64_t maxPixels)
{
    switch (PictureFormatOf(data, size)) {
    case TPictureFormat::Jpeg:
        return DecodeJpeg(data, size, box, maxPixels);
    case TPictureFormat::Webp:
        return DecodeWebp(data, size, maxPixels);
    case TPictureFormat::Other:
        break;
    }
    throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "The data is neither a JPEG nor a WebP picture.");
}
