// The pointer and the keys over the two views, and the views' pictures.
#include "game/window/BoardViews.h"

#include "game/window/BoardPainting.h"
#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/Input.h"
#include "pictures/MyGDIPlus.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const int ShiftKey = ShiftMemberNumber(TShiftMember::Shift);
const int AltKey = ShiftMemberNumber(TShiftMember::Alt);
const int CtrlKey = ShiftMemberNumber(TShiftMember::Ctrl);

RECT RectOf(const TViewRect& rect)
{
    return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// Expects the modifiers without the mouse button. What is neither bare nor exactly one of Ctrl and
// Shift, such as both together, falls through to Other.
TPuzzleTable::TPress PressOf(TShiftState modifiers)
{
    if (IsNoKey(modifiers))
        return TPuzzleTable::TPress::Plain;
    // As Ctrl and Shift with Enter mirror the piece at the cursor.
    if (IsOnlyKey(modifiers, CtrlKey))
        return TPuzzleTable::TPress::Ctrl;
    if (IsOnlyKey(modifiers, ShiftKey))
        return TPuzzleTable::TPress::Shift;
    return TPuzzleTable::TPress::Other;
}

} // namespace

// Builds both group boxes at their design positions and connects the handlers. A handler finds the
// cell through the cut of its own view, lets the table act on it, and passes the change that the
// table returns to Show, so the handlers never invalidate a cell themselves.
TBoardViews::TBoardViews(TForm& form, TPuzzleTable& table, TShow show) : Table(table), Show(std::move(show))
{
    OriginalPictureGroupBox = form.Add<TGroupBox>(5, 215, 320, 300, "Original picture");
    OriginalPictureImage = OriginalPictureGroupBox->Add<TImage>(5, 20, 310, 275);
    PuzzlePictureGroupBox = form.Add<TGroupBox>(330, 0, 425, 515, "Puzzle picture");
    PuzzlePictureImage = PuzzlePictureGroupBox->Add<TPaintBox>(5, 20, 415, 490);
    // Holds the whole fitted picture, from which the puzzle cells and the picture of a dragged
    // piece are copied.
    BackupPictureImage = PuzzlePictureGroupBox->Add<TImage>(100, 10, 30, 30);

    TPaintBox* puzzle = PuzzlePictureImage;
    puzzle->OnPaint = [this](HDC dc, const RECT& area) {
        if (!Table.HasBoard())
            return;
        PaintPuzzleCells(dc, area, Table, BackupPictureImage->Picture(), MarkWidth());
        // Painted after the cells, so that the frame and the stars lie over them. It needs the
        // whole client rectangle and not just the area to be painted, because the places of the
        // stars are derived from the size of the view.
        if (Celebration) {
            RECT view{};
            ::GetClientRect(PuzzlePictureImage->Handle(), &view);
            PaintCelebration(dc, view, *Celebration, MarkWidth());
        }
    };
    puzzle->OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
        PuzzlePictureImageMouseMove(shift, x, y);
    };
    puzzle->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        PuzzlePictureImageMouseDown(button, shift, x, y);
    };
    puzzle->OnDragOver = [this](TObject*, TObject*, int x, int y, TDragState state, bool& accept) {
        DragOverCell(Table.Cut().Puzzle.CellAt(x, y), state, accept);
    };
    puzzle->OnDragDrop = [this](TObject*, TObject*, int x, int y) { DropOnCell(Table.Cut().Puzzle.CellAt(x, y)); };
    // The wheel turns the piece under the pointer, a step a notch: towards the player clockwise.
    puzzle->OnMouseWheel = [this](TObject*, int notches, int x, int y) {
        // Found once, so that every notch turns the same cell. The sign gives the direction and
        // the size the number of turns: -2 turns it twice counterclockwise.
        const TCell cell = Table.Cut().Puzzle.CellAt(x, y);
        for (int notch = 0; notch < std::abs(notches); ++notch)
            Show(Table.Turn(cell, notches > 0));
    };
    // The puzzle can be played with the keyboard.
    puzzle->SetTabStop(true);
    puzzle->OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) { PuzzlePictureImageKeyDown(key, shift); };
    puzzle->OnEnter = [this](TObject*) { Show(Table.SetKeyboardFocus(true)); };
    puzzle->OnExit = [this](TObject*) { Show(Table.SetKeyboardFocus(false)); };

    TImage* original = OriginalPictureImage;
    original->OnPaint = [this](HDC dc, const RECT& area) {
        if (Table.HasBoard())
            PaintOriginalCells(dc, area, Table, MarkWidth());
    };
    original->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
        Show(Table.PointAt(Table.Cut().Original.CellAt(x, y)));
    };
    original->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
        // A click over a paused game goes on with it, and does nothing else.
        if (Table.Paused()) {
            Show(Table.Resume());
            return;
        }
        // No drag starts from the original view.
        if (button == TMouseButton::Right)
            Show(Table.MarkCell(Table.Cut().Original.CellAt(x, y)));
    };
    // A drop swaps into the same cell of the puzzle view.
    original->OnDragOver = [this](TObject*, TObject*, int x, int y, TDragState state, bool& accept) {
        DragOverCell(Table.Cut().Original.CellAt(x, y), state, accept);
    };
    original->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
        DropOnCell(Table.Cut().Original.CellAt(x, y));
    };
}

