#pragma once

#include "pictures/ByteSource.h"
#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <cstdint>

// The widest PNG decoded: each row the decoder holds (two in the file's
// format, up to 8 bytes a pixel, and two of pixels) is then at most 8 MB.
constexpr int MaxPngWidth = 1 << 20;

// Decodes a PNG read from source with libspng, row by row, into its reduction
// for views of at most box (RowReducer.h; its own size for an empty box), so
// that no more than a few rows of its full size are held. Every kind: palette,
// grey, grey with alpha, colour, colour with alpha, 1 to 16 bits, tRNS
// transparency; its gAMA gamma applied unless an sRGB or iCCP chunk says the
// colours are sRGB's or a profile's. An Adam7-interlaced picture comes in seven
// passes over the whole picture: each pass's pixels are summed into the whole
// reduction, which is held as sums (16 bytes a reduced pixel), never the
// picture at full size. Checksums are checked. TPictureDecodeError for damaged
// or cut-short data, and TooLarge for rows wider than MaxPngWidth or
// a reduction of more than maxPixels pixels.
TPixels DecodePng(TByteSource& source, TFitBox box, uint64_t maxPixels = MaxPicturePixels);
