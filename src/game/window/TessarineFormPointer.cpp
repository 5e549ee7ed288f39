// The pointer over the two views: picking up, dropping, mirroring and marking
// pieces, the cell under the pointer, and the hint of where a piece belongs.
#include "game/window/TessarineForm.h"

#include "gui/Application.h"
#include "gui/Input.h"

#include <algorithm>

namespace {

const int ShiftKey = ShiftMemberNumber(TShiftMember::Shift);
const int AltKey = ShiftMemberNumber(TShiftMember::Alt);
const int CtrlKey = ShiftMemberNumber(TShiftMember::Ctrl);

// The cell of a coordinate: points outside the view (reported while a button
// is held) go to the nearest cell, never off the board.
int32_t CellAt(int coordinate, int32_t cellSize, int32_t cells)
{
    // A board without cells would give std::clamp an upper bound of -1 below its lower bound of 0,
    // which is undefined; cell 0 is answered instead, and callers that need a real piece ask the
    // game whether the cell is on the board.
    if (cells <= 0)
        return 0;
    // A cell size of 0 must not reach the division. With cells 40 wide on a board of 6, coordinate
    // 95 gives cell 2, 300 gives 7 and is clamped to 5, and -50 gives -1 and becomes 0.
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
    // The cell size is worked out from the view's own size, and the division drops the remainder.
    // A view 500 wide with 7 columns has cells of 71, so x = 499 falls into cell 7, which CellAt
    // brings back to the last one, 6.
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
    // Cells count from 0 in the game and from 1 for the player: column 0, row 2 reads "Column 1.
    // Row 3."
    PositionLabel->SetCaption("Column " + std::to_string(cell.Column + 1) + ". Row " + std::to_string(cell.Row + 1) +
                              ".");
}

void TTessarineForm::PuzzlePictureImageMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    const TCell cell = PuzzleCellAt(X, Y);
    UpdatePuzzleCursor(cell);
    ShowCellPosition(cell);
    // Switched off at each move and on again only with the keys held, so a pointer resting on the
    // view does not bring up the text of an earlier cell.
    PuzzlePictureImage->SetShowHint(false);
    // The board is asked as well as the keys: an empty board also yields cell 0, 0, and there is
    // no piece to read there.
    if (IsOnlyKeys(Shift, CtrlKey, AltKey) && CurrentGame.IsOnBoard(cell)) {
        const TPiece& piece = CurrentGame.PieceAt(cell);
        PuzzlePictureImage->SetShowHint(true);
        PuzzlePictureImage->SetHint("Column " + std::to_string(piece.HomeColumn + 1) + "; Row " +
                                    std::to_string(piece.HomeRow + 1) + "; Flip horiz " +
                                    YesNo(piece.FlipHorizontal) + "; Flip vert " + YesNo(piece.FlipVertical));
        // X and Y are relative to the view, while ActivateHint looks for the window under a point
        // of the screen.
        POINT pointer{};
        ::GetCursorPos(&pointer);
        Application().ActivateHint(pointer);
        // Where it belongs, framed in the original view while the hint shows.
        if (!Application().ShownHint().empty())
            SetHintHome(TCell{piece.HomeColumn, piece.HomeRow});
    }
}

// Shared by the two frames: the caller names the mark, its view and the method that turns a cell
// into that view's rectangle. The cell left is repainted to lose its frame and the cell entered to
// gain one.
void TTessarineForm::MoveMark(std::optional<TCell>& mark, std::optional<TCell> cell, TImage* view,
                              RECT (TTessarineForm::*cellRect)(TCell) const)
{
    // Drag events keep coming while the pointer stays within one cell; without this test each
    // would repaint it.
    if (cell == mark)
        return;
    if (mark)
        view->Invalidate((this->*cellRect)(*mark));
    mark = cell;
    if (mark)
        view->Invalidate((this->*cellRect)(*mark));
}

void TTessarineForm::SetHintHome(std::optional<TCell> cell)
{
    MoveMark(HintHome, cell, OriginalPictureImage, &TTessarineForm::OriginalCellRect);
}

void TTessarineForm::SetDropTarget(std::optional<TCell> cell)
{
    MoveMark(DropTarget, cell, PuzzlePictureImage, &TTessarineForm::PuzzleCellRect);
}

