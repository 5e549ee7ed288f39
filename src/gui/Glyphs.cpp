#include "gui/Glyphs.h"

#include "gui/Dpi.h"
#include "gui/GdiHandles.h"
#include "gui/Graphics.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Left out of the image list's images.
const TColor Transparent = RGB(255, 0, 255);

// The grid the glyphs are drawn in.
const int DesignGlyphSize = 16;

// The button states of the common controls' image lists, 1-based; the fourth is disabled.
const int ButtonStates = 6;
const int DisabledState = 4;

// Draws in the design's 16 x 16 grid onto a bitmap of the glyph's size:
// places, line widths and the letter's height scaled alike.
class GlyphPainter {
public:
    GlyphPainter(TBitmap& bitmap, int size) : Dc(bitmap.Canvas().Handle()), Size(size) {}

    void Line(TColor color, int width, std::initializer_list<POINT> points)
    {
        UniquePen pen(::CreatePen(PS_SOLID, std::max(Scaled(width), 1), color));
        ObjectSelection selected(Dc, pen.Get());
        const std::vector<POINT> scaled = Scaled(points);
        ::Polyline(Dc, scaled.data(), static_cast<int>(scaled.size()));
    }

    void Shape(TColor outline, TColor fill, std::initializer_list<POINT> points)
    {
        UniquePen pen(::CreatePen(PS_SOLID, std::max(Scaled(1), 1), outline));
        UniqueBrush brush(::CreateSolidBrush(fill));
        ObjectSelection selectedPen(Dc, pen.Get());
        ObjectSelection selectedBrush(Dc, brush.Get());
        const std::vector<POINT> scaled = Scaled(points);
        ::Polygon(Dc, scaled.data(), static_cast<int>(scaled.size()));
    }

    void Circle(TColor outline, TColor fill, const RECT& r)
    {
        UniquePen pen(::CreatePen(PS_SOLID, std::max(Scaled(1), 1), outline));
        UniqueBrush brush(::CreateSolidBrush(fill));
        ObjectSelection selectedPen(Dc, pen.Get());
        ObjectSelection selectedBrush(Dc, brush.Get());
        ::Ellipse(Dc, Scaled(r.left), Scaled(r.top), Scaled(r.right), Scaled(r.bottom));
    }

