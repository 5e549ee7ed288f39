#include "gui/Graphics.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A DIB section's size in bytes must fit an int.
constexpr long long MaximumPixels = INT_MAX / 4;
// Below this a bitmap's pixels are plain memory, filled black; from it on a
// section the system gives out zeroed.
constexpr uint64_t SectionBytes = 64 * 1024;

void CheckColor(TColor color)
{
    if (color > 0xFFFFFFu)
        throw std::invalid_argument("Not an RGB colour: " + std::to_string(color) + ".");
}

UniqueMemoryDc CreateMemoryDc()
{
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc)
        throw std::runtime_error("A memory device context could not be created.");
    return dc;
}

UniquePen CreateSolidPen(TColor color)
{
    UniquePen pen(::CreatePen(PS_SOLID, 1, color));
    if (!pen)
        throw std::runtime_error("A pen could not be created.");
    return pen;
}

// The indexes i in [0, count) for which both first + i (or first - i when
// reversed) lies in [0, size) and sourceFirst + i lies in [0, sourceSize).
struct Span {
    long long Begin;
    long long End;
};

Span ClipSpan(long long count, long long sourceFirst, long long sourceSize, long long first, long long size,
              bool reversed)
{
    long long begin = std::max(0LL, -sourceFirst);
    long long end = std::min(count, sourceSize - sourceFirst);
    if (reversed) {
        begin = std::max(begin, first - size + 1);
        end = std::min(end, first + 1);
    } else {
        begin = std::max(begin, -first);
        end = std::min(end, size - first);
    }
    return {begin, std::max(begin, end)};
}

RECT ClampedRect(long long left, long long top, long long right, long long bottom)
{
    auto clamp = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    return RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

} // namespace

TCanvas::TCanvas(TBitmap& bitmap)
    : Bitmap(bitmap), Pen(CreateSolidPen(PenColor)), PenSelection(bitmap.Dc.Get(), Pen.Get())
{
}

HDC TCanvas::Handle() const
{
    Bitmap.Touched = true;
    return Bitmap.Dc.Get();
}

void TCanvas::SetPenColor(TColor color)
{
    CheckColor(color);
    if (color == PenColor)
        return;
    UniquePen pen = CreateSolidPen(color);
    PenSelection.Select(pen.Get());
    Pen = std::move(pen); // the old pen is no longer selected, so it can go
    PenColor = color;
}

void TCanvas::Polyline(std::span<const POINT> points)
{
    if (points.size() < 2 || points.size() > static_cast<size_t>(INT_MAX))
        return;
    const bool axisAligned = std::adjacent_find(points.begin(), points.end(), [](const POINT& a, const POINT& b) {
                                 return a.x != b.x && a.y != b.y;
                             }) == points.end();
    if (axisAligned)
        AxisAlignedPolyline(points);
    else
        ::Polyline(Handle(), points.data(), static_cast<int>(points.size()));
    long long left = points[0].x, top = points[0].y, right = left + 1, bottom = top + 1;
    for (const POINT& p : points) {
        left = std::min<long long>(left, p.x);
        top = std::min<long long>(top, p.y);
        right = std::max<long long>(right, p.x + 1LL);
        bottom = std::max<long long>(bottom, p.y + 1LL);
    }
    Changed(ClampedRect(left, top, right, bottom));
}

// Frames are drawn by the thousand: straight on the pixels, as GDI would draw
// them with a one-pixel pen (each segment without its end point), but without
// a trip through the system for each.
void TCanvas::AxisAlignedPolyline(std::span<const POINT> points)
{
    if (!Bitmap.Bits)
        return;
    Bitmap.Touched = true;
    ::GdiFlush();
    const uint32_t pixel = ColorToPixel(PenColor);
    const long long width = Bitmap.Width();
    const long long height = Bitmap.Height();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const POINT from = points[i];
        const POINT to = points[i + 1];
        if (from.y == to.y && from.x != to.x) {
            if (from.y < 0 || from.y >= height)
                continue;
            // The pixels from "from" up to, not including, "to".
            const long long first = from.x < to.x ? from.x : to.x + 1LL;
            const long long last = from.x < to.x ? to.x - 1LL : from.x;
            uint32_t* row = Bitmap.Bits + static_cast<size_t>(from.y) * static_cast<size_t>(width);
            for (long long x = std::max(first, 0LL); x <= std::min(last, width - 1); ++x)
                row[x] = pixel;
        } else if (from.x == to.x && from.y != to.y) {
            if (from.x < 0 || from.x >= width)
                continue;
            const long long first = from.y < to.y ? from.y : to.y + 1LL;
            const long long last = from.y < to.y ? to.y - 1LL : from.y;
            for (long long y = std::max(first, 0LL); y <= std::min(last, height - 1); ++y)
                Bitmap.Bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(from.x)] = pixel;
        }
    }
}

