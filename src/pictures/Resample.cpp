#include "pictures/Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Two passes: each source row is filtered horizontally into four channels
// (blue, green, red, alpha; premultiplied) with RowBits fraction bits, and
// the rows are combined vertically. A large picture shrunk into a view is the
// hot path: there both passes sum exact integer areas ("boxes") and the
// horizontal one sums two channels to a register.

namespace {

// The fraction bits each channel keeps between the passes.
constexpr int RowBits = 7;
// Weights of the general filter are fixed point; those of one target pixel
// add up to exactly 1 << bits, so a flat area stays flat. Along a row they
// weigh 8-bit channels, so they can be fine enough for a shrink by far more
// than 1000; down the rows they weigh the channels of the filtered rows, and
// with bicubic overshoot their sums stay below 2^31.
constexpr int RowWeightBits = 22;
constexpr int ColumnWeightBits = 14;
constexpr int DropBits = RowWeightBits - RowBits;
constexpr int FinalBits = ColumnWeightBits + RowBits;

// What a row filter does with the target values: sets them, adds to them, or
// takes back what an add with the same row gave.
enum class TMode { Store, Add, Subtract };

template <TMode Mode>
inline void Put(int32_t& target, int32_t value)
{
    if constexpr (Mode == TMode::Store)
        target = value;
    else if constexpr (Mode == TMode::Add)
        target += value;
    else
        target -= value;
}

// --- The general filter: any weights

struct TTap {
    int First = 0;  // first source index
    int Count = 0;  // source indices used, from First on
    int Offset = 0; // of the first weight in TAxis::Weights
};

// Which source pixels make each target pixel along one axis, and how much each counts.
struct TAxis {
    std::vector<TTap> Taps;
    std::vector<int32_t> Weights;
    int MaxCount = 0;

    void Add(int first, const std::vector<int32_t>& weights)
    {
        // Zero weights at either end cost work and change nothing.
        size_t begin = 0;
        size_t end = weights.size();
        while (end > begin + 1 && weights[end - 1] == 0)
            --end;
        while (begin + 1 < end && weights[begin] == 0)
            ++begin;
        Taps.push_back({first + static_cast<int>(begin), static_cast<int>(end - begin),
                        static_cast<int>(Weights.size())});
        Weights.insert(Weights.end(), weights.begin() + static_cast<std::ptrdiff_t>(begin),
                       weights.begin() + static_cast<std::ptrdiff_t>(end));
        MaxCount = std::max(MaxCount, static_cast<int>(end - begin));
    }
};

// One axis: n source pixels into m target pixels. The source pixels show the
// picture at 1/scale of its size: each stands for scale of its pixels, and the
// picture's extent of them may end inside the last one. In units of 1 / m of
// the picture's own pixels, a target pixel spans TargetUnits (the extent) and
// a source pixel SourceUnits (scale m); for a picture shown at its own size
// these are n and m.
struct TSpan {
    int Source = 0;
    int Target = 0;
    int64_t TargetUnits = 0;
    int64_t SourceUnits = 0;

