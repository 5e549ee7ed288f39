// The pointer over the two views: picking up, dropping, mirroring and marking
// pieces, the cell under the pointer, and the hint of where a piece belongs.
#include "game/TessarineForm.h"

#include "gui/Application.h"
#include "units/Input.h"

#include <algorithm>

namespace {

const int ShiftKey = ShiftMemberNumber(TShiftMember::Shift);
const int AltKey = ShiftMemberNumber(TShiftMember::Alt);
const int CtrlKey = ShiftMemberNumber(TShiftMember::Ctrl);

// The cell of a coordinate: points outside the view (reported while a button
// is held) go to the nearest cell, never off the board.
int32_t CellAt(int coordinate, int32_t cellSize, int32_t cells)
{
    if (cells <= 0)
        return 0;
    const int32_t cell = cellSize > 0 ? coordinate / cellSize : 0;
    return std::clamp<int32_t>(cell, 0, cells - 1);
}

const char* YesNo(uint8_t flag)
{
    return flag ? "YES" : "NO";
}

} // namespace

int32_t TTessarineForm::PuzzleColumnAt(int x) const
{
    return CellAt(x, Board.PieceWidth, Board.ResultedColumns);
}

int32_t TTessarineForm::PuzzleRowAt(int y) const
{
    return CellAt(y, Board.PieceHeight, Board.ResultedRows);
}

int32_t TTessarineForm::OriginalColumnAt(int x) const
{
    const int32_t columns = Board.ResultedColumns;
    return CellAt(x, columns > 0 ? OriginalPictureImage->GetWidth() / columns : 0, columns);
}

int32_t TTessarineForm::OriginalRowAt(int y) const
{
    const int32_t rows = Board.ResultedRows;
    return CellAt(y, rows > 0 ? OriginalPictureImage->GetHeight() / rows : 0, rows);
}

void TTessarineForm::UpdatePuzzleCursor(int32_t column, int32_t row)
{
    PuzzlePictureImage->SetCursor(Board.IsPieceInPlace(column, row) ? TCursor::Default : TCursor::HandPoint);
}

void TTessarineForm::ShowCellPosition(int32_t column, int32_t row)
{
    PositionLabel->SetCaption("Column " + std::to_string(column + 1) + ". Row " + std::to_string(row + 1) + ".");
}

void TTessarineForm::PuzzlePictureImageMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    const int32_t c = PuzzleColumnAt(X);
    const int32_t r = PuzzleRowAt(Y);
    UpdatePuzzleCursor(c, r);
    ShowCellPosition(c, r);
    PuzzlePictureImage->SetShowHint(false);
    if (IsOnlyKeys(Shift, CtrlKey, AltKey)) {
        const TPiece& piece = Board.Pieces[c][r];
        PuzzlePictureImage->SetShowHint(true);
        PuzzlePictureImage->SetHint("Column " + std::to_string(piece.HomeColumn + 1) + "; Row " +
                                    std::to_string(piece.HomeRow + 1) + "; Flip horiz " +
                                    YesNo(piece.FlipHorizontal) + "; Flip vert " + YesNo(piece.FlipVertical));
        POINT pointer{};
        ::GetCursorPos(&pointer);
        Application().ActivateHint(pointer);
    }
}

void TTessarineForm::PuzzlePictureImageMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::Left) {
        Board.DragColumn = PuzzleColumnAt(X);
        Board.DragRow = PuzzleRowAt(Y);
        if (!Board.IsPieceInPlace(Board.DragColumn, Board.DragRow)) {
            const TShiftState modifiers = Shift.Without(TShiftMember::Left);
            if (IsNoKey(modifiers)) {
                PuzzlePictureImage->BeginDrag();
            } else {
                if (IsOnlyKey(modifiers, CtrlKey))
                    FlipPieceHorizontally(Board.DragColumn, Board.DragRow);
                if (IsOnlyKey(modifiers, ShiftKey))
                    FlipPieceVertically(Board.DragColumn, Board.DragRow);
                Board.DragColumn = Board.DragRow = -1;
            }
        }
    }
    if (Button == TMouseButton::Right) {
        UnmarkCell();
        MarkCell(PuzzleColumnAt(X), PuzzleRowAt(Y));
    }
}

bool TTessarineForm::AcceptsDrop(int32_t column, int32_t row) const
{
    return !((column == Board.DragColumn && row == Board.DragRow) || Board.IsPieceInPlace(column, row));
}

void TTessarineForm::PuzzlePictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept)
{
    Accept = AcceptsDrop(PuzzleColumnAt(X), PuzzleRowAt(Y));
}

void TTessarineForm::Drop(int32_t column, int32_t row)
{
    if (column == Board.DragColumn && row == Board.DragRow)
        return;
    MoveDraggedPiece(column, row);
    if (Board.CountWrongMove(column, row))
        ShowWrongMoves();
}

void TTessarineForm::PuzzlePictureImageDragDrop(TObject*, TObject*, int X, int Y)
{
    Drop(PuzzleColumnAt(X), PuzzleRowAt(Y));
}

void TTessarineForm::OriginalPictureImageMouseMove(TObject*, TShiftState, int X, int Y)
{
    ShowCellPosition(OriginalColumnAt(X), OriginalRowAt(Y));
}

void TTessarineForm::OriginalPictureImageMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button == TMouseButton::Right) {
        UnmarkCell();
        MarkCell(OriginalColumnAt(X), OriginalRowAt(Y));
    }
}

void TTessarineForm::OriginalPictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept)
{
    Accept = AcceptsDrop(OriginalColumnAt(X), OriginalRowAt(Y));
}

void TTessarineForm::OriginalPictureImageDragDrop(TObject*, TObject*, int X, int Y)
{
    Drop(OriginalColumnAt(X), OriginalRowAt(Y));
}
