#pragma once

#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>

// Decodes a still WebP picture (lossy or lossless, with or without alpha)
// held in memory with libwebp, at its own size. TPictureDecodeError for
// damaged or cut-short data, an animation, and a picture with more pixels than
// maxPixels.
TPixels DecodeWebp(const uint8_t* data, size_t size, uint64_t maxPixels = MaxPicturePixels);
