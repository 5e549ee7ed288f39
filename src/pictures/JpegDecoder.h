#pragma once

#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>

// The scales libjpeg decodes fastest at, as the denominator of 1/n.
constexpr int JpegScales[] = {8, 4, 2, 1};

// The smallest of those scales at which a width x height JPEG, turned upright
// by its orientation, still has at least the pixels that the upright picture
// fitted into the box has; 1 for an empty box.
int JpegScaleFor(int width, int height, int orientation, TFitBox box);

// Decodes a JPEG held in memory with libjpeg-turbo (baseline, progressive or
// arithmetic; greyscale, colour or CMYK; with or without restart markers) at
// the scale JpegScaleFor chooses, into upright opaque pixels. Their picture
// size and scale tell what they show of the whole upright picture. TPictureDecodeError for damaged or
// cut-short data, and for a picture whose decoding needs too much memory:
// more than maxPixels pixels, or for the decoder itself more than it keeps
// in proportion to them.
TPixels DecodeJpeg(const uint8_t* data, size_t size, TFitBox box, uint64_t maxPixels = MaxPicturePixels);
