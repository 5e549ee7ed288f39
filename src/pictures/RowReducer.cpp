/*
 * Shrinks a picture by a whole factor while its rows arrive, averaging each block of Scale x Scale
 * pixels into one. ReductionScaleFor picks the factor; AddRow or AddPixels then gather channel
 * sums, Flush turns a target row of sums into straight ARGB pixels, and Finish hands over the
 * result. Without AnyOrder there is one row of sums, flushed when a row of another target row
 * arrives, so rows must come in order; with it each target row has its own sums, kept until
 * Finish. At scale 1 pixels are written straight into Result.
 */
#include "pictures/RowReducer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Sums of a block of 8-bit channels fit 32 bits up to MaxPixelScale squared.
static_assert(uint64_t{MaxPixelScale} * MaxPixelScale * 255 <= UINT32_MAX);

namespace {

// Rounds up, so that a block cut off by the edge still gets a pixel: 10 pixels at scale 4 make 3.
// The 64-bit sum cannot overflow for sides near INT_MAX.
int64_t Reduced(int side, int scale)
{
    return (int64_t{side} + scale - 1) / scale;
}

bool Fits(int width, int height, int scale, uint64_t maxPixels)
{
    return static_cast<uint64_t>(Reduced(width, scale)) * static_cast<uint64_t>(Reduced(height, scale)) <= maxPixels;
}

// Where the blue, green, red and alpha bytes of a pixel lie.
struct TOrder {
    // Alpha needs no entry, as it is read from byte 3 in both orders.
    int Blue, Green, Red;
};

TOrder OrderOf(TRowLayout layout)
{
    return layout == TRowLayout::Rgb || layout == TRowLayout::Rgba ? TOrder{2, 1, 0} : TOrder{0, 1, 2};
}

// One pixel into the four sums; with Alpha its colours premultiplied first.
template <bool Alpha>
inline void AddPixel(const uint8_t* p, TOrder order, uint32_t* sum)
{
    if constexpr (Alpha) {
        const uint32_t a = p[3];
        sum[3] += a;
        // Multiplying by 255 would give the same colours; this only saves the work for opaque
        // pixels.
        if (a == 255) {
            sum[0] += p[order.Blue];
            sum[1] += p[order.Green];
            sum[2] += p[order.Red];
        } else {
            sum[0] += MultiplyByAlpha(p[order.Blue], a);
            sum[1] += MultiplyByAlpha(p[order.Green], a);
            sum[2] += MultiplyByAlpha(p[order.Red], a);
        }
    } else {
        sum[0] += p[order.Blue];
        sum[1] += p[order.Green];
        sum[2] += p[order.Red];
    }
}

// For scale 1, where nothing is averaged: the colours stay straight, without the loss of
// premultiplying and dividing back.
template <bool Alpha>
inline uint32_t ArgbOf(const uint8_t* p, TOrder order)
{
    const uint32_t a = Alpha ? p[3] : 255;
    return (a << 24) | (uint32_t{p[order.Red]} << 16) | (uint32_t{p[order.Green]} << 8) | p[order.Blue];
}

// A whole row, block by block: the hot path of a large picture.
template <bool Alpha, int Channels>
void AddBlocks(const uint8_t* row, int width, int scale, TOrder order, uint32_t* sums)
{
    for (int x = 0; x < width; x += scale, sums += 4) {
        const uint8_t* p = row + static_cast<size_t>(x) * Channels;
        // The last block ends at the row's edge: a width of 10 at scale 4 is summed as 4, 4 and 2
        // pixels.
        const uint8_t* end = p + static_cast<size_t>(std::min(scale, width - x)) * Channels;
        if constexpr (Alpha) {
            for (; p < end; p += Channels)
                AddPixel<true>(p, order, sums);
        } else {
            // A byte pointer may alias sums, so adding to locals spares a trip to memory for each
            // pixel.
            uint32_t b = 0, g = 0, r = 0;
            for (; p < end; p += Channels) {
                b += p[order.Blue];
                g += p[order.Green];
                r += p[order.Red];
            }
            sums[0] += b;
            sums[1] += g;
            sums[2] += r;
        }
    }
}

} // namespace

