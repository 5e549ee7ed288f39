#include "game/window/BoardPainting.h"

#include "gui/GdiHandles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// The grid's colours: a cell in place, the marked cell, and the grid itself.
COLORREF FrameColor(TFrame frame)
{
    switch (frame) {
    case TFrame::InPlace:
        return clYellow;
    case TFrame::Marked:
        return clRed;
    case TFrame::Light:
        return clSilver;
    case TFrame::Dark:
    case TFrame::None:
        break;
    }
    return clBlack;
}

// The marks over the views, unlike the grid's colours: the keyboard's cursor,
// the target of a drag and the home of a hinted piece.
const COLORREF CursorColor = RGB(0, 120, 215);
const COLORREF TargetColor = RGB(0, 200, 0);
const COLORREF HomeColor = RGB(255, 0, 255);

RECT RectOf(const TViewRect& rect)
{
    return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// The cell's own frame, on its outermost pixels.
void DrawFrame(HDC dc, const RECT& cell, TFrame frame)
{
    if (frame == TFrame::None)
        return;
    ::SetDCPenColor(dc, FrameColor(frame));
    const LONG right = cell.right - 1;
    const LONG bottom = cell.bottom - 1;
    const POINT corners[] = {{cell.left, cell.top}, {right, cell.top}, {right, bottom}, {cell.left, bottom},
                             {cell.left, cell.top}};
    ::Polyline(dc, corners, 5);
}

void DrawFrame(TCanvas& canvas, const RECT& cell, TFrame frame)
{
    if (frame == TFrame::None)
        return;
    canvas.SetPenColor(FrameColor(frame));
    const LONG right = cell.right - 1;
    const LONG bottom = cell.bottom - 1;
    canvas.Polyline({{cell.left, cell.top}, {right, cell.top}, {right, bottom}, {cell.left, bottom},
                     {cell.left, cell.top}});
}

// A frame of the given width just inside the cell's own frame.
void FrameInside(HDC dc, const RECT& cell, COLORREF color, int width)
{
    UniqueBrush brush(::CreateSolidBrush(color));
    for (int inset = 1; inset <= width; ++inset) {
        const RECT frame{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
        if (frame.right > frame.left && frame.bottom > frame.top)
            ::FrameRect(dc, &frame, brush.Get());
    }
}

// The cells of the area that are to be painted, each in turn: two cells far
// apart make a large area around them, of which only they are to be painted.
template <typename Paint> void ForEachCell(HDC dc, const TViewCut& cut, const RECT& area, Paint paint)
{
    const auto cells = cut.CellsIn(TViewRect{area.left, area.top, area.right, area.bottom});
    if (!cells)
        return;
    for (int32_t row = cells->first.Row; row <= cells->second.Row; ++row)
        for (int32_t column = cells->first.Column; column <= cells->second.Column; ++column) {
            const TCell cell{column, row};
            const RECT rect = RectOf(cut.CellRect(cell));
            if (::RectVisible(dc, &rect))
                paint(cell, rect);
        }
}

} // namespace

void CopyPiece(TBitmap& target, int left, int top, const TBitmap& picture, const TViewCut& cut,
               const TPieceLook& piece)
{
    const TViewRect home = cut.CellRect(piece.Home);
    const int width = cut.CellWidth;
    const int height = cut.CellHeight;
    if (piece.Turn == 0) {
        // A reversed destination mirrors the copy.
        RECT destination{left, top, left + width, top + height};
        if (piece.FlipHorizontal) {
            destination.left = left + width - 1;
            destination.right = left - 1;
        }
        if (piece.FlipVertical) {
            destination.top = top + height - 1;
            destination.bottom = top - 1;
        }
        target.Canvas().CopyRect(destination, picture.Canvas(), RectOf(home));
        return;
    }
    // Each pixel of the cell taken from where the turn brings it from: turned
    // back (a quarter clockwise shows at (x, y) what lay at (y, side - 1 - x)),
    // then mirrored back.
    if (piece.Turn % 2 != 0 && width != height)
        throw std::invalid_argument("A piece turned by a quarter needs a square cell.");
    if (left < 0 || top < 0 || left + width > target.Width() || top + height > target.Height() ||
        home.Right > picture.Width() || home.Bottom > picture.Height())
        throw std::out_of_range("A turned piece is copied inside both bitmaps only.");
    // Rows lie one after another, top first: one look at each bitmap's pixels.
    uint32_t* const into = target.ScanLine(0);
    const uint32_t* const from = picture.ScanLine(0);
    const auto targetStride = static_cast<size_t>(target.Width());
    const auto pictureStride = static_cast<size_t>(picture.Width());
    for (int y = 0; y < height; ++y) {
        uint32_t* row = into + static_cast<size_t>(top + y) * targetStride + static_cast<size_t>(left);
        for (int x = 0; x < width; ++x) {
            int sx = x;
            int sy = y;
            switch (piece.Turn) {
            case 1:
                sx = y;
                sy = width - 1 - x;
                break;
            case 2:
                sx = width - 1 - x;
                sy = height - 1 - y;
                break;
            default:
                sx = height - 1 - y;
                sy = x;
                break;
            }
            if (piece.FlipHorizontal)
                sx = width - 1 - sx;
            if (piece.FlipVertical)
                sy = height - 1 - sy;
            row[x] = from[static_cast<size_t>(home.Top + sy) * pictureStride + static_cast<size_t>(home.Left + sx)];
        }
    }
}

// A paused game shows nothing of its picture.
static bool PaintPause(HDC dc, const RECT& area, const TPuzzleTable& table)
{
    if (!table.Paused())
        return false;
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    return true;
}

void PaintPuzzleCells(HDC dc, const RECT& area, const TPuzzleTable& table, const TBitmap& picture, int markWidth)
{
    if (PaintPause(dc, area, table))
        return;
    const TViewCut& cut = table.Cut().Puzzle;
    // Each cell is put together off the screen and copied there at once: a
    // drawing call on the screen costs many on a bitmap.
    std::unique_ptr<TBitmap> composed;
    UniqueBrush hatch;
    ForEachCell(dc, cut, area, [&](TCell cell, const RECT& rect) {
        if (!composed)
            composed = std::make_unique<TBitmap>(cut.CellWidth, cut.CellHeight);
        TCanvas& canvas = composed->Canvas();
        const RECT inside{0, 0, cut.CellWidth, cut.CellHeight};
        const TPuzzleCellLook look = table.PuzzleCell(cell);
        CopyPiece(*composed, 0, 0, picture, cut, look.Piece);
        DrawFrame(canvas, inside, look.Frame);
        if (look.Hatched) {
            // The piece in hand leaves a hatched place behind.
            if (!hatch)
                hatch = UniqueBrush(::CreateHatchBrush(HS_BDIAGONAL, CursorColor));
            const int oldMode = ::SetBkMode(canvas.Handle(), TRANSPARENT);
            ::FillRect(canvas.Handle(), &inside, hatch.Get());
            ::SetBkMode(canvas.Handle(), oldMode);
        }
        if (look.Carried)
            CopyPiece(*composed, 0, 0, picture, cut, *look.Carried);
        if (look.DropTarget)
            FrameInside(canvas.Handle(), inside, TargetColor, markWidth);
        if (look.Cursor)
            FrameInside(canvas.Handle(), inside, CursorColor, markWidth);
        ::BitBlt(dc, rect.left, rect.top, cut.CellWidth, cut.CellHeight, canvas.Handle(), 0, 0, SRCCOPY);
    });
}

void PaintOriginalCells(HDC dc, const RECT& area, const TPuzzleTable& table, int markWidth)
{
    if (PaintPause(dc, area, table))
        return;
    const TViewCut& cut = table.Cut().Original;
    ObjectSelection pen(dc, ::GetStockObject(DC_PEN));
    ForEachCell(dc, cut, area, [&](TCell cell, const RECT& rect) {
        const TOriginalCellLook look = table.OriginalCell(cell);
        DrawFrame(dc, rect, look.Frame);
        if (look.HintHome)
            FrameInside(dc, rect, HomeColor, markWidth);
    });
}

void PaintCelebration(HDC dc, const RECT& view, int step, int markWidth)
{
    const COLORREF gold = RGB(255, 200, 40);
    FrameInside(dc, RECT{view.left - 1, view.top - 1, view.right + 1, view.bottom + 1}, gold, 2 * markWidth);
    if (step >= CelebrationSteps)
        return;
    // The same stars each time, from a fixed sequence: each rises from its
    // place, grows and shrinks again by the last step.
    const int width = view.right - view.left;
    const int height = view.bottom - view.top;
    uint32_t seed = 2463534242u;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    UniqueBrush brush(::CreateSolidBrush(gold));
    const int size = markWidth * 3 * (CelebrationSteps / 2 - std::abs(step - CelebrationSteps / 2)) / 4;
    for (int star = 0; star < 24; ++star) {
        const int x = view.left + static_cast<int>(next() % static_cast<uint32_t>(std::max(width, 1)));
        const int rise = static_cast<int>(next() % 4 + 1) * step * markWidth;
        const int y = view.top + static_cast<int>(next() % static_cast<uint32_t>(std::max(height, 1))) - rise;
        if (size <= 0 || y < view.top)
            continue;
        // A star of four points: two bars across each other.
        const RECT across{x - size, y - markWidth / 2, x + size + 1, y + markWidth / 2 + 1};
        const RECT down{x - markWidth / 2, y - size, x + markWidth / 2 + 1, y + size + 1};
        ::FillRect(dc, &across, brush.Get());
        ::FillRect(dc, &down, brush.Get());
    }
}