    bool Shrinks() const { return TargetUnits > SourceUnits; }
    bool Enlarges() const { return TargetUnits < SourceUnits; }
};

TSpan MakeSpan(int n, int m, int extent, int scale)
{
    return {n, m, extent, int64_t{scale} * m};
}

// Target pixel i covers the units [i T, (i + 1) T); each source pixel counts
// by its overlap with it. Exact in integers: the weights are differences of
// rounded positions, so they add up to one.
TAxis AreaAxis(const TSpan& span, int bits)
{
    const int64_t one = int64_t{1} << bits;
    TAxis axis;
    axis.Taps.reserve(static_cast<size_t>(span.Target));
    std::vector<int32_t> weights;
    const int64_t units = span.TargetUnits;
    const int64_t pixelUnits = span.SourceUnits;
    auto position = [units, one](int64_t distance) {
        return static_cast<int32_t>((distance * one + units / 2) / units);
    };
    for (int64_t i = 0; i < span.Target; ++i) {
        const int64_t from = i * units;
        const int64_t to = from + units;
        const int64_t first = from / pixelUnits;
        const int64_t last = std::min((to + pixelUnits - 1) / pixelUnits - 1, int64_t{span.Source} - 1);
        weights.clear();
        for (int64_t j = first; j <= last; ++j) {
            const int64_t low = std::max(j * pixelUnits, from);
            const int64_t high = std::min((j + 1) * pixelUnits, to);
            weights.push_back(position(high - from) - position(low - from));
        }
        axis.Add(static_cast<int>(first), weights);
    }
    return axis;
}

// Keys' cubic convolution kernel with a = -0.5 (Catmull-Rom).
double Keys(double d)
{
    constexpr double a = -0.5;
    d = std::fabs(d);
    if (d <= 1.0)
        return ((a + 2.0) * d - (a + 3.0)) * d * d + 1.0;
    if (d < 2.0)
        return ((a * d - 5.0 * a) * d + 8.0 * a) * d - 4.0 * a;
    return 0.0;
}

// Target pixel centres mapped onto the source, four taps around each; taps
// beyond an edge count for the edge pixel.
TAxis BicubicAxis(const TSpan& span, int bits)
{
    const int32_t one = int32_t{1} << bits;
    const int n = span.Source;
    TAxis axis;
    axis.Taps.reserve(static_cast<size_t>(span.Target));
    std::vector<int32_t> weights;
    const double scale = static_cast<double>(span.TargetUnits) / static_cast<double>(span.SourceUnits);
    for (int i = 0; i < span.Target; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const double base = std::floor(centre);
        const double t = centre - base;
        const int nearest = static_cast<int>(base);
        const int first = std::max(nearest - 1, 0);
        const int last = std::min(nearest + 2, n - 1);
        weights.assign(static_cast<size_t>(last - first + 1), 0);
        int32_t sum = 0;
        for (int k = -1; k <= 2; ++k) {
            const int index = std::clamp(nearest + k, 0, n - 1);
            const auto weight = static_cast<int32_t>(std::lround(Keys(k - t) * one));
            weights[static_cast<size_t>(index - first)] += weight;
            sum += weight;
        }
        // Rounding may miss one by a little; the largest weight takes the difference.
        *std::max_element(weights.begin(), weights.end()) += one - sum;
        axis.Add(first, weights);
    }
    return axis;
}

TAxis MakeAxis(const TSpan& span, int bits)
{
    if (span.Shrinks())
        return AreaAxis(span, bits);
    if (span.Enlarges())
        return BicubicAxis(span, bits);
    TAxis axis;
    for (int i = 0; i < span.Target; ++i)
        axis.Add(i, {int32_t{1} << bits});
    return axis;
}

// An opaque row's alpha sums to exactly 255 for every pixel, so it is not summed.
template <bool Opaque, TMode Mode>
void FilterRow(const uint32_t* row, const TAxis& axis, int32_t* out)
{
    const int32_t* weights = axis.Weights.data();
    constexpr int32_t half = 1 << (DropBits - 1);
    for (const TTap& tap : axis.Taps) {
        const uint32_t* p = row + tap.First;
        const int32_t* w = weights + tap.Offset;
        int32_t b = half;
        int32_t g = half;
        int32_t r = half;
        int32_t a = half;
        for (int k = 0; k < tap.Count; ++k) {
            const uint32_t pixel = p[k];
            const int32_t weight = w[k];
            b += weight * static_cast<int32_t>(pixel & 0xFF);
            g += weight * static_cast<int32_t>((pixel >> 8) & 0xFF);
            r += weight * static_cast<int32_t>((pixel >> 16) & 0xFF);
            if constexpr (!Opaque)
                a += weight * static_cast<int32_t>(pixel >> 24);
        }
        Put<Mode>(out[0], b >> DropBits);
        Put<Mode>(out[1], g >> DropBits);
        Put<Mode>(out[2], r >> DropBits);
        Put<Mode>(out[3], Opaque ? (255 << RowBits) : (a >> DropBits));
        out += 4;
    }
}

// --- Boxes: shrinking, in exact integers

// A target pixel spans TargetUnits of the axis, a source pixel SourceUnits.
// Its inner source pixels count SourceUnits each; the two at its ends count
// by their overlap. The sum is TargetUnits times the average.
struct TBox {
    int First = 0; // partly covered; the pixels up to Last are fully covered
    int Last = 0;  // partly covered
    uint32_t FirstOverlap = 0;
    uint32_t LastOverlap = 0;
};

struct TBoxAxis {
    std::vector<TBox> Boxes;
    uint32_t PixelUnits = 0;
};

TBoxAxis BoxAxis(const TSpan& span)
{
    TBoxAxis axis;
    const int64_t units = span.TargetUnits;
    const int64_t pixelUnits = span.SourceUnits;
    axis.PixelUnits = static_cast<uint32_t>(pixelUnits);
    axis.Boxes.reserve(static_cast<size_t>(span.Target));
    for (int64_t i = 0; i < span.Target; ++i) {
        const int64_t from = i * units;
        const int64_t to = from + units;
        TBox box;
        box.First = static_cast<int>(from / pixelUnits);
        box.Last = static_cast<int>((to + pixelUnits - 1) / pixelUnits - 1);
        // Shrinking: a target pixel always reaches into at least two source pixels.
        box.FirstOverlap = static_cast<uint32_t>((box.First + 1) * pixelUnits - from);
        box.LastOverlap = static_cast<uint32_t>(to - box.Last * pixelUnits);
        axis.Boxes.push_back(box);
    }
    return axis;
}

// Along a row: wide enough for the reciprocal 2^(32 + RowBits) / TargetUnits
// to fit 32 bits, narrow enough for its error to stay below half a unit of the result.
bool FitsRowBoxes(const TSpan& span)
{
    return span.Shrinks() && span.TargetUnits > 128 && span.TargetUnits <= (1 << 22) &&
           span.SourceUnits <= (1 << 22);
}

inline int32_t ScaledRowSum(uint32_t sum, uint32_t reciprocal)
{
    return static_cast<int32_t>((static_cast<uint64_t>(sum) * reciprocal + (uint64_t{1} << 31)) >> 32);
}

// Sums up to 256 pixels, two channels to a register: red and blue in 16-bit
// lanes; green alone at bits 8 to 23 where the alpha is taken as 255,
// otherwise alpha and green shifted into 16-bit lanes. 256 values of at most
// 255 fill a lane. Where the alpha is taken as 255, the pixels are and-ed
// into every, which tells whether it was. (A plain loop: i686 has too few
// registers for more sums at once.)
template <bool Opaque>
inline void SumPixels(const uint32_t* pixel, int count, uint32_t& b, uint32_t& g, uint32_t& r, uint32_t& a,
                      uint32_t& every)
{
    uint32_t redBlue = 0;
    uint32_t alphaGreen = 0;
    uint32_t all = every;
    for (int k = 0; k < count; ++k) {
        const uint32_t p = pixel[k];
        redBlue += p & 0x00FF00FFu;
        if constexpr (Opaque) {
            alphaGreen += p & 0x0000FF00u;
            all &= p;
        } else {
            alphaGreen += (p >> 8) & 0x00FF00FFu;
        }
    }
    every = all;
    b += redBlue & 0xFFFFu;
    r += redBlue >> 16;
    if constexpr (Opaque) {
        g += alphaGreen >> 8;
    } else {
        g += alphaGreen & 0xFFFFu;
        a += alphaGreen >> 16;
    }
}

// With Opaque the row is taken as opaque, and the and of all its pixels is
// returned: its alpha is 255 only when the row was.
template <bool Opaque, TMode Mode>
uint32_t BoxFilterRow(const uint32_t* row, const TBoxAxis& axis, uint32_t reciprocal, int32_t* out)
{
    const uint32_t units = axis.PixelUnits;
    uint32_t every = 0xFFFFFFFFu;
    for (const TBox& box : axis.Boxes) {
        uint32_t b = 0;
        uint32_t g = 0;
        uint32_t r = 0;
        uint32_t a = 0;
        for (int j = box.First + 1; j < box.Last; j += 256)
            SumPixels<Opaque>(row + j, std::min(box.Last - j, 256), b, g, r, a, every);
        const uint32_t first = row[box.First];
        const uint32_t last = row[box.Last];
        every &= first & last;
        b = b * units + (first & 0xFF) * box.FirstOverlap + (last & 0xFF) * box.LastOverlap;
        g = g * units + ((first >> 8) & 0xFF) * box.FirstOverlap + ((last >> 8) & 0xFF) * box.LastOverlap;
        r = r * units + ((first >> 16) & 0xFF) * box.FirstOverlap + ((last >> 16) & 0xFF) * box.LastOverlap;
        Put<Mode>(out[0], ScaledRowSum(b, reciprocal));
        Put<Mode>(out[1], ScaledRowSum(g, reciprocal));
        Put<Mode>(out[2], ScaledRowSum(r, reciprocal));
        if constexpr (Opaque) {
            Put<Mode>(out[3], 255 << RowBits);
        } else {
            a = a * units + (first >> 24) * box.FirstOverlap + (last >> 24) * box.LastOverlap;
            Put<Mode>(out[3], ScaledRowSum(a, reciprocal));
        }
        out += 4;
    }
    return every;
}

// --- Both passes

bool IsOpaque(const uint32_t* row, int width)
{
    for (int x = 0; x < width; ++x)
        if (row[x] < 0xFF000000u)
            return false;
    return true;
}

void Premultiply(const uint32_t* row, int width, uint32_t* out)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        const uint32_t a = p >> 24;
        if (a == 255) {
            out[x] = p;
        } else {
            out[x] = (a << 24) | (MultiplyByAlpha((p >> 16) & 0xFF, a) << 16) |
                     (MultiplyByAlpha((p >> 8) & 0xFF, a) << 8) | MultiplyByAlpha(p & 0xFF, a);
        }
    }
}