void TCanvas::Polyline(std::initializer_list<POINT> points)
{
    Polyline(std::span<const POINT>(points.begin(), points.size()));
}

void TCanvas::FillRect(const RECT& rect, TColor color)
{
    CheckColor(color);
    // Left to GDI, a reversed rectangle would fill on some systems and not on others.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    UniqueBrush brush(::CreateSolidBrush(color));
    if (!brush)
        throw std::runtime_error("A brush could not be created.");
    ::FillRect(Handle(), &rect, brush.Get());
    Changed(rect);
}

void TCanvas::CopyRect(const RECT& destination, const TCanvas& source, const RECT& sourceRect)
{
    if (sourceRect.right < sourceRect.left || sourceRect.bottom < sourceRect.top)
        throw std::invalid_argument("The source rectangle of a copy is reversed.");
    const long long width = static_cast<long long>(sourceRect.right) - sourceRect.left;
    const long long height = static_cast<long long>(sourceRect.bottom) - sourceRect.top;
    const bool mirrorX = destination.left > destination.right;
    const bool mirrorY = destination.top > destination.bottom;
    const long long destinationWidth = mirrorX ? static_cast<long long>(destination.left) - destination.right
                                               : static_cast<long long>(destination.right) - destination.left;
    const long long destinationHeight = mirrorY ? static_cast<long long>(destination.top) - destination.bottom
                                                : static_cast<long long>(destination.bottom) - destination.top;
    if (destinationWidth != width || destinationHeight != height)
        throw std::invalid_argument("A copy cannot scale: the destination rectangle is " +
                                    std::to_string(destinationWidth) + " x " + std::to_string(destinationHeight) +
                                    " pixels, the source " + std::to_string(width) + " x " + std::to_string(height) +
                                    ".");
    CopyPixels(source.Bitmap, sourceRect.left, sourceRect.top, width, height, destination.left, destination.top,
               mirrorX, mirrorY);
    const long long left = mirrorX ? destination.right + 1LL : destination.left;
    const long long top = mirrorY ? destination.bottom + 1LL : destination.top;
    Changed(ClampedRect(left, top, left + width, top + height));
}

void TCanvas::Draw(int x, int y, const TBitmap& source)
{
    CopyPixels(source, 0, 0, source.Width(), source.Height(), x, y, false, false);
    Changed(ClampedRect(x, y, static_cast<long long>(x) + source.Width(), static_cast<long long>(y) + source.Height()));
}

void TCanvas::Changed(const RECT& rect) const
{
    if (OnChange)
        OnChange(rect);
}

// Source pixel (sourceLeft + i, sourceTop + j) goes to (destinationLeft +- i,
// destinationTop +- j), minus signs where mirrored.
void TCanvas::CopyPixels(const TBitmap& source, long long sourceLeft, long long sourceTop, long long width,
                         long long height, long long destinationLeft, long long destinationTop, bool mirrorX,
                         bool mirrorY)
{
    const Span columns = ClipSpan(width, sourceLeft, source.Width(), destinationLeft, Bitmap.Width(), mirrorX);
    const Span rows = ClipSpan(height, sourceTop, source.Height(), destinationTop, Bitmap.Height(), mirrorY);
    if (columns.Begin == columns.End || rows.Begin == rows.End)
        return;
    Bitmap.Touched = true;
    ::GdiFlush();

    const size_t count = static_cast<size_t>(columns.End - columns.Begin);
    size_t sourceStride = static_cast<size_t>(source.Width());
    const uint32_t* sourcePixels =
        source.Bits + static_cast<size_t>(sourceTop + rows.Begin) * sourceStride +
        static_cast<size_t>(sourceLeft + columns.Begin);

    // Copying within one bitmap reads the block before writing any of it, so
    // overlapping and mirrored copies do not read what they have just written.
    std::vector<uint32_t> block;
    if (&source == &Bitmap) {
        const size_t blockRows = static_cast<size_t>(rows.End - rows.Begin);
        block.resize(blockRows * count);
        for (size_t row = 0; row < blockRows; ++row)
            std::memcpy(block.data() + row * count, sourcePixels + row * sourceStride, count * sizeof(uint32_t));
        sourcePixels = block.data();
        sourceStride = count;
    }

    const size_t destinationStride = static_cast<size_t>(Bitmap.Width());
    for (long long j = rows.Begin; j < rows.End; ++j) {
        const long long y = mirrorY ? destinationTop - j : destinationTop + j;
        uint32_t* line = Bitmap.Bits + static_cast<size_t>(y) * destinationStride;
        const uint32_t* from = sourcePixels + static_cast<size_t>(j - rows.Begin) * sourceStride;
        if (mirrorX) {
            uint32_t* to = line + static_cast<size_t>(destinationLeft - columns.Begin);
            for (size_t i = 0; i < count; ++i)
                *(to - i) = from[i];
        } else {
            std::memcpy(line + static_cast<size_t>(destinationLeft + columns.Begin), from, count * sizeof(uint32_t));
        }
    }
}