    void Text(TColor color, const wchar_t* text)
    {
        UniqueFont font(::CreateFontW(-Scaled(14), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                      NONANTIALIASED_QUALITY, 0, L"Tahoma"));
        ObjectSelection selected(Dc, font.Get());
        ::SetBkMode(Dc, TRANSPARENT);
        ::SetTextColor(Dc, color);
        RECT r{0, 0, Size, Size};
        ::DrawTextW(Dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    int Scaled(int value) const { return ::MulDiv(value, Size, DesignGlyphSize); }

    std::vector<POINT> Scaled(std::initializer_list<POINT> points) const
    {
        std::vector<POINT> scaled;
        for (const POINT& p : points)
            scaled.push_back(POINT{Scaled(p.x), Scaled(p.y)});
        return scaled;
    }

    HDC Dc;
    int Size;
};

void Paint(TGlyph glyph, TBitmap& bitmap, int size)
{
    bitmap.Canvas().FillRect(RECT{0, 0, size, size}, Transparent);
    GlyphPainter paint(bitmap, size);
    switch (glyph) {
    case TGlyph::Ok:
        paint.Line(RGB(0, 140, 0), 3, {{3, 8}, {6, 11}, {12, 4}});
        break;
    case TGlyph::Cancel:
        paint.Line(RGB(200, 0, 0), 3, {{4, 4}, {11, 11}});
        paint.Line(RGB(200, 0, 0), 3, {{11, 4}, {4, 11}});
        break;
    case TGlyph::Help:
        paint.Circle(RGB(0, 0, 160), RGB(40, 90, 220), RECT{0, 0, 16, 16});
        paint.Text(clWhite, L"?");
        break;
    case TGlyph::Folder:
        paint.Shape(RGB(128, 96, 0), RGB(255, 210, 80), {{1, 4}, {6, 4}, {7, 6}, {14, 6}, {14, 13}, {1, 13}});
        break;
    case TGlyph::Page:
        paint.Shape(RGB(80, 80, 80), clWhite, {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}});
        paint.Line(RGB(120, 120, 120), 1, {{5, 6}, {11, 6}});
        paint.Line(RGB(120, 120, 120), 1, {{5, 8}, {11, 8}});
        paint.Line(RGB(120, 120, 120), 1, {{5, 10}, {11, 10}});
        break;
    case TGlyph::Stop:
        paint.Shape(RGB(120, 0, 0), RGB(220, 30, 30),
                    {{5, 1}, {10, 1}, {14, 5}, {14, 10}, {10, 14}, {5, 14}, {1, 10}, {1, 5}});
        paint.Line(clWhite, 2, {{4, 8}, {12, 8}});
        break;
    case TGlyph::Arrow:
        paint.Shape(RGB(0, 100, 0), RGB(60, 180, 60), {{6, 1}, {10, 1}, {10, 7}, {13, 7}, {8, 13}, {3, 7}, {6, 7}});
        break;
    case TGlyph::Envelope:
        paint.Shape(RGB(80, 80, 80), RGB(250, 250, 230), {{1, 3}, {14, 3}, {14, 12}, {1, 12}});
        paint.Line(RGB(80, 80, 80), 1, {{1, 3}, {8, 9}, {15, 2}});
        break;
    case TGlyph::Globe:
        paint.Circle(RGB(0, 70, 140), RGB(90, 170, 240), RECT{1, 1, 15, 15});
        paint.Line(RGB(0, 70, 140), 1, {{1, 8}, {15, 8}});
        paint.Line(RGB(0, 70, 140), 1, {{8, 1}, {8, 15}});
        break;
    case TGlyph::None:
        break;
    }
}

// A light grey with the lightness of the pixel, as the system greys disabled pictures.
uint32_t Greyed(uint32_t pixel)
{
    const uint32_t r = (pixel >> 16) & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = pixel & 0xFF;
    const uint32_t light = 128 + (r * 30 + g * 59 + b * 11) / 100 / 2;
    return (light << 16) | (light << 8) | light;
}

// A bitmap that belongs to no DC, as the image list takes them, with its
// alpha channel: opaque where the glyph is drawn, clear where it is not. A
// masked list would do for a button in its normal state, but the common
// controls draw a focused button's picture without the mask: on black.
UniqueBitmap Detached(const TBitmap& source, bool greyed)
{
    const int size = source.Width();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        throw std::runtime_error("A button picture could not be made.");
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        const uint32_t* row = source.ScanLine(y);
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = row[x] & 0xFFFFFF;
            pixels[y * size + x] =
                pixel == ColorToPixel(Transparent) ? 0 : 0xFF000000u | (greyed ? Greyed(pixel) : pixel);
        }
    }
    return bitmap;
}

} // namespace

int GlyphSize(int dpi)
{
    return ScaledToDpi(DesignGlyphSize, dpi);
}

UniqueImageList MakeButtonGlyphs(TGlyph glyph, int dpi)
{
    if (glyph == TGlyph::None)
        return {};
    const int size = GlyphSize(dpi);
    TBitmap picture(size, size);
    Paint(glyph, picture, size);
    UniqueImageList list(::ImageList_Create(size, size, ILC_COLOR32, 6, 0));
    if (!list)
        throw std::runtime_error("The pictures of a button could not be made.");
    UniqueBitmap normal = Detached(picture, false);
    UniqueBitmap disabled = Detached(picture, true);
    for (int state = 1; state <= ButtonStates; ++state)
        ::ImageList_Add(list.Get(), state == DisabledState ? disabled.Get() : normal.Get(), nullptr);
    return list;
}