// Returns 0 when no scale up to MaxPixelScale keeps to maxPixels, which the caller has to treat as
// too large.
int ReductionScaleFor(int width, int height, int boxWidth, int boxHeight, uint64_t maxPixels)
{
    if (width <= 0 || height <= 0 || maxPixels == 0)
        return 0;
    if (boxWidth <= 0 || boxHeight <= 0)
        return Fits(width, height, 1, maxPixels) ? 1 : 0;
    const int wantedWidth = std::min(width, boxWidth);
    const int wantedHeight = std::min(height, boxHeight);
    // Keeps the reduction at least twice the view's size along both sides, unless the scale is 1
    // already: 4000 x 3000 for a box of 800 x 600 gives scale 2, so 2000 x 1500 pixels.
    int scale = std::clamp(std::min(width / (2 * wantedWidth), height / (2 * wantedHeight)), 1, MaxPixelScale);
    if (Fits(width, height, scale, maxPixels))
        return scale;
    // Too many pixels still: the smallest scale that keeps to them, found from
    // below its square root estimate.
    const double least = std::sqrt(static_cast<double>(width) * height / static_cast<double>(maxPixels));
    // Reduced sides round up, so no scale below the square root can fit; the 1 taken off allows
    // for floating-point error. For 10000 x 10000 and 1000000 pixels the search starts at 9, which
    // gives 1112 x 1112 and fails, and ends at 10.
    for (scale = std::max(scale, static_cast<int>(least) - 1); scale <= MaxPixelScale; ++scale)
        if (Fits(width, height, scale, maxPixels))
            return scale;
    return 0;
}

// Alpha is worked out from the member Channels, so the class must declare Channels first: members
// are initialised in the order of declaration.
TRowReducer::TRowReducer(int width, int height, int scale, TRowLayout layout, bool anyOrder)
    : Width(width), Height(height), Scale(scale), Layout(layout), AnyOrder(anyOrder),
      Channels(layout == TRowLayout::Rgb || layout == TRowLayout::Bgr ? 3 : 4), Alpha(Channels == 4)
{
    if (width <= 0 || height <= 0 || scale < 1 || scale > MaxPixelScale)
        throw std::invalid_argument("The picture's size or its reduction's scale is out of range.");
    Result.Width = static_cast<int>(Reduced(width, scale));
    Result.Height = static_cast<int>(Reduced(height, scale));
    // ResampleOverBlack fits by this size and checks that, divided by Scale and rounded up, it
    // gives Width and Height.
    Result.PictureWidth = width;
    Result.PictureHeight = height;
    Result.Scale = scale;
    Result.Argb.resize(static_cast<size_t>(Result.Width) * static_cast<size_t>(Result.Height));
    // Four sums for each reduced pixel, starting at zero; scale 1 needs none.
    if (scale > 1)
        Sums.resize(static_cast<size_t>(Result.Width) * 4 * (anyOrder ? static_cast<size_t>(Result.Height) : 1));
}

uint32_t* TRowReducer::SumsOf(int targetRow)
{
    const size_t row = AnyOrder ? static_cast<size_t>(targetRow) : 0;
    return Sums.data() + row * static_cast<size_t>(Result.Width) * 4;
}

void TRowReducer::AddRow(int y, const uint8_t* pixels)
{
    if (y < 0 || y >= Height)
        throw std::invalid_argument("The row lies outside the picture.");
    const TOrder order = OrderOf(Layout);
    if (Scale == 1) {
        uint32_t* out = Result.Argb.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
        if (Alpha)
            for (int x = 0; x < Width; ++x)
                out[x] = ArgbOf<true>(pixels + static_cast<size_t>(x) * 4, order);
        else
            for (int x = 0; x < Width; ++x)
                out[x] = ArgbOf<false>(pixels + static_cast<size_t>(x) * 3, order);
        return;
    }
    const int targetRow = y / Scale;
    // At scale 4, rows 0 to 3 go into target row 0, and row 4 flushes it. Coming back to a flushed
    // target row would overwrite it with the later rows alone.
    if (!AnyOrder && targetRow != CurrentRow) {
        if (CurrentRow >= 0)
            Flush(CurrentRow);
        CurrentRow = targetRow;
    }
    uint32_t* sums = SumsOf(targetRow);
    if (Alpha)
        AddBlocks<true, 4>(pixels, Width, Scale, order, sums);
    else
        AddBlocks<false, 3>(pixels, Width, Scale, order, sums);
}