class TResampler {
public:
    TResampler(const TPixels& source, int width, int height)
        : Source(source), Width(width), Height(height), Channels(static_cast<size_t>(width) * 4),
          Across(MakeSpan(source.Width, width, FittingWidth(source), source.Scale)),
          Down(MakeSpan(source.Height, height, FittingHeight(source), source.Scale)), RowBoxed(FitsRowBoxes(Across)),
          Premultiplied(static_cast<size_t>(source.Width))
    {
        if (RowBoxed) {
            RowBoxes = BoxAxis(Across);
            const auto units = static_cast<uint64_t>(Across.TargetUnits);
            RowReciprocal = static_cast<uint32_t>(((uint64_t{1} << (32 + RowBits)) + units / 2) / units);
        } else {
            RowTaps = MakeAxis(Across, RowWeightBits);
        }
    }

    void Run(uint32_t* target, size_t stride)
    {
        if (!Down.Shrinks())
            RunColumnTaps(target, stride);
        else if (Down.TargetUnits <= (1 << 15))
            RunColumnBoxes<int32_t>(target, stride);
        else
            RunColumnBoxes<int64_t>(target, stride);
    }

private:
    // Source row y, filtered horizontally, into (or onto) out.
    template <TMode Mode>
    void Filter(int y, int32_t* out)
    {
        static_assert(Mode != TMode::Subtract);
        const uint32_t* row = Source.Argb.data() + static_cast<size_t>(y) * static_cast<size_t>(Source.Width);
        if (RowBoxed) {
            // Rows are nearly always opaque: that is tried first, in the same pass over the row.
            if (BoxFilterRow<true, Mode>(row, RowBoxes, RowReciprocal, out) >= 0xFF000000u)
                return;
            // It was not: what the try added is taken back exactly.
            if constexpr (Mode == TMode::Add)
                BoxFilterRow<true, TMode::Subtract>(row, RowBoxes, RowReciprocal, out);
            Premultiply(row, Source.Width, Premultiplied.data());
            BoxFilterRow<false, Mode>(Premultiplied.data(), RowBoxes, RowReciprocal, out);
        } else if (IsOpaque(row, Source.Width)) {
            FilterRow<true, Mode>(row, RowTaps, out);
        } else {
            Premultiply(row, Source.Width, Premultiplied.data());
            FilterRow<false, Mode>(Premultiplied.data(), RowTaps, out);
        }
    }