TBoardViews::~TBoardViews()
{
    // The handlers capture this, while the controls were added to the form and may outlive this
    // object; once cleared, no late message can call into it. The loop serves both views, so it
    // also clears handlers that the original view was never given.
    for (TPaintBox* view : {static_cast<TPaintBox*>(OriginalPictureImage), PuzzlePictureImage}) {
        view->OnPaint = nullptr;
        view->OnMouseMove = nullptr;
        view->OnMouseDown = nullptr;
        view->OnMouseWheel = nullptr;
        view->OnDragOver = nullptr;
        view->OnDragDrop = nullptr;
        view->OnKeyDown = nullptr;
        view->OnEnter = nullptr;
        view->OnExit = nullptr;
    }
}

void TBoardViews::Arrange(const TViewArrangement& views)
{
    OriginalPictureGroupBox->SetBounds(OriginalPictureGroupBox->GetLeft(), OriginalPictureGroupBox->GetTop(),
                                       views.OriginalGroupWidth, views.OriginalGroupHeight);
    PuzzlePictureGroupBox->SetBounds(views.PuzzleGroupLeft, PuzzlePictureGroupBox->GetTop(), views.PuzzleGroupWidth,
                                     views.PuzzleGroupHeight);
    // With a board, Put has sized the puzzle view to its fitted picture. The free room here would
    // not match the cut by which cells are painted and found, so only the boxes follow the window.
    if (Table.HasBoard())
        return;
    OriginalPictureImage->SetBounds(OriginalPictureImage->GetLeft(), OriginalPictureImage->GetTop(),
                                    views.OriginalImageWidth, views.OriginalImageHeight);
    PuzzlePictureImage->SetBounds(PuzzlePictureImage->GetLeft(), PuzzlePictureImage->GetTop(),
                                  views.PuzzleImageWidth, views.PuzzleImageHeight);
}

// Measures the room from the boxes as they stand now and from the tops of the views, not from the
// present sizes of the views. Arrange therefore has to come first when the window's size has
// changed.
TViewAreas TBoardViews::Areas() const
{
    const int margin = PuzzlePictureGroupBox->Scaled(ViewMargin);
    return TViewAreas{ViewArea(PuzzlePictureGroupBox->GetClientWidth(), PuzzlePictureGroupBox->GetClientHeight(),
                               PuzzlePictureImage->GetTop(), margin),
                      ViewArea(OriginalPictureGroupBox->GetClientWidth(), OriginalPictureGroupBox->GetClientHeight(),
                               OriginalPictureImage->GetTop(), margin)};
}

// Takes the larger width and the larger height separately, so the box can exceed both views: rooms
// of 400 x 300 and 200 x 350 give 400 x 350.
TFitBox TBoardViews::FitBox() const
{
    const TViewAreas areas = Areas();
    return {std::max(areas.Puzzle.Width, areas.Original.Width), std::max(areas.Puzzle.Height, areas.Original.Height)};
}

// Scales both pictures from the same source, each to the size of its own cut. It touches no
// control; Put shows the result.
TBoardViews::TPictures TBoardViews::Resample(const TPixels& picture, const TBoardCut& cut)
{
    return TPictures{ResampledPicture(picture, cut.Puzzle.Width(), cut.Puzzle.Height()),
                     ResampledPicture(picture, cut.Original.Width(), cut.Original.Height())};
}

