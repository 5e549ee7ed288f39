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
    // Pixels may show the picture smaller than it is (a JPEG decoded at a
    // reduced scale): each then stands for Scale x Scale of its pixels, and
    // the picture itself is PictureWidth x PictureHeight, which may end inside
    // the last column and row. It is fitted, cut and resampled by that size,
    // as the whole picture would be. 0 x 0 and 1 for pixels at its own size.
    int PictureWidth = 0;
    int PictureHeight = 0;
    int Scale = 1;
};

// c * a / 255, rounded, for all c and a in 0..255: a colour premultiplied by its alpha.
inline uint32_t MultiplyByAlpha(uint32_t c, uint32_t a)
{
    const uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// The most source pixels one reduced pixel may stand for along a side.
constexpr int MaxPixelScale = 4096;

// The size a picture is fitted by: its own, whatever the size of its pixels.
inline int FittingWidth(const TPixels& picture)
{
    return picture.PictureWidth > 0 ? picture.PictureWidth : picture.Width;
}

inline int FittingHeight(const TPixels& picture)
{
    return picture.PictureHeight > 0 ? picture.PictureHeight : picture.Height;
}

// Scales the whole source picture into width x height pixels and composites it over
// black, writing 0x00RRGGBB pixels (the layout of a 32-bit DIB) with the given
// stride in pixels. Along an axis that shrinks each target pixel is the
// average of the source area it covers; along one that grows the source is
// interpolated bicubically. The same size is an exact copy.
// std::invalid_argument for an empty or inconsistent source (its pixels not
// Width x Height, or not its picture's size at its scale), a non-positive
// size, a null target or a stride shorter than the width.
void ResampleOverBlack(const TPixels& source, uint32_t* target, int width, int height, size_t stride);