void TTessarineForm::PuzzlePictureImageMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TCell cell = PuzzleCellAt(X, Y);
    // Played with the pointer: the keyboard's cursor goes until a key is used.
    if (KeyboardInUse && !CurrentGame.PickedCell()) {
        KeyboardInUse = false;
        PuzzlePictureImage->Invalidate(PuzzleCellRect(CurrentGame.CursorCell()));
    }
    if (Button == TMouseButton::Left) {
        // Kept as the source of the move: the later drag and drop events bring only the position
        // of the target.
        DragColumn = cell.Column;
        DragRow = cell.Row;
        if (CurrentGame.CanPickUp(cell)) {
            // The pressed button is itself part of the shift state, so it is taken out before
            // asking which keys are held.
            const TShiftState modifiers = Shift.Without(TShiftMember::Left);
            if (IsNoKey(modifiers)) {
                // A picture of the piece follows the pointer, held where it was taken.
                TBitmap piece(PieceWidth, PieceHeight);
                CopyPiece(piece.Canvas(), 0, 0, cell);
                // The second argument is the grip inside the piece: with pieces 40 wide, X = 95 in
                // column 2 gives 95 - 80 = 15.
                PuzzlePictureImage->BeginDrag(&piece, POINT{X - cell.Column * PieceWidth, Y - cell.Row * PieceHeight});
            } else {
                if (IsOnlyKey(modifiers, CtrlKey))
                    ShowChange(CurrentGame.FlipHorizontally(cell));
                if (IsOnlyKey(modifiers, ShiftKey))
                    ShowChange(CurrentGame.FlipVertically(cell));
                // A click with a key held starts no drag, so the source is set to -1, which is no
                // cell of the board.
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

void TTessarineForm::PuzzlePictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState State, bool& Accept)
{
    const TCell cell = PuzzleCellAt(X, Y);
    Accept = CurrentGame.AcceptsDrop(TCell{DragColumn, DragRow}, cell);
    // The cell a drop would go to is framed; where none would, the pointer says so.
    SetDropTarget(Accept && State != TDragState::Leave ? std::optional<TCell>(cell) : std::nullopt);
}

void TTessarineForm::PuzzlePictureImageKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    TGameChange change;
    switch (Key) {
    case VK_LEFT:
        change = CurrentGame.MoveCursor(-1, 0);
        break;
    case VK_RIGHT:
        change = CurrentGame.MoveCursor(1, 0);
        break;
    case VK_UP:
        change = CurrentGame.MoveCursor(0, -1);
        break;
    case VK_DOWN:
        change = CurrentGame.MoveCursor(0, 1);
        break;
    case VK_RETURN:
        // As Ctrl and Shift with a click mirror the piece.
        if (IsOnlyKey(Shift, CtrlKey))
            change = CurrentGame.FlipAtCursor(true);
        else if (IsOnlyKey(Shift, ShiftKey))
            change = CurrentGame.FlipAtCursor(false);
        else if (IsNoKey(Shift))
            change = CurrentGame.PickUpOrDropAtCursor();
        break;
    case VK_ESCAPE:
        change = CurrentGame.CancelPickUp();
        break;
    default:
        return;
    }
    // The key is used up here, even when the game changed nothing; a key the switch does not know
    // has returned above with its value untouched.
    Key = 0;
    // Done after the switch, so the rectangle repainted is that of the cell the cursor has moved
    // to. A mouse press clears the flag again.
    if (!KeyboardInUse) {
        KeyboardInUse = true;
        PuzzlePictureImage->Invalidate(PuzzleCellRect(CurrentGame.CursorCell()));
    }
    ShowChange(change);
    ShowCellPosition(CurrentGame.CursorCell());
}

void TTessarineForm::Drop(TCell cell)
{
    // Cleared before the game is asked, so the frame also goes when the drop changes nothing and
    // the method returns early.
    SetDropTarget(std::nullopt);
    const TGameChange change = CurrentGame.Drop(TCell{DragColumn, DragRow}, cell);
    if (!change.Any())
        return;
    ShowChange(change);
    // The cell holds another piece now, though the pointer may not have moved since, so its cursor
    // is chosen again.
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

void TTessarineForm::OriginalPictureImageDragOver(TObject*, TObject*, int X, int Y, TDragState State, bool& Accept)
{
    const TCell cell = OriginalCellAt(X, Y);
    Accept = CurrentGame.AcceptsDrop(TCell{DragColumn, DragRow}, cell);
    // The drop would swap into the same cell of the puzzle view: that cell is the target.
    SetDropTarget(Accept && State != TDragState::Leave ? std::optional<TCell>(cell) : std::nullopt);
}

void TTessarineForm::OriginalPictureImageDragDrop(TObject*, TObject*, int X, int Y)
{
    // Only the translation from point to cell differs from the puzzle view; the move itself goes
    // through the same Drop.
    Drop(OriginalCellAt(X, Y));
}
