// The drawing of the two views: pieces copied from the backup picture, and the
// frames of the cells in the colours of their state.
#include "game/TessarineForm.h"

namespace {

const TColor InPlaceColor = clYellow;
const TColor MarkedColor = clRed;
const TColor LightGridColor = clSilver;
const TColor DarkGridColor = clBlack;

} // namespace

// Copies one piece from its home cell in the backup picture to a cell of the puzzle view. The
// puzzle view itself is never the source, so pieces already drawn there cannot spoil the ones that
// follow.
void TTessarineForm::DrawPiece(int32_t homeColumn, int32_t homeRow, int32_t column, int32_t row,
                               bool flipHorizontal, bool flipVertical)
{
    const int32_t width = PieceWidth;
    const int32_t height = PieceHeight;
    // Right and bottom lie one past the last pixel: home column 2 with pieces 40 wide gives 80 to
    // 120, which covers the pixels 80 to 119.
    const RECT source{homeColumn * width, homeRow * height, (homeColumn + 1) * width, (homeRow + 1) * height};
    // A piece at home shows as it is, whatever its flips.
    if (CurrentGame.IsPieceInPlace(TCell{homeColumn, homeRow}))
        flipHorizontal = flipVertical = false;
    const int32_t x0 = column * width;
    const int32_t y0 = row * height;
    RECT destination{x0, y0, x0 + width, y0 + height};
    // A destination whose right edge lies left of its left edge is copied mirrored. Column 2 with
    // width 40 turns from 80..120 into 119..79: the same forty pixels, walked backwards. Without
    // the -1 at both ends the mirrored piece would sit one pixel off.
    if (flipHorizontal) {
        destination.left = x0 + width - 1;
        destination.right = x0 - 1;
    }
    if (flipVertical) {
        destination.top = y0 + height - 1;
        destination.bottom = y0 - 1;
    }
    PuzzlePictureImage->Canvas().CopyRect(destination, BackupPictureImage->Canvas(), source);
}

void TTessarineForm::DrawCellPiece(TCell cell)
{
    const TPiece& piece = CurrentGame.PieceAt(cell);
    DrawPiece(piece.HomeColumn, piece.HomeRow, cell.Column, cell.Row, piece.FlipHorizontal != 0,
              piece.FlipVertical != 0);
}

// Each piece fills its whole cell and paints over the frame there, so the grid has to be drawn
// after the pieces, not before.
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
    // Being in place outranks the mark: a marked cell whose piece is home is framed in yellow, not
    // red.
    if (CurrentGame.IsPieceInPlace(TCell{column, row}))
        color = InPlaceColor;
    else if (marked)
        color = MarkedColor;
    TCanvas& canvas = image->Canvas();
    canvas.SetPenColor(color);
    const int32_t x0 = column * cellWidth;
    const int32_t y0 = row * cellHeight;
    // The frame stays inside its own cell: column 2 with width 40 runs from 80 to 119 and the next
    // frame begins at 120. One cell can thus be framed anew without touching its neighbours.
    const int32_t x1 = x0 + cellWidth - 1;
    const int32_t y1 = y0 + cellHeight - 1;
    // Polyline does not close a figure by itself, so the first corner is repeated at the end.
    canvas.Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// Frames are drawn as unmarked, so a red mark is gone after this until its cell is drawn again
// through DrawCellFrames.
void TTessarineForm::DrawGrid(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t columns, int32_t rows)
{
    TImageUpdate update(image);
    // The box is asked once for the whole grid: asking a control costs more than a frame.
    const bool lightGrid = LightGridCheckBox->GetChecked();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            DrawCellFrame(image, cellWidth, cellHeight, c, r, false, lightGrid);
}

void TTessarineForm::DrawOriginalGrid(TImage* image, int32_t columns, int32_t rows)
{
    if (columns <= 0 || rows <= 0)
        return;
    // This view has no stored piece size, so the cell comes from the picture, rounded down: 600
    // pixels in 7 columns give cells of 85, and the last 5 pixels stay outside the grid.
    DrawGrid(image, image->Picture().Width() / columns, image->Picture().Height() / rows, columns, rows);
}

void TTessarineForm::DrawGrids()
{
    DrawGrid(PuzzlePictureImage, PieceWidth, PieceHeight, CurrentGame.ResultedColumns(), CurrentGame.ResultedRows());
    DrawOriginalGrid(OriginalPictureImage, CurrentGame.ResultedColumns(), CurrentGame.ResultedRows());
}

void TTessarineForm::DrawCellFrames(int32_t column, int32_t row, bool marked)
{
    const int32_t columns = CurrentGame.ResultedColumns();
    const int32_t rows = CurrentGame.ResultedRows();
    // Guards the divisions below while there is no board.
    if (columns <= 0 || rows <= 0)
        return;
    const bool lightGrid = LightGridCheckBox->GetChecked();
    DrawCellFrame(OriginalPictureImage, OriginalPictureImage->Picture().Width() / columns,
                  OriginalPictureImage->Picture().Height() / rows, column, row, marked, lightGrid);
    DrawCellFrame(PuzzlePictureImage, PieceWidth, PieceHeight, column, row, marked, lightGrid);
}