    // Premultiplied colour over black is the colour itself. Overshoot is
    // clamped, and no colour may exceed its alpha.
    void Compose(const int32_t* values, uint32_t* out) const
    {
        for (int x = 0; x < Width; ++x, values += 4) {
            const int32_t a = std::clamp(values[3], 0, 255);
            const auto b = static_cast<uint32_t>(std::clamp(values[0], 0, a));
            const auto g = static_cast<uint32_t>(std::clamp(values[1], 0, a));
            const auto r = static_cast<uint32_t>(std::clamp(values[2], 0, a));
            out[x] = (r << 16) | (g << 8) | b;
        }
    }

    // Shrinking down the rows: each target row is its two edge rows by their
    // overlap plus the sum of the rows between them, which the horizontal
    // pass adds up in place. A filtered channel (overshoot included) is below
    // 2^16 in size, so the sums of weights up to 2^15 units fit 31 bits;
    // beyond that they go on in 64.
    template <typename Sum>
    void RunColumnBoxes(uint32_t* target, size_t stride)
    {
        constexpr bool Wide = sizeof(Sum) > sizeof(int32_t);
        constexpr int InnerRows = 1 << 15;
        // The result is sum * reciprocal >> ScaleBits, the reciprocal being
        // 2^ScaleBits / (n << RowBits): large enough to be exact after
        // rounding, small enough for the products to fit 63 bits.
        constexpr int ScaleBits = Wide ? 48 : 32;
        const TBoxAxis columns = BoxAxis(Down);
        const auto units = static_cast<Sum>(columns.PixelUnits);
        const uint64_t divisor = static_cast<uint64_t>(Down.TargetUnits) << RowBits;
        const auto reciprocal = static_cast<int64_t>(((uint64_t{1} << ScaleBits) + divisor / 2) / divisor);
        std::vector<int32_t> edge(Channels);
        std::vector<int32_t> inner(Channels);
        std::vector<Sum> sum(Channels);
        std::vector<int32_t> value(Channels);
        int edgeRow = -1;
        for (int y = 0; y < Height; ++y) {
            const TBox& box = columns.Boxes[static_cast<size_t>(y)];
            // A row shared with the target row above was filtered for it.
            if (box.First != edgeRow)
                Filter<TMode::Store>(box.First, edge.data());
            const auto firstOverlap = static_cast<Sum>(box.FirstOverlap);
            for (size_t i = 0; i < Channels; ++i)
                sum[i] = firstOverlap * edge[i];
            for (int row = box.First + 1; row < box.Last;) {
                const int stop = std::min(box.Last, row + InnerRows);
                Filter<TMode::Store>(row++, inner.data());
                for (; row < stop; ++row)
                    Filter<TMode::Add>(row, inner.data());
                for (size_t i = 0; i < Channels; ++i)
                    sum[i] += units * inner[i];
            }
            Filter<TMode::Store>(box.Last, edge.data());
            edgeRow = box.Last;
            const auto lastOverlap = static_cast<Sum>(box.LastOverlap);
            for (size_t i = 0; i < Channels; ++i)
                value[i] = static_cast<int32_t>((static_cast<int64_t>(sum[i] + lastOverlap * edge[i]) * reciprocal +
                                                 (int64_t{1} << (ScaleBits - 1))) >> ScaleBits);
            Compose(value.data(), target + static_cast<size_t>(y) * stride);
        }
    }