TBitmap::TBitmap() : TBitmap(0, 0)
{
}

TBitmap::TBitmap(int width, int height) : Dc(CreateMemoryDc()), OwnCanvas(*this)
{
    Resize(width, height);
}

void TBitmap::SetSize(int width, int height)
{
    if (width != BitmapWidth || height != BitmapHeight)
        Resize(width, height);
}

void TBitmap::Resize(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("A bitmap cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels.");
    if (static_cast<long long>(width) * height > MaximumPixels)
        throw std::invalid_argument("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels is too large.");

    UniqueKernelHandle freshSection;
    UniqueBitmap fresh;
    uint32_t* freshBits = nullptr;
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down: row 0 first in memory
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        ::SetLastError(0);
        const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * sizeof(uint32_t);
        // Small ones (glyphs, say) are cheaper filled than made a section of.
        const bool zeroed = bytes >= SectionBytes;
        if (zeroed)
            freshSection.Reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                                    static_cast<DWORD>(bytes >> 32), static_cast<DWORD>(bytes),
                                                    nullptr));
        if (freshSection || !zeroed)
            fresh.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, freshSection.Get(), 0));
        if (!fresh || !bits)
            throw std::runtime_error("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels could not be created (error " + std::to_string(::GetLastError()) +
                                     ").");
        // A section's pages start out zero: black, untouched until drawn on.
        freshBits = static_cast<uint32_t*>(bits);
        const size_t stride = static_cast<size_t>(width);
        if (!zeroed)
            std::fill(freshBits, freshBits + stride * static_cast<size_t>(height), 0u);
        if (Bits && Touched) {
            ::GdiFlush();
            const size_t keptColumns = static_cast<size_t>(std::min(width, BitmapWidth));
            const int keptRows = std::min(height, BitmapHeight);
            for (int y = 0; y < keptRows; ++y)
                std::memcpy(freshBits + static_cast<size_t>(y) * stride,
                            Bits + static_cast<size_t>(y) * static_cast<size_t>(BitmapWidth),
                            keptColumns * sizeof(uint32_t));
        }
        if (DibSelection)
            DibSelection.Select(fresh.Get());
        else
            DibSelection = ObjectSelection(Dc.Get(), fresh.Get());
        ::SelectClipRgn(Dc.Get(), nullptr);
    } else {
        DibSelection.Restore();
        // The DC's default bitmap is a shared stock object: drawing must not reach it.
        ::IntersectClipRect(Dc.Get(), 0, 0, 0, 0);
    }
    Dib = std::move(fresh);
    Section = std::move(freshSection);
    Bits = freshBits;
    BitmapWidth = width;
    BitmapHeight = height;
}

uint32_t* TBitmap::ScanLine(int y)
{
    return const_cast<uint32_t*>(std::as_const(*this).ScanLine(y));
}

const uint32_t* TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= BitmapHeight)
        throw std::out_of_range("Row " + std::to_string(y) + " is outside a bitmap of " +
                                std::to_string(BitmapHeight) + " rows.");
    if (!Bits)
        return nullptr;
    Touched = true;
    ::GdiFlush();
    return Bits + static_cast<size_t>(y) * static_cast<size_t>(BitmapWidth);
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || x >= BitmapWidth || y < 0 || y >= BitmapHeight)
        return CLR_INVALID;
    return PixelToColor(ScanLine(y)[x]);
}
