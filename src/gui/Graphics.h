#pragma once

#include "gui/GdiHandles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

// A colour as GDI takes it: 0x00BBGGRR.
using TColor = COLORREF;

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clGray = RGB(128, 128, 128);

// A pixel of a 32-bit DIB keeps blue in its lowest byte and red in its third,
// the reverse of a TColor; its top byte is no part of the colour.
constexpr uint32_t ColorToPixel(TColor color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr TColor PixelToColor(uint32_t pixel)
{
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

class TBitmap;

// The drawing surface of one TBitmap. Rectangles are (left, top, right,
// bottom) with right and bottom exclusive.
class TCanvas {
public:
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The memory DC holding the bitmap, also for drawing with GDI+.
    HDC Handle() const;

    // The pen is always solid and one pixel wide; it starts black.
    TColor GetPenColor() const { return PenColor; }
    void SetPenColor(TColor color);

    // As the Win32 call: each segment leaves out its end point, so the last
    // point is not drawn. Fewer than two points draw nothing.
    void Polyline(std::span<const POINT> points);
    void Polyline(std::initializer_list<POINT> points);

    // An empty or reversed rectangle fills nothing.
    void FillRect(const RECT& rect, TColor color);

    // Copies the pixels of sourceRect, unchanged, into destination. A
    // destination whose left is greater than its right is mirrored left to
    // right and covers the columns right + 1 .. left; likewise top and bottom.
    // The sizes must match (no scaling): std::invalid_argument otherwise, as
    // for a reversed source. Clipped to both bitmaps; the source may be this
    // canvas, overlapping or not.
    void CopyRect(const RECT& destination, const TCanvas& source, const RECT& sourceRect);

    // The whole of source with its top-left at (x, y).
    void Draw(int x, int y, const TBitmap& source);

    // Told the area that each drawing call above may have changed (so a view
    // showing the bitmap repaints just that); drawing through Handle() is not told.
    std::function<void(const RECT& changed)> OnChange;

private:
    void Changed(const RECT& rect) const;
    void AxisAlignedPolyline(std::span<const POINT> points);

    friend class TBitmap;
    explicit TCanvas(TBitmap& bitmap);

    void CopyPixels(const TBitmap& source, long long sourceLeft, long long sourceTop, long long width,
                    long long height, long long destinationLeft, long long destinationTop, bool mirrorX,
                    bool mirrorY);

    TBitmap& Bitmap;
    TColor PenColor = clBlack;
    UniquePen Pen;
    ObjectSelection PenSelection;
};

// A 32-bit top-down DIB section, selected into its own memory DC for its whole
// life. New pixels are black. A bitmap with no pixels is valid: its canvas
// draws nothing and its handle is null.
class TBitmap {
public:
    TBitmap();
    // std::invalid_argument for a negative or far too large size,
    // std::runtime_error when the system cannot make the bitmap.
    TBitmap(int width, int height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap() = default;

    int Width() const { return BitmapWidth; }
    int Height() const { return BitmapHeight; }
    HBITMAP Handle() const { return Dib.Get(); }

    TCanvas& Canvas() { return OwnCanvas; }
    const TCanvas& Canvas() const { return OwnCanvas; }

    // Keeps the pixels that lie in both the old and the new size; the others
    // are black. On failure the bitmap stays as it was.
    void SetSize(int width, int height);

    // Row y, Width() pixels of ColorToPixel form; null when the width is 0.
    // Drawing batched by GDI is finished first. std::out_of_range for a row
    // outside the bitmap.
    uint32_t* ScanLine(int y);
    const uint32_t* ScanLine(int y) const;

    // The colour at (x, y); CLR_INVALID outside the bitmap, as GetPixel.
    TColor Pixel(int x, int y) const;

private:
    friend class TCanvas;

    void Resize(int width, int height);

    UniqueMemoryDc Dc;
    // The pixels' memory, for all but small bitmaps: a section the system
    // gives out zeroed, so a bitmap takes memory only where something is
    // drawn. It outlives the DIB on it.
    UniqueKernelHandle Section;
    UniqueBitmap Dib;
    ObjectSelection DibSelection;
    uint32_t* Bits = nullptr;
    int BitmapWidth = 0;
    int BitmapHeight = 0;
    // False while nothing can have drawn into the pixels: they are all black.
    mutable bool Touched = false;
    TCanvas OwnCanvas; // after Dc: its pen is put back before the DC goes
};