    // Enlarging down the rows, or the same height: the filtered rows a target
    // row needs are kept in a ring, as the rows it uses only move down.
    void RunColumnTaps(uint32_t* target, size_t stride)
    {
        const TAxis columns = MakeAxis(Down, ColumnWeightBits);
        const int ringRows = columns.MaxCount;
        std::vector<int32_t> ring(Channels * static_cast<size_t>(ringRows));
        std::vector<int32_t> sum(Channels);
        int filtered = 0; // source rows filtered so far
        for (int y = 0; y < Height; ++y) {
            const TTap& tap = columns.Taps[static_cast<size_t>(y)];
            filtered = std::max(filtered, tap.First);
            for (; filtered < tap.First + tap.Count; ++filtered)
                Filter<TMode::Store>(filtered, ring.data() + static_cast<size_t>(filtered % ringRows) * Channels);

            std::fill(sum.begin(), sum.end(), 1 << (FinalBits - 1));
            const int32_t* weights = columns.Weights.data() + tap.Offset;
            for (int k = 0; k < tap.Count; ++k) {
                const int32_t weight = weights[k];
                const int32_t* in = ring.data() + static_cast<size_t>((tap.First + k) % ringRows) * Channels;
                int32_t* s = sum.data();
                for (size_t i = 0; i < Channels; ++i)
                    s[i] += weight * in[i];
            }
            for (int32_t& value : sum)
                value >>= FinalBits;
            Compose(sum.data(), target + static_cast<size_t>(y) * stride);
        }
    }

    const TPixels& Source;
    int Width;
    int Height;
    size_t Channels;
    TSpan Across;
    TSpan Down;
    bool RowBoxed;
    TAxis RowTaps;
    TBoxAxis RowBoxes;
    uint32_t RowReciprocal = 0;
    std::vector<uint32_t> Premultiplied;
};

} // namespace

void ResampleOverBlack(const TPixels& source, uint32_t* target, int width, int height, size_t stride)
{
    if (source.Width <= 0 || source.Height <= 0)
        throw std::invalid_argument("The picture to resample has no pixels.");
    if (static_cast<uint64_t>(source.Width) * static_cast<uint64_t>(source.Height) != source.Argb.size())
        throw std::invalid_argument("The picture's pixels do not match its size.");
    const auto scaled = [&source](int side) { return (int64_t{side} + source.Scale - 1) / source.Scale; };
    if (source.Scale < 1 || source.Scale > MaxPixelScale || (source.PictureWidth > 0) != (source.PictureHeight > 0) ||
        scaled(FittingWidth(source)) != source.Width || scaled(FittingHeight(source)) != source.Height)
        throw std::invalid_argument("The picture's pixels do not match its size at its scale.");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("The size to resample into is not positive.");
    if (!target)
        throw std::invalid_argument("There are no target pixels to resample into.");
    if (stride < static_cast<size_t>(width))
        throw std::invalid_argument("The target stride is shorter than a row.");
    TResampler(source, width, height).Run(target, stride);
}
