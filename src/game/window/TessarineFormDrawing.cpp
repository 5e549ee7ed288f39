// The drawing of the two views: pieces copied from the backup picture, and the
// frames of the cells in the colours of their state.
#include "game/window/TessarineForm.h"

#include "gui/GdiHandles.h"

namespace {

// A cell's frame takes the first colour that applies: in place, then marked, then the light or
// dark grid.
const TColor InPlaceColor = clYellow;
const TColor MarkedColor = clRed;
const TColor LightGridColor = clSilver;
const TColor DarkGridColor = clBlack;

// The marks over the views, unlike the grid's colours: the keyboard's cursor,
// the target of a drag and the home of a hinted piece.
const COLORREF CursorColor = RGB(0, 120, 215);
const COLORREF TargetColor = RGB(0, 200, 0);
const COLORREF HomeColor = RGB(255, 0, 255);

// A frame two pixels wide (at the design's scale) just inside the cell's own frame.
void FrameInside(HDC dc, RECT cell, COLORREF color, int width)
{
    UniqueBrush brush(::CreateSolidBrush(color));
    // Each pass draws a one-pixel ring, starting at inset 1 so that the outermost ring keeps the
    // cell's own frame. With width 2, a cell 4 pixels wide gets the ring at inset 1 only: at inset
    // 2 nothing is left between its sides, and the check below skips it.
    for (int inset = 1; inset <= width; ++inset) {
        const RECT frame{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
        if (frame.right > frame.left && frame.bottom > frame.top)
            ::FrameRect(dc, &frame, brush.Get());
    }
}

// Copies the piece of a home from the backup picture to a place of a canvas,
// mirrored as the flags say.
void CopyHomePiece(TCanvas& target, int32_t x0, int32_t y0, const TCanvas& backup, int32_t homeColumn,
                   int32_t homeRow, int32_t width, int32_t height, bool flipHorizontal, bool flipVertical)
{
    // Source and destination have the same size, so the piece is copied without scaling. The
    // backup picture holds each piece at its home, which makes the home's column and row enough to
    // find it.
    const RECT source{homeColumn * width, homeRow * height, (homeColumn + 1) * width, (homeRow + 1) * height};
    RECT destination{x0, y0, x0 + width, y0 + height};
    // A mirrored copy is asked for by a rectangle that runs backwards. With x0 = 100 and width =
    // 50, left becomes 149 and right 99: the extent is -50, and the pixels covered are still 100
    // to 149. Without the -1 the piece would land one pixel off its cell.
    if (flipHorizontal) {
        destination.left = x0 + width - 1;
        destination.right = x0 - 1;
    }
    if (flipVertical) {
        destination.top = y0 + height - 1;
        destination.bottom = y0 - 1;
    }
    target.CopyRect(destination, backup, source);
}

} // namespace

void TTessarineForm::DrawPiece(int32_t homeColumn, int32_t homeRow, int32_t column, int32_t row,
                               bool flipHorizontal, bool flipVertical)
{
    // A piece at home shows as it is, whatever its flips.
    if (CurrentGame.IsPieceInPlace(TCell{homeColumn, homeRow}))
        flipHorizontal = flipVertical = false;
    // The copy covers the whole cell, the pixels of its frame included, so a frame has to be drawn
    // after the piece.
    CopyHomePiece(PuzzlePictureImage->Canvas(), column * PieceWidth, row * PieceHeight, BackupPictureImage->Canvas(),
                  homeColumn, homeRow, PieceWidth, PieceHeight, flipHorizontal, flipVertical);
}

// Draws the piece now lying in the given board cell at any spot of any canvas, where DrawPiece
// always targets the puzzle view. It applies the same rule that a piece at home is shown
// unflipped.
void TTessarineForm::CopyPiece(TCanvas& target, int32_t left, int32_t top, TCell cell)
{
    const TPiece& piece = CurrentGame.PieceAt(cell);
    const bool home = CurrentGame.IsPieceInPlace(cell);
    CopyHomePiece(target, left, top, BackupPictureImage->Canvas(), piece.HomeColumn, piece.HomeRow, PieceWidth,
                  PieceHeight, piece.FlipHorizontal && !home, piece.FlipVertical && !home);
}

void TTessarineForm::DrawCellPiece(TCell cell)
{
    const TPiece& piece = CurrentGame.PieceAt(cell);
    DrawPiece(piece.HomeColumn, piece.HomeRow, cell.Column, cell.Row, piece.FlipHorizontal != 0,
              piece.FlipVertical != 0);
}

void TTessarineForm::DrawPieces()
{
    TImageUpdate update(PuzzlePictureImage);
    for (int32_t r = 0; r < CurrentGame.ResultedRows(); ++r)
        for (int32_t c = 0; c < CurrentGame.ResultedColumns(); ++c)
            DrawCellPiece(TCell{c, r});
}

void TTessarineForm::DrawCellFrame(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t column, int32_t row,
                                   bool marked, bool lightGrid)
{
    TColor color = lightGrid ? LightGridColor : DarkGridColor;
    // Being in place wins over the mark: a marked cell whose piece is at home stays yellow.
    if (CurrentGame.IsPieceInPlace(TCell{column, row}))
        color = InPlaceColor;
    else if (marked)
        color = MarkedColor;
    TCanvas& canvas = image->Canvas();
    canvas.SetPenColor(color);
    const int32_t x0 = column * cellWidth;
    const int32_t y0 = row * cellHeight;
    // The far edges are the cell's own last pixels. At 50 pixels a cell, column 2 spans 100 to 149
    // and column 3 starts at 150, so recolouring one frame leaves the neighbours' frames
    // untouched.
    const int32_t x1 = x0 + cellWidth - 1;
    const int32_t y1 = y0 + cellHeight - 1;
    canvas.Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// Both DrawGrid and DrawCellFrames ask this, so a finished game gets no new frames in either view.
// Frames already on the picture are not erased here.
bool TTessarineForm::FramesShown() const
{
    return CurrentGame.Stage() != TGameStage::Finished;
}

void TTessarineForm::DrawGrid(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t columns, int32_t rows)
{
    if (!FramesShown())
        return;
    TImageUpdate update(image);
    // The box is asked once for the whole grid: asking a control costs more than a frame.
    const bool lightGrid = LightGridCheckBox->GetChecked();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            DrawCellFrame(image, cellWidth, cellHeight, c, r, false, lightGrid);
}

void TTessarineForm::DrawOriginalGrid(TImage* image, int32_t columns, int32_t rows)
{
    // Guards the divisions below when there is no grid.
    if (columns <= 0 || rows <= 0)
        return;
    // The cell size is rounded down: a picture 1000 pixels wide in 7 columns gives cells of 142,
    // and the last 6 pixels stay outside the grid. OriginalCellRect divides the same way, so its
    // marks line up with these frames.
    DrawGrid(image, image->Picture().Width() / columns, image->Picture().Height() / rows, columns, rows);
}

void TTessarineForm::DrawGrids()
{
    DrawGrid(PuzzlePictureImage, PieceWidth, PieceHeight, CurrentGame.ResultedColumns(), CurrentGame.ResultedRows());
    DrawOriginalGrid(OriginalPictureImage, CurrentGame.ResultedColumns(), CurrentGame.ResultedRows());
}

// Redraws the frame of one cell in both views, so that the mark shows in the two pictures alike.
// Passing marked as false brings back the in-place or grid colour.
void TTessarineForm::DrawCellFrames(int32_t column, int32_t row, bool marked)
{
    const int32_t columns = CurrentGame.ResultedColumns();
    const int32_t rows = CurrentGame.ResultedRows();
    if (columns <= 0 || rows <= 0 || !FramesShown())
        return;
    const bool lightGrid = LightGridCheckBox->GetChecked();
    DrawCellFrame(OriginalPictureImage, OriginalPictureImage->Picture().Width() / columns,
                  OriginalPictureImage->Picture().Height() / rows, column, row, marked, lightGrid);
    DrawCellFrame(PuzzlePictureImage, PieceWidth, PieceHeight, column, row, marked, lightGrid);
}

RECT TTessarineForm::PuzzleCellRect(TCell cell) const
{
    const int32_t x0 = cell.Column * PieceWidth;
    const int32_t y0 = cell.Row * PieceHeight;
    // Right and bottom lie one past the cell's last pixel, as GDI fills and frames expect, unlike
    // the inclusive corners in DrawCellFrame.
    return RECT{x0, y0, x0 + PieceWidth, y0 + PieceHeight};
}

RECT TTessarineForm::OriginalCellRect(TCell cell) const
{
    const int32_t columns = CurrentGame.ResultedColumns();
    const int32_t rows = CurrentGame.ResultedRows();
    // The empty rectangle is harmless to FrameInside, which draws no ring in it.
    if (columns <= 0 || rows <= 0)
        return RECT{};
    const int32_t width = OriginalPictureImage->Picture().Width() / columns;
    const int32_t height = OriginalPictureImage->Picture().Height() / rows;
    return RECT{cell.Column * width, cell.Row * height, (cell.Column + 1) * width, (cell.Row + 1) * height};
}

// Draws straight to the given device context and leaves the view's picture unchanged, so moving a
// mark needs a repaint but no redrawing of pieces. Later marks cover earlier ones: where the
// target and the cursor share a cell, the cursor's frame is the one seen.
void TTessarineForm::PaintPuzzleOverlay(HDC dc)
{
    if (!CurrentGame.HasBoard() || PieceWidth <= 0 || PieceHeight <= 0)
        return;
    const std::optional<TCell> picked = CurrentGame.PickedCell();
    const TCell cursor = CurrentGame.CursorCell();
    if (picked) {
        // The piece in hand leaves a hatched place behind and shows where the cursor carries it.
        UniqueBrush hatch(::CreateHatchBrush(HS_BDIAGONAL, CursorColor));
        const RECT from = PuzzleCellRect(*picked);
        // The transparent mode lets the piece show between the hatch lines; the old mode is put
        // back for whatever is drawn next.
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        ::FillRect(dc, &from, hatch.Get());
        ::SetBkMode(dc, oldMode);
        // While the cursor is still on the picked cell there is only the hatch; a copy drawn there
        // would cover it.
        if (cursor != *picked) {
            TBitmap carried(PieceWidth, PieceHeight);
            CopyPiece(carried.Canvas(), 0, 0, *picked);
            const RECT to = PuzzleCellRect(cursor);
            ::BitBlt(dc, to.left, to.top, PieceWidth, PieceHeight, carried.Canvas().Handle(), 0, 0, SRCCOPY);
        }
    }
    if (DropTarget)
        FrameInside(dc, PuzzleCellRect(*DropTarget), TargetColor, Scaled(2));
    // With a piece in hand the cursor is framed even without focus or keyboard use, since it shows
    // where the piece is carried.
    if ((PuzzleFocused && KeyboardInUse) || picked)
        FrameInside(dc, PuzzleCellRect(cursor), CursorColor, Scaled(2));
}

void TTessarineForm::PaintOriginalOverlay(HDC dc)
{
    // The hint is checked against the current board, so a home outside its cells is not framed.
    if (HintHome && CurrentGame.IsOnBoard(*HintHome))
        FrameInside(dc, OriginalCellRect(*HintHome), HomeColor, Scaled(2));
}