void TBoardViews::Put(TPictures pictures)
{
    const int margin = PuzzlePictureGroupBox->Scaled(ViewMargin);
    // The size is read before the picture is moved away below, after which the pointer must not be
    // used. Both pictures must be present.
    PuzzlePictureImage->SetBounds(margin, PuzzlePictureImage->GetTop(), pictures.Puzzle->Width(),
                                  pictures.Puzzle->Height());
    BackupPictureImage->TakePicture(std::move(pictures.Puzzle));
    OriginalPictureImage->SetBounds(margin, OriginalPictureImage->GetTop(), OriginalPictureImage->GetWidth(),
                                    OriginalPictureImage->GetHeight());
    OriginalPictureImage->TakePicture(std::move(pictures.Original));
    PuzzlePictureImage->SetVisible(true);
    OriginalPictureImage->SetVisible(true);
    // The puzzle view has no picture of its own, it paints from BackupPictureImage, so the change
    // there has to be followed by a repaint here.
    PuzzlePictureImage->Invalidate();
}

bool TBoardViews::IsView(HWND window) const
{
    return window == PuzzlePictureImage->Handle() || window == OriginalPictureImage->Handle();
}

// Returns whether steps are to follow. Without animation the count starts at its end, where
// PaintCelebration draws the golden frame but no stars.
bool TBoardViews::Celebrate()
{
    // Set beforehand, so that a failed query counts as animation being on.
    BOOL animated = TRUE;
    ::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animated, 0);
    Celebration = animated ? 0 : CelebrationSteps;
    PuzzlePictureImage->Invalidate();
    return animated;
}

bool TBoardViews::Step()
{
    if (!Celebration || *Celebration >= CelebrationSteps)
        return false;
    // From 23 this reaches 24: the view is repainted once more, now without stars, and false tells
    // the caller to stop.
    ++*Celebration;
    PuzzlePictureImage->Invalidate();
    return *Celebration < CelebrationSteps;
}

void TBoardViews::EndCelebration()
{
    if (!Celebration)
        return;
    // An empty value removes the frame as well, whereas a count that has reached its end keeps it.
    Celebration.reset();
    PuzzlePictureImage->Invalidate();
}

void TBoardViews::Repaint(const TTableChange& change)
{
    // A picture shown anew is no longer the one celebrated.
    if (change.WholeBoard && !change.Ending)
        Celebration.reset();
    if (change.Guide)
        OriginalPictureImage->SetVisible(Table.HasBoard() && Table.GuideShown());
    // Returns before the list of cells is looked at, as both views are painted whole.
    if (change.WholeBoard) {
        PuzzlePictureImage->Invalidate();
        OriginalPictureImage->Invalidate();
        return;
    }
    const TBoardCut& cut = Table.Cut();
    // A cell changes in both views, but lies at a different place in each, so each cut gives its
    // own rectangles. They are handed over as a list and not as one enclosing area, so that
    // painting can skip the cells between two that lie far apart.
    std::vector<RECT> puzzle;
    std::vector<RECT> original;
    for (const TCell& cell : change.Cells) {
        puzzle.push_back(RectOf(cut.Puzzle.CellRect(cell)));
        original.push_back(RectOf(cut.Original.CellRect(cell)));
    }
    PuzzlePictureImage->Invalidate(puzzle);
    OriginalPictureImage->Invalidate(original);
}

int TBoardViews::MarkWidth() const
{
    return PuzzlePictureImage->Scaled(2);
}

void TBoardViews::UpdatePuzzleCursor(TCell cell)
{
    PuzzlePictureImage->SetCursor(Table.Game().IsPieceInPlace(cell) ? TCursor::Default : TCursor::HandPoint);
}

void TBoardViews::PuzzlePictureImageMouseMove(TShiftState Shift, int X, int Y)
{
    const TCell cell = Table.Cut().Puzzle.CellAt(X, Y);
    UpdatePuzzleCursor(cell);
    Show(Table.PointAt(cell));
    // Switched off at each move and on again only while exactly Ctrl and Alt are held over a cell
    // of the board.
    PuzzlePictureImage->SetShowHint(false);
    if (IsOnlyKeys(Shift, CtrlKey, AltKey) && Table.Game().IsOnBoard(cell)) {
        PuzzlePictureImage->SetShowHint(true);
        PuzzlePictureImage->SetHint(Table.HintText(cell));
        // The hint is placed by the pointer's position on the screen, whereas X and Y are relative
        // to the view.
        POINT pointer{};
        ::GetCursorPos(&pointer);
        Application().ActivateHint(pointer);
        // Where it belongs, framed in the original view while the hint shows.
        if (!Application().ShownHint().empty())
            Show(Table.ShowHintHome(cell));
    }
}

