#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture: 0xAARRGGBB pixels with straight (not premultiplied)
// alpha, rows top-down, Width pixels to a row.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Argb;
};

// Scales the whole source into width x height pixels and composites it over
// black, writing 0x00RRGGBB pixels (the layout of a 32-bit DIB) with the given
// stride in pixels. Along an axis that shrinks each target pixel is the
// average of the source area it covers; along one that grows the source is
// interpolated bicubically. The same size is an exact copy.
// std::invalid_argument for an empty or inconsistent source, a non-positive
// size, a null target or a stride shorter than the width.
void ResampleOverBlack(const TPixels& source, uint32_t* target, int width, int height, size_t stride);
