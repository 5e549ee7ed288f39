#pragma once

#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture too large to hold whole is reduced as its rows are decoded: each
// pixel of the reduction is the average of a Scale x Scale block of the
// picture (fewer at its right and bottom edges), so that the views resample it
// as they would the whole picture.

// The most pixels a reduction for views is given: 8 MB of pixels, and of an
// interlaced picture 32 MB of sums while it is decoded.
constexpr uint64_t MaxReducedPixels = uint64_t{1} << 21;

// The scale that a width x height picture is reduced by for views of at most
// boxWidth x boxHeight: the largest that keeps at least twice the box's
// pixels along each side (all of a side shorter than that), so that a view
// made from the reduction differs from one made from the whole picture by
// less than a quarter of the contrast of an edge; or larger when the reduction
// would have more than maxPixels pixels. For an empty box 1, the picture at
// its own size. 0 when no scale up to MaxPixelScale keeps to maxPixels, or for
// an empty box when the picture itself does not.
int ReductionScaleFor(int width, int height, int boxWidth, int boxHeight, uint64_t maxPixels);

// How a decoder's row holds its pixels: bytes in memory order.
enum class TRowLayout { Rgb, Rgba, Bgr, Bgra };

// Sums the rows of a width x height picture into its reduction by scale.
// Rows come once each, either in order (top down or bottom up) or, with
// anyOrder, in any order and by parts (the passes of an interlaced picture):
// then the sums of the whole reduction are kept. std::invalid_argument for a
// size or scale out of range, and for a row outside the picture.
class TRowReducer {
public:
    TRowReducer(int width, int height, int scale, TRowLayout layout, bool anyOrder);

    // All pixels of row y.
    void AddRow(int y, const uint8_t* pixels);
    // Of row y, the pixels at first, first + step, ..., each where it lies in a whole row of pixels.
    void AddPixels(int y, int first, int step, const uint8_t* row);

    // The reduction, once every pixel has come: straight alpha, its picture
    // size that of the whole picture.
    TPixels Finish();

private:
    void Accumulate(int y, int first, int step, const uint8_t* row);
    void Flush(int targetRow);
    uint32_t* SumsOf(int targetRow);

    int Width;
    int Height;
    int Scale;
    TRowLayout Layout;
    bool AnyOrder;
    int Channels;
    bool Alpha;
    TPixels Result;
    // Four sums (blue, green, red, alpha; colours premultiplied) for each
    // pixel of the reduction's current row, or of all its rows.
    std::vector<uint32_t> Sums;
    int CurrentRow = -1;
};