void TBoardViews::PuzzlePictureImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Table.Paused()) {
        Show(Table.Resume());
        return;
    }
    const TCell cell = Table.Cut().Puzzle.CellAt(X, Y);
    Show(Table.SetKeyboardInUse(false));
    if (Button == TMouseButton::Left) {
        // The left button itself is taken out of the state, so that PressOf judges the keys alone.
        const TPuzzleTable::TPress press = PressOf(Shift.Without(TShiftMember::Left));
        // The table learns of the press first; CanDrag is asked only afterwards and answers for
        // the state this leaves.
        Show(Table.PressPiece(cell, press));
        if (press == TPuzzleTable::TPress::Plain && Table.CanDrag()) {
            // A picture of the piece follows the pointer, held where it was taken.
            const TViewCut& cut = Table.Cut().Puzzle;
            TBitmap piece(cut.CellWidth, cut.CellHeight);
            CopyPiece(piece, 0, 0, BackupPictureImage->Picture(), cut, Table.PuzzleCell(cell).Piece);
            const TViewRect from = cut.CellRect(cell);
            // The second argument is the pointer's place within the piece: a press at (230, 115)
            // on a cell whose corner is at (200, 100) holds it at (30, 15).
            PuzzlePictureImage->BeginDrag(&piece, POINT{X - from.Left, Y - from.Top});
        }
    }
    if (Button == TMouseButton::Right)
        Show(Table.MarkCell(cell));
}

void TBoardViews::DragOverCell(TCell cell, TDragState State, bool& Accept)
{
    // Leaving the view clears the frame even if the last cell would take the drop, which is why
    // the state is tested as well below.
    Accept = Table.AcceptsDrop(cell);
    // The cell a drop would go to is framed; where none would, the pointer says so.
    Show(Table.DragOver(Accept && State != TDragState::Leave ? std::optional<TCell>(cell) : std::nullopt));
}

void TBoardViews::DropOnCell(TCell cell)
{
    Show(Table.DropOn(cell));
    // The pointer has not moved, but the piece beneath it may now be in place, so its shape is
    // chosen again.
    UpdatePuzzleCursor(cell);
}

void TBoardViews::PuzzlePictureImageKeyDown(WORD& Key, TShiftState Shift)
{
    // Stays empty for Enter with other modifiers, which is still taken as handled below.
    TTableChange change;
    switch (Key) {
    case VK_LEFT:
        change = Table.MoveCursor(-1, 0);
        break;
    case VK_RIGHT:
        change = Table.MoveCursor(1, 0);
        break;
    case VK_UP:
        change = Table.MoveCursor(0, -1);
        break;
    case VK_DOWN:
        change = Table.MoveCursor(0, 1);
        break;
    case VK_RETURN:
        // As Ctrl and Shift with a click mirror the piece.
        if (IsOnlyKey(Shift, CtrlKey))
            change = Table.FlipAtCursor(true);
        else if (IsOnlyKey(Shift, ShiftKey))
            change = Table.FlipAtCursor(false);
        else if (IsNoKey(Shift))
            change = Table.PickUpOrDropAtCursor();
        break;
    case VK_ESCAPE:
        change = Table.CancelPickUp();
        break;
    // Page Down turns clockwise, as the wheel towards the player does.
    case VK_NEXT:
        change = Table.TurnAtCursor(true);
        break;
    case VK_PRIOR:
        change = Table.TurnAtCursor(false);
        break;
    default:
        // The key is left as it is, so it remains for others to handle.
        return;
    }
    // Zero marks the key as used up here.
    Key = 0;
    change.Add(Table.SetKeyboardInUse(true));
    // Asked after the switch, so that the table is pointed at the cell the cursor has reached. The
    // changes are merged and shown in one go.
    change.Add(Table.PointAt(Table.CursorCell()));
    Show(change);
}