// The row is laid out at full width and read at columns first, first + step and so on. A first
// beyond the width adds nothing, as happens in narrow interlaced pictures.
void TRowReducer::AddPixels(int y, int first, int step, const uint8_t* row)
{
    if (y < 0 || y >= Height || first < 0 || step < 1)
        throw std::invalid_argument("The pixels lie outside the picture.");
    // A single row of sums would mix the pixels of different target rows.
    if (!AnyOrder)
        throw std::invalid_argument("Parts of rows need a reducer that takes them in any order.");
    const TOrder order = OrderOf(Layout);
    const size_t channels = static_cast<size_t>(Channels);
    if (Scale == 1) {
        uint32_t* out = Result.Argb.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
        for (int x = first; x < Width; x += step)
            out[x] = Alpha ? ArgbOf<true>(row + x * channels, order) : ArgbOf<false>(row + x * channels, order);
        return;
    }
    uint32_t* sums = SumsOf(y / Scale);
    for (int x = first; x < Width; x += step) {
        // Neighbouring pixels of a pass may share a block: at scale 8, pixels 0 and 4 both go into
        // the first.
        uint32_t* sum = sums + static_cast<size_t>(x / Scale) * 4;
        if (Alpha)
            AddPixel<true>(row + x * channels, order, sum);
        else
            AddPixel<false>(row + x * channels, order, sum);
    }
}

void TRowReducer::Flush(int targetRow)
{
    uint32_t* sums = SumsOf(targetRow);
    uint32_t* out = Result.Argb.data() + static_cast<size_t>(targetRow) * static_cast<size_t>(Result.Width);
    const uint32_t rows = static_cast<uint32_t>(std::min(Scale, Height - targetRow * Scale));
    for (int x = 0; x < Result.Width; ++x, sums += 4) {
        const uint32_t columns = static_cast<uint32_t>(std::min(Scale, Width - x * Scale));
        // The count comes from the block's place in the picture, not from what was added, so
        // pixels never added weigh in as zeros. At the edges it shrinks: height 10 at scale 4
        // leaves 2 rows for target row 2.
        const uint32_t count = rows * columns;
        // Rounds to nearest. Even a white block of MaxPixelScale squared leaves room in 32 bits
        // for the added half.
        const auto average = [count](uint32_t sum) { return (sum + count / 2) / count; };
        if (!Alpha) {
            out[x] = 0xFF000000u | (average(sums[2]) << 16) | (average(sums[1]) << 8) | average(sums[0]);
        } else if (sums[3] == 0) {
            // Wholly transparent blocks have no colour, and the division by alpha below would be
            // by zero.
            out[x] = 0;
        } else {
            // Back to straight alpha: the colours weighted by the alpha they had.
            const uint64_t alpha = sums[3];
            // An opaque red pixel beside a transparent one sums to red 255 and alpha 255: the red
            // stays 255 while the alpha averages to 128, so hidden colours do not bleed in. The
            // product needs 64 bits.
            const auto straight = [alpha](uint32_t sum) {
                return static_cast<uint32_t>(std::min<uint64_t>((uint64_t{sum} * 255 + alpha / 2) / alpha, 255));
            };
            out[x] = (average(sums[3]) << 24) | (straight(sums[2]) << 16) | (straight(sums[1]) << 8) |
                     straight(sums[0]);
        }
    }
    // The next target row uses the same sums and must start from zero.
    if (!AnyOrder)
        std::fill(Sums.begin(), Sums.end(), 0u);
}

TPixels TRowReducer::Finish()
{
    if (Scale > 1) {
        // In order, only the last target row begun is still waiting, since no later row came to
        // flush it.
        if (AnyOrder)
            for (int row = 0; row < Result.Height; ++row)
                Flush(row);
        else if (CurrentRow >= 0)
            Flush(CurrentRow);
        CurrentRow = -1;
        Sums.clear();
    }
    // The pixels move out to the caller, so a reducer serves one picture and takes no rows after
    // this.
    return std::move(Result);
}
