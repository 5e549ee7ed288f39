#pragma once

#include "pictures/ByteSource.h"
#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The formats the program decodes itself rather than through the codec service.
enum class TPictureFormat { Other, Jpeg, Webp, Png, Bmp };

// What the first bytes of a file say it is; Other for anything shorter than
// a format's signature. A BMP is Bmp only when the program reads its kind
// (IsPlainBmp, which needs its first 66 bytes); GDI+ reads the others.
TPictureFormat PictureFormatOf(const uint8_t* data, size_t size);

// Why a picture gives no pixels: its data is damaged, cut short or of a kind
// the decoder does not read, or it needs more memory than a 32-bit process has.
class TPictureDecodeError : public std::runtime_error {
public:
    enum TReason { NotDecoded, TooLarge };
    TPictureDecodeError(TReason reason, const char* what) : std::runtime_error(what), Reason(reason) {}
    TReason Reason;
};

// The most pixels a decoded picture may have: beyond this a 32-bit process
// cannot hold them beside the program (and their byte offsets overflow).
constexpr uint64_t MaxPicturePixels = (uint64_t{1} << 29) / sizeof(uint32_t);

// The largest box the picture will be fitted into, enlarged to touch it: a
// decoder that can decode smaller gives at least the pixels the fitted picture
// has there. 0 x 0 asks for the picture's own size.
struct TFitBox {
    int Width = 0;
    int Height = 0;
};

// Decodes a JPEG, WebP, PNG or BMP picture held in memory (TPictureFormat says
// which) into upright pixels, of which there may be at most maxPixels.
// TPictureDecodeError when it cannot, and for Other.
TPixels DecodePictureData(const uint8_t* data, size_t size, TFitBox box, uint64_t maxPixels = MaxPicturePixels);

// Whether the program's decoder of the format reads the bytes as it goes, so
// that the file need not be held whole.
bool ReadsAsItGoes(TPictureFormat format);

// Decodes a picture of such a format from its bytes in source, from the first on.
TPixels DecodePictureFrom(TPictureFormat format, TByteSource& source, TFitBox box,
                          uint64_t maxPixels = MaxPicturePixels);
