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

TCell TTessarineForm::PuzzleCellAt(int x, int y) const
{
    return TCell{CellAt(x, PieceWidth, CurrentGame.ResultedColumns()), CellAt(y, PieceHeight, CurrentGame.ResultedRows())};
}

TCell TTessarineForm::OriginalCellAt(int x, int y) const
{
    const int32_t columns = CurrentGame.ResultedColumns();
    const int32_t rows = CurrentGame.ResultedRows();
    return TCell{CellAt(x, columns > 0 ? OriginalPictureImage->GetWidth() / columns : 0, columns),
                 CellAt(y, rows > 0 ? OriginalPictureImage->GetHeight() / rows : 0, rows)};
}

void TTessarineForm::UpdatePuzzleCursor(TCell cell)
{
    PuzzlePictureImage->SetCursor(CurrentGame.IsPieceInPlace(cell) ? TCursor::Default : TCursor::HandPoint);
}

void TTessarineForm::ShowCellPosition(TCell cell)
{
    PositionLabel->SetCaption("Column " + std::to_string(cell.Column + 1) + ". Row " + std::to_string(cell.Row + 1) +
                              ".");
}

void TTessarineForm::PuzzlePictureImageMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    const TCell cell = PuzzleCellAt(X, Y);
    UpdatePuzzleCursor(cell);
    ShowCellPosition(cell);
    PuzzlePictureImage->SetShowHint(false);
    if (IsOnlyKeys(Shift, CtrlKey, AltKey) && CurrentGame.IsOnBoard(cell)) {
        const TPiece& piece = CurrentGame.PieceAt(cell);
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
    const TCell cell = PuzzleCellAt(X, Y);
    if (Button == TMouseButton::Left) {
        DragColumn = cell.Column;
        DragRow = cell.Row;
        if (CurrentGame.CanPickUp(cell)) {
            const TShiftState modifiers = Shift.Without(TShiftMember::Left);
            if (IsNoKey(modifiers)) {
                PuzzlePictureImage->BeginDrag();
            } else {
                if (IsOnlyKey(modifiers, CtrlKey))
                    ShowChange(CurrentGame.FlipHorizontally(cell));
                if (IsOnlyKey(modifiers, ShiftKey))
                    ShowChange(CurrentGame.FlipVertically(cell));
                DragColumn = DragRow = -1;
            }
        }
    }
    if (Button == TMouseButton::Right)
        MarkCell(cell);
}

void TTessarineForm::MarkCell(TCell cell)
{
    ShowChange(CurrentGame.MarkCell(cell));
}

void TTessarineForm::PuzzlePictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept)
{
    Accept = CurrentGame.AcceptsDrop(TCell{DragColumn, DragRow}, PuzzleCellAt(X, Y));
}

void TTessarineForm::Drop(TCell cell)
{
    const TGameChange change = CurrentGame.Drop(TCell{DragColumn, DragRow}, cell);
    if (!change.Any())
        return;
    ShowChange(change);
    UpdatePuzzleCursor(cell);
}

void TTessarineForm::PuzzlePictureImageDragDrop(TObject*, TObject*, int X, int Y)
{
    Drop(PuzzleCellAt(X, Y));
}

void TTessarineForm::OriginalPictureImageMouseMove(TObject*, TShiftState, int X, int Y)
{
    ShowCellPosition(OriginalCellAt(X, Y));
}

void TTessarineForm::OriginalPictureImageMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button == TMouseButton::Right)
        MarkCell(OriginalCellAt(X, Y));
}

void TTessarineForm::OriginalPictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept)
{
    Accept = CurrentGame.AcceptsDrop(TCell{DragColumn, DragRow}, OriginalCellAt(X, Y));
}

void TTessarineForm::OriginalPictureImageDragDrop(TObject*, TObject*, int X, int Y)
{
    Drop(OriginalCellAt(X, Y));
}
