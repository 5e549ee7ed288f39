#pragma once

#include "pictures/ByteSource.h"
#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>

// Whether the first bytes (at least 54) are those of a BMP that DecodeBmp
// reads: a Windows or OS/2 1.x header; 1, 4, 8, 16, 24 or 32 bits a pixel,
// uncompressed or in bit fields without an alpha mask. GDI+ reads the others
// (run-length coded, with alpha, JPEG or PNG inside).
bool IsPlainBmp(const uint8_t* data, size_t size);

// The widest BMP decoded: a row in the file is then at most 4 MB.
constexpr int MaxBmpWidth = 1 << 20;

// Decodes such a BMP from source row by row, as its rows lie in the file
// (bottom up unless its height is negative), into its reduction for views of
// at most box (RowReducer.h; its own size for an empty box), opaque as GDI+
// shows it. TPictureDecodeError for a header that is damaged or of another
// kind and data cut short, and TooLarge for rows wider than MaxBmpWidth or a
// reduction of more than maxPixels pixels.
TPixels DecodeBmp(TByteSource& source, TFitBox box, uint64_t maxPixels = MaxPicturePixels);
