#pragma once

#include "pictures/ByteSource.h"
#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>

// Thumbnails for a picture library, made by the program's own decoders
// (Windows' thumbnail service is no help under Wine): a JPEG at the smallest
// DCT scale that still fills the thumbnail, a PNG row by row into a
// reduction for it, a WebP whole. These entries keep no state and report
// through exceptions only, never through the process's error record, so that
// worker threads may call them side by side.

// The largest side of a thumbnail.
constexpr int MaxThumbnailSide = 1024;

// The picture upright, fitted into side x side (never enlarged) and
// composited over black as the views show it: opaque 0xFFRRGGBB pixels, the
// picture size that of the thumbnail. TPictureDecodeError as the decoders
// give it (NotDecoded also for a format the program does not decode itself);
// std::invalid_argument for a side of 0 or less or above MaxThumbnailSide.
TPixels ThumbnailOfData(const uint8_t* data, size_t size, int side);

// The same for a picture of a format that ReadsAsItGoes, from its bytes in source.
TPixels ThumbnailFrom(TPictureFormat format, TByteSource& source, int side);
