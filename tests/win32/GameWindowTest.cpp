// The game window played through: real windows, pictures decoded from files,
// the pointer as real mouse messages, and the pixels and texts read back.
#include "gui/Application.h"
#include "support/GameWindowFixture.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "system/Error.h"
#include "system/FilePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Compares a COLORREF, which has red in its lowest byte, with a colour written as 0xRRGGBB. The
// squared distance must stay below 3 * 8 * 8 = 192: one channel may be off by 13 (169) but not by
// 14 (196), and three channels off by 8 each are just too far.
bool Near(TColor shown, uint32_t rgb)
{
    const int r = GetRValue(shown) - static_cast<int>((rgb >> 16) & 0xFF);
    const int g = GetGValue(shown) - static_cast<int>((rgb >> 8) & 0xFF);
    const int b = GetBValue(shown) - static_cast<int>(rgb & 0xFF);
    return r * r + g * g + b * b < 3 * 8 * 8;
}

} // namespace

// The state before a picture is loaded: choices set, labels empty and both views hidden. Later
// tests rely on the 7 x 7 choice when they work out piece sizes.
TEST_F(GameWindow, StartsWithItsChoicesAndTheFirstTip)
{
    EXPECT_EQ(Form->GetCaption(), "Tessarine game");
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    EXPECT_EQ(Ui->ColumnsCountComboBox()->GetText(), "7");
    EXPECT_EQ(Ui->RowsCountComboBox()->GetText(), "7");
    EXPECT_EQ(Ui->ColumnsCountComboBox()->GetItemCount(), 26);
    EXPECT_FALSE(Ui->AllowFlipCheckBox()->GetChecked());
    EXPECT_FALSE(Ui->LightGridCheckBox()->GetChecked());
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "");
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "");
    EXPECT_FALSE(Ui->PuzzlePictureImage()->GetVisible());
    EXPECT_FALSE(Ui->OriginalPictureImage()->GetVisible());
    EXPECT_EQ(Ui->PictureTitle().back(), '*');
    EXPECT_EQ(Ui->LoadGameDialog().Filter, "Tessarine game (*.tsg)|*.tsg");
    EXPECT_EQ(Ui->LoadPictureDialog().Filter,
              "Picture (" + Ui->PictureExtensions() + ")|" + Ui->PictureExtensions());
    EXPECT_NE(Ui->PictureExtensions().find("*.bmp"), std::string::npos);
}

// The client area of each window is what the window's frame and menu leave;
// the views' numbers follow from it by the arrangement's rules.
struct ArrangeCase {
    RECT WorkArea;
    RECT Window; // left, top, width, height
    SIZE Client;
    int OriginalWidth, OriginalHeight;
    int PuzzleLeft, PuzzleWidth, PuzzleHeight;
    int PuzzleImageWidth, PuzzleImageHeight;
    int PieceWidth, PieceHeight;
};

// GoogleTest finds this by the argument's type and prints the size instead of the struct's raw
// bytes. The first and last cases both print 1024 x 738, as they differ only in where the work
// area lies.
void PrintTo(const ArrangeCase& c, std::ostream* out)
{
    *out << c.WorkArea.right - c.WorkArea.left << " x " << c.WorkArea.bottom - c.WorkArea.top;
}

class GameWindowArrangement : public GameWindow, public testing::WithParamInterface<ArrangeCase> {};

TEST_P(GameWindowArrangement, TakesItsPlaceAndSharesItsClientArea)
{
    const ArrangeCase& c = GetParam();
    // The work area is passed in, so the expected places do not hang on the screen of the machine
    // that runs the test.
    Form->ArrangeWindowIn(c.WorkArea);
    RECT window{};
    ::GetWindowRect(Form->Handle(), &window);
    // The window is centred in its work area: (1024 - 972) / 2 = 26 and (738 - 701) / 2 = 18. In
    // the 700 x 500 area it is still 760 x 540, so it starts outside, at -30 and -20. The last
    // case is the first one moved by 100 and 40: 126 and 58.
    EXPECT_EQ(window.left, c.Window.left);
    EXPECT_EQ(window.top, c.Window.top);
    EXPECT_EQ(window.right - window.left, c.Window.right);
    EXPECT_EQ(window.bottom - window.top, c.Window.bottom);
    // These stop the test, because the views' sizes are worked out from the client area: with
    // another client size the checks below would fail one after another and hide the cause.
    ASSERT_EQ(Form->GetClientWidth(), c.Client.cx);
    ASSERT_EQ(Form->GetClientHeight(), c.Client.cy);

    TGroupBox* original = Ui->OriginalPictureGroupBox();
    EXPECT_EQ(original->GetLeft(), 5);
    // Both boxes end 5 pixels above the bottom of the client area. With a client height of 655
    // this one gets 655 - 215 - 5 = 435, and the puzzle's box, which starts at 0, gets 650.
    EXPECT_EQ(original->GetTop(), 215);
    EXPECT_EQ(original->GetWidth(), c.OriginalWidth);
    EXPECT_EQ(original->GetHeight(), c.OriginalHeight);
    TGroupBox* puzzle = Ui->PuzzlePictureGroupBox();
    // The puzzle's box starts 10 to the right of the original's width, made up of the left margin
    // of 5 and a gap of 5: 332 + 10 = 342.
    EXPECT_EQ(puzzle->GetLeft(), c.PuzzleLeft);
    EXPECT_EQ(puzzle->GetTop(), 0);
    EXPECT_EQ(puzzle->GetWidth(), c.PuzzleWidth);
    EXPECT_EQ(puzzle->GetHeight(), c.PuzzleHeight);
    // The image is 10 narrower and 25 lower than its box: 617 - 10 = 607 and 650 - 25 = 625.
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), c.PuzzleImageWidth);
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), c.PuzzleImageHeight);
    // Piece sizes are the image's size divided by the 7 chosen columns and rows, rounded down: 607
    // / 7 gives 86 and 625 / 7 gives 89.
    EXPECT_EQ(Ui->PieceWidth(), c.PieceWidth);
    EXPECT_EQ(Ui->PieceHeight(), c.PieceHeight);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, GameWindowArrangement,
    testing::Values(
        // 964 x 0.35 - 5 = 332.4; the puzzle takes 964 - 332 - 15 = 617, its image 607 x 625, 7 pieces of 86 x 89
        ArrangeCase{{0, 0, 1024, 738}, {26, 18, 972, 701}, {964, 655}, 332, 435, 342, 617, 650, 607, 625, 86, 89},
        // 1207 x 0.35 - 5 = 417.45
        ArrangeCase{{0, 0, 1280, 994}, {32, 25, 1215, 944}, {1207, 898}, 417, 678, 427, 775, 893, 765, 868, 109, 124},
        // 752 x 0.35 - 5 = 258.2: the left column keeps the panel's 320
        ArrangeCase{{0, 0, 700, 500}, {-30, -20, 760, 540}, {752, 494}, 320, 274, 330, 417, 489, 407, 464, 58, 66},
        ArrangeCase{{100, 40, 1124, 778}, {126, 58, 972, 701}, {964, 655}, 332, 435, 342, 617, 650, 607, 625, 86, 89}));

TEST_F(GameWindow, ALoadedPictureFillsBothViewsCutIntoWholePieces)
{
    // With 7 x 7 chosen, a piece is 705 / 7 = 100 wide and 500 / 7 = 71 high. A 4:3 picture in a
    // height of 500 is about 666 wide, which holds 6 whole pieces across and 7 down, so the view
    // becomes 600 x 497 and the game has fewer columns than were chosen.
    SetPuzzleArea(705, 500);
    const std::string path = QuadrantsPicture(1600, 1200);
    Form->LoadGameFromPicture(path);

    const TGame& game = Form->Game();
    EXPECT_EQ(Ui->PieceWidth(), 100);
    EXPECT_EQ(Ui->PieceHeight(), 71);
    EXPECT_EQ(game.ResultedColumns(), 6);
    EXPECT_EQ(game.ResultedRows(), 7);
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    EXPECT_EQ(puzzle->GetWidth(), 600);
    EXPECT_EQ(puzzle->GetHeight(), 497);
    EXPECT_EQ(puzzle->GetLeft(), 5);
    EXPECT_EQ(puzzle->GetTop(), 20);
    EXPECT_TRUE(puzzle->GetVisible());
    // The backup view stays hidden, yet its picture already has the width cut to whole pieces.
    EXPECT_FALSE(Ui->BackupPictureImage()->GetVisible());
    EXPECT_EQ(Ui->BackupPictureImage()->Picture().Width(), 600);
    TImage* original = Ui->OriginalPictureImage();
    EXPECT_TRUE(original->GetVisible());
    // The original view has its own scale, but its size must also divide evenly by 6 columns and 7
    // rows; otherwise its cells would not line up with the board's.
    EXPECT_EQ(original->GetWidth() % 6, 0);
    EXPECT_EQ(original->GetHeight() % 7, 0);

    // The quadrants' colours, in both views.
    EXPECT_TRUE(Near(Ui->ShownPuzzle()->Pixel(150, 120), 0xFF0000));
    // The sample points keep clear of the yellow frames: x 150 and 450 are the middles of columns
    // 1 and 4, and y 120 and 380 lie well inside rows 1 (71 to 141) and 5 (355 to 425).
    EXPECT_TRUE(Near(Ui->ShownPuzzle()->Pixel(450, 120), 0x00FF00));
    EXPECT_TRUE(Near(Ui->ShownPuzzle()->Pixel(150, 380), 0x0000FF));
    EXPECT_TRUE(Near(Ui->ShownPuzzle()->Pixel(450, 380), 0xFFFF00));
    const int w = original->GetWidth();
    const int h = original->GetHeight();
    // A quarter of 6 columns is 1.5, the middle of column 1, and a quarter of 7 rows is 1.75,
    // still inside row 1. So these points miss the frames whatever size the view has.
    EXPECT_TRUE(Near(original->Picture().Pixel(w / 4, h / 4), 0xFF0000));
    EXPECT_TRUE(Near(original->Picture().Pixel(3 * w / 4, 3 * h / 4), 0xFFFF00));

    // A new game in solved order: every frame yellow, nothing counted.
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(PuzzleFrame(0, 0), clYellow);
    // The last cell of a 6 x 7 board: columns run from 0 to 5, rows from 0 to 6.
    EXPECT_EQ(PuzzleFrame(5, 6), clYellow);
    EXPECT_EQ(OriginalFrame(3, 3), clYellow);
    EXPECT_EQ(game.MovesCount(), 0);
    EXPECT_EQ(game.WrongMoves(), 0);
    EXPECT_FALSE(game.GameModified());
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Press [Alt + R] to randomize the picture.");
    EXPECT_EQ(Form->GetCaption(), "Tessarine");
    EXPECT_EQ(Ui->PictureTitle(), path);
    // Both dialogs propose the picture's own name with the game file extension, so the name
    // follows each newly loaded picture.
    EXPECT_EQ(ExtractName(Ui->LoadGameDialog().FileName), "quadrants.tsg");
    EXPECT_EQ(ExtractName(Ui->SaveGameDialog().FileName), "quadrants.tsg");
}

TEST_F(GameWindow, AWidePictureGivesASingleRowNeverNone)
{
    // The first choice is 5, so a piece is 700 / 5 = 140 wide and 500 / 5 = 100 high. The 1000 x
    // 100 picture at a width of 700 would be 70 high, less than one piece; rounding down would
    // give 0 rows, so the count is held at 1 and the view is 100 high.
    Ui->ColumnsCountComboBox()->SetItemIndex(0);
    Ui->RowsCountComboBox()->SetItemIndex(0);
    SetPuzzleArea(700, 500);
    const auto halves = [](int x, int) { return x < 500 ? 0xFF0000u : 0x0000FFu; };
    Form->LoadGameFromPicture(Picture("wide.bmp", 1000, 100, halves));
    EXPECT_EQ(Ui->PieceWidth(), 140);
    EXPECT_EQ(Ui->PieceHeight(), 100);
    EXPECT_EQ(Form->Game().ResultedColumns(), 5);
    EXPECT_EQ(Form->Game().ResultedRows(), 1);
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), 100);
}

TEST_F(GameWindow, RandomizeShufflesThePiecesAndRedrawsBothViews)
{
    LoadPatternGame();
    Form->RandomizeMenuClick(nullptr);
    const TGame& game = Form->Game();
    // The shuffle is random, so the number is read from the game, and the frames and the label are
    // compared with it.
    const int remaining = game.CountRemainingPieces();
    // A shuffle that moved nothing would leave the black frames below untested, so the test stops
    // here in that case.
    ASSERT_GT(remaining, 0);
    EXPECT_TRUE(game.GameModified());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_TRUE(CellShowsItsPiece(c, r));
            // A shuffle may leave some pieces at home, so the expected frame is chosen per cell,
            // from the board.
            const TColor frame = game.Board().IsPieceInPlace(c, r) ? clYellow : clBlack;
            EXPECT_EQ(PuzzleFrame(c, r), frame) << c << "," << r;
            EXPECT_EQ(OriginalFrame(c, r), frame) << c << "," << r;
        }
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "You have made 0 moves.");
    EXPECT_EQ(Ui->RemainingCountLabel()->GetCaption(),
              "There are " + std::to_string(remaining) + " pieces remaining to be placed correctly.");
    EXPECT_EQ(Ui->WrongMovesLabel()->GetCaption(), "You have made 0 wrong moves.");
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");
}

TEST_F(GameWindow, DragsSwapPiecesInBothViewsWithTheWrongMoveRule)
{
    LoadPatternGame();
    // Three swaps in the top row put six pieces out of place: columns 0 and 1, 2 and 3, 4 and 5
    // hold each other's piece. The drags below build on one another, so changing a swap or a drag
    // changes the counts after it.
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {{4, 0}, {5, 0}}});
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();
    const TGame& game = Form->Game();

    // The piece of (0, 0) goes home: a move, not a wrong one.
    Drag(1, 0, puzzle, CellCentre(0, 0));
    // One drop brings two pieces home, as the piece that gives way lands on its own cell too: the
    // remaining count goes from 6 to 4.
    EXPECT_EQ(game.MovesCount(), 1);
    EXPECT_EQ(game.WrongMoves(), 0);
    EXPECT_TRUE(game.Board().IsPieceInPlace(0, 0));
    EXPECT_TRUE(game.Board().IsPieceInPlace(1, 0));
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    EXPECT_TRUE(CellShowsItsPiece(1, 0));
    EXPECT_EQ(PuzzleFrame(0, 0), clYellow);
    EXPECT_EQ(OriginalFrame(1, 0), clYellow);
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "You have made 1 moves.");
    EXPECT_EQ(Ui->RemainingCountLabel()->GetCaption(), "There are 4 pieces remaining to be placed correctly.");

    // The piece of (3, 0), dropped on (4, 0): wrong.
    Drag(2, 0, puzzle, CellCentre(4, 0));
    EXPECT_EQ(game.MovesCount(), 2);
    EXPECT_EQ(game.WrongMoves(), 1);
    // Pieces is indexed by column, then row. Columns 2 and 4 held the pieces of 3 and 5 and have
    // changed them over, so neither is home and the move counts as wrong.
    EXPECT_EQ(game.Board().Pieces[4][0].HomeColumn, 3);
    EXPECT_EQ(game.Board().Pieces[2][0].HomeColumn, 5);
    EXPECT_EQ(Ui->WrongMovesLabel()->GetCaption(), "You have made 1 wrong moves.");
    EXPECT_TRUE(CellShowsItsPiece(2, 0));
    EXPECT_TRUE(CellShowsItsPiece(4, 0));

    // Dropped on the original view's cell (5, 0): the same cell of the board, and home.
    Drag(2, 0, original, OriginalCellCentre(5, 0));
    EXPECT_EQ(game.MovesCount(), 3);
    EXPECT_EQ(game.WrongMoves(), 1);
    // Column 2 held the piece of 5 and column 5 that of 4. After the swap one piece is home, which
    // is enough for the move not to count as wrong, though the piece now in column 2 is still out
    // of place.
    EXPECT_TRUE(game.Board().IsPieceInPlace(5, 0));
    EXPECT_EQ(OriginalFrame(5, 0), clYellow);
    EXPECT_EQ(game.Board().Pieces[2][0].HomeColumn, 4);

    // Two more correct moves solve the puzzle: the grid goes and a message tells the figures.
    Drag(2, 0, puzzle, CellCentre(4, 0));
    // The clock has to move before the last drop, which ends the game. 65400 ms are 65.4 seconds,
    // shown as 1:05.
    Now += 65400;
    // Expected before the drag, because the message opens while the drop is being handled. The
    // drag before left column 2 with the piece of 3 and column 3 with that of 2, so this last swap
    // brings both home.
    ExpectEnding("The puzzle is solved: 5 moves, 1 wrong moves, in 1:05.\r\n"
                 "A new best for 7 x 7: the fewest moves and the shortest time.");
    Drag(3, 0, puzzle, CellCentre(2, 0));
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(game.MovesCount(), 5);
    EXPECT_EQ(game.WrongMoves(), 1);
    EXPECT_EQ(Ui->RemainingCountLabel()->GetCaption(), "The puzzle is solved.");
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    EXPECT_TRUE(ShowsThePictureWhole());
    EXPECT_EQ(Ui->TimeLabel()->GetCaption(), "Time: 1:05");
    EXPECT_EQ(Ui->BestLabel()->GetCaption(), "Best: 5 moves, 1:05");

    // Nothing can be picked up any more.
    Press(puzzle, CellCentre(2, 0));
    EXPECT_FALSE(puzzle->Dragging());
    // Ends the press made above, so the view is not left with a button down.
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, 10, 10, 0);
}

TEST_F(GameWindow, APieceCannotBeDroppedOnItsOwnCellNorOnACellInPlace)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}});
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    const POINT from = CellCentre(0, 0);
    Press(puzzle, from);
    ASSERT_TRUE(puzzle->Dragging());
    // Three pixels from the centre is still the piece's own cell, where a drop would change
    // nothing.
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, from.x + 3, from.y + 3, MK_LBUTTON);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop, puzzle->Dpi()));
    const POINT inPlace = CellCentre(3, 3);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, inPlace.x, inPlace.y, MK_LBUTTON);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop, puzzle->Dpi()));
    const POINT other = CellCentre(1, 0);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, other.x, other.y, MK_LBUTTON);
    // Cell (1, 0) is neither the piece's own nor in place, so here the cursor allows the drop.
    // This shows that the refusals above come from the cells and not from the drag as a whole.
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::Drag, puzzle->Dpi()));
    // The pointer goes back to the cell in place before the button is let go, so the release is a
    // refused drop: no move is counted and the piece of column 1 stays in column 0.
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, inPlace.x, inPlace.y, MK_LBUTTON);
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, inPlace.x, inPlace.y, 0);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].HomeColumn, 1);

    // A piece in place is not picked up at all.
    Press(puzzle, inPlace);
    EXPECT_FALSE(puzzle->Dragging());
    // The press still notes the column it hit, although no drag starts; a column noted here does
    // not mean that a piece is being dragged.
    EXPECT_EQ(Ui->DragColumn(), 3);
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, inPlace.x, inPlace.y, 0);
}

TEST_F(GameWindow, CtrlAndShiftClicksMirrorAPieceWithoutCountingAMove)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 1}}});
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    {
        // The keys are held until the end of the block. The held state and the flags of the
        // message are set alike, as they are with real input, so the result does not depend on
        // which of them the form reads.
        HeldKeys ctrl{VK_CONTROL};
        Press(puzzle, CellCentre(0, 0), MK_CONTROL);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_CONTROL);
    }
    // Ctrl mirrors left to right, Shift top to bottom, and the two flags are kept apart: the Shift
    // click below leaves this one at 1.
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].FlipHorizontal, 1);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].FlipVertical, 0);
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    {
        HeldKeys shift{VK_SHIFT};
        Press(puzzle, CellCentre(0, 0), MK_SHIFT);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_SHIFT);
    }
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].FlipVertical, 1);
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    {
        HeldKeys both{VK_CONTROL, VK_SHIFT};
        Press(puzzle, CellCentre(0, 0), MK_CONTROL | MK_SHIFT);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_CONTROL | MK_SHIFT);
    }
    // With both keys down nothing is mirrored: the flags stay at 1 from the two clicks before,
    // where another turn would have set them back to 0.
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].FlipHorizontal, 1);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].FlipVertical, 1);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
    // Mirroring alone does not make the game modified, so it brings up no question about saving.
    EXPECT_FALSE(Form->Game().GameModified());
    // A click with Ctrl or Shift leaves no column noted for a drag, unlike the plain press on a
    // piece in place.
    EXPECT_EQ(Ui->DragColumn(), -1);

    // Moved home, the mirrored piece shows as it is.
    ExpectEnding("The puzzle is solved: 1 moves, 0 wrong moves, in 0:00.\r\n"
                 "A new best for 7 x 7: the fewest moves and the shortest time.");
    Drag(0, 0, puzzle, CellCentre(1, 1));
    EXPECT_TRUE(Form->Game().Board().IsPieceInPlace(1, 1));
    // The flag travels with the piece from [0][0] to [1][1] and is not cleared there. Only the
    // place counts for a solved puzzle, so a mirrored piece at home does not hold up the ending.
    EXPECT_EQ(Form->Game().Board().Pieces[1][1].FlipHorizontal, 1);
    EXPECT_TRUE(CellShowsItsPiece(1, 1));
}

TEST_F(GameWindow, FramesShowWhichCellsAreHomeMarkedOrNeither)
{
    LoadPatternGame();
    // Leaves (0, 0), (1, 0), (2, 2) and (3, 3) out of place and the other cells home, so the test
    // has cells of both kinds to mark.
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();

    const POINT cell = CellCentre(2, 2);
    // A mark set in one view must show in both, so each step below reads the frame of the same
    // cell twice.
    RightClick(puzzle, cell);
    EXPECT_EQ(PuzzleFrame(2, 2), clRed);
    EXPECT_EQ(OriginalFrame(2, 2), clRed);

    // A right press in the original view marks its cell and unmarks the one before.
    const POINT other = OriginalCellCentre(0, 0);
    RightClick(original, other);
    EXPECT_EQ(PuzzleFrame(0, 0), clRed);
    EXPECT_EQ(OriginalFrame(0, 0), clRed);
    EXPECT_EQ(PuzzleFrame(2, 2), clBlack);
    EXPECT_EQ(OriginalFrame(2, 2), clBlack);

    // A marked cell in place shows yellow.
    const POINT home = CellCentre(5, 5);
    RightClick(puzzle, home);
    // Being in place wins over the mark: a red frame here would hide that the piece is home.
    EXPECT_EQ(PuzzleFrame(5, 5), clYellow);
    EXPECT_EQ(OriginalFrame(5, 5), clYellow);

    // The light grid turns the frames of cells out of place silver, in both views.
    ::SendMessageA(Ui->LightGridCheckBox()->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Ui->LightGridCheckBox()->GetChecked());
    // (0, 0) lost its mark when (5, 5) was marked, so it turns silver and not red. Cells in place,
    // such as (4, 4), stay yellow under the light grid.
    EXPECT_EQ(PuzzleFrame(0, 0), clSilver);
    EXPECT_EQ(OriginalFrame(3, 3), clSilver);
    EXPECT_EQ(PuzzleFrame(4, 4), clYellow);
    ::SendMessageA(Ui->LightGridCheckBox()->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(PuzzleFrame(0, 0), clBlack);
}

// One way for a hint to end. Act is a plain function pointer, so the lambdas in the table below
// cannot capture; they work with the form, the view and the dialogs handed to them.
struct HintEndCase {
    const char* Name;
    // What the player (or the program) does while the hint is up.
    void (*Act)(TTessarineForm& form, TPaintBox* view, ScriptedDialogs& dialogs);
    // How long a hint stays; the game's own is 100 s.
    int HidePause = 100000;
};

void PrintTo(const HintEndCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameWindowHint : public GameWindow, public testing::WithParamInterface<HintEndCase> {};

// The hint of where a piece belongs is shown at once and follows no pointer of
// its own, so each of these must take it away, or it stays on the screen.
TEST_P(GameWindowHint, GoesWhenItsKeysOrItsViewOrItsWindowGo)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {3, 0}}});
    // Set before the hint comes up, so that it is shown with this case's pause. With the default
    // of 100000 ms the hint cannot run out during the test, and the event alone has to remove it.
    Application().SetHintTimings(400, GetParam().HidePause, 200);
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, 2, 2, 0);
    {
        HeldKeys keys{VK_CONTROL, VK_MENU};
        ::PostMessageA(puzzle->Handle(), WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(2, 2));
        // Pumped inside the block, as the posted move must be handled while Ctrl and Alt still
        // count as held.
        PumpMessages();
    }
    // Stops the test if no hint came up, since the checks that it is gone would then pass for no
    // reason. The text counts from 1: the piece at (0, 0) belongs in column 3, shown as 4.
    ASSERT_EQ(Application().ShownHint(), "Column 4; Row 1; Flip horiz NO; Flip vert NO");
    ASSERT_TRUE(::IsWindowVisible(Application().HintWindow()));

    GetParam().Act(*Form, puzzle, Dialogs);
    // Several of the acts only post a message, which takes effect when it is handled here.
    PumpMessages();

    EXPECT_EQ(Application().ShownHint(), "");
    EXPECT_FALSE(::IsWindowVisible(Application().HintWindow()));
    // The case that minimises the window would otherwise leave the application, which the later
    // tests share, minimised.
    if (Application().Minimized())
        Application().Restore();
}

INSTANTIATE_TEST_SUITE_P(
    Events, GameWindowHint,
    testing::Values(
        HintEndCase{"PointerLeavesTheView",
                    [](TTessarineForm&, TPaintBox* view, ScriptedDialogs&) {
                        // The system is asked to tell when the pointer leaves, and tells.
                        TRACKMOUSEEVENT tracked{sizeof tracked, TME_QUERY, nullptr, 0};
                        // With TME_QUERY the call fills in the tracking now in force and requests
                        // none, so it shows whether the view itself asked to be told. A failed
                        // ASSERT leaves this lambda, not the test that called it.
                        ASSERT_TRUE(::TrackMouseEvent(&tracked));
                        EXPECT_EQ(tracked.hwndTrack, view->Handle());
                        EXPECT_TRUE(tracked.dwFlags & TME_LEAVE);
                        ::PostMessageA(view->Handle(), WM_MOUSELEAVE, 0, 0);
                    }},
        HintEndCase{"AltLetGo",
                    [](TTessarineForm& form, TPaintBox*, ScriptedDialogs&) {
                        ::PostMessageA(form.Handle(), WM_SYSKEYUP, VK_MENU, 0xC0000001);
                    }},
        HintEndCase{"CtrlLetGo",
                    [](TTessarineForm& form, TPaintBox*, ScriptedDialogs&) {
                        ::PostMessageA(form.Handle(), WM_KEYUP, VK_CONTROL, 0xC0000001);
                    }},
        HintEndCase{"WindowDeactivated",
                    [](TTessarineForm&, TPaintBox*, ScriptedDialogs&) {
                        TForm other;
                        other.SetClientSize(100, 100);
                        other.Show();
                        ::SetActiveWindow(other.Handle());
                        // The other form is destroyed at the end of this lambda, so the change of
                        // active window has to be handled while it still exists.
                        PumpMessages();
                    }},
        HintEndCase{"WindowMinimised",
                    [](TTessarineForm& form, TPaintBox*, ScriptedDialogs&) { form.HideMenuClick(nullptr); }},
        HintEndCase{"WindowHidden", [](TTessarineForm& form, TPaintBox*, ScriptedDialogs&) { form.Hide(); }},
        HintEndCase{"DialogOpens",
                    [](TTessarineForm& form, TPaintBox*, ScriptedDialogs& dialogs) {
                        TTessarineFormPeer ui(form);
                        // The dialog is cancelled, so no picture is loaded and the hint can have
                        // gone only because the command opened a dialog.
                        dialogs.ExpectOpenFile(ui.LoadPictureDialog().Filter, ui.PictureTitle(),
                                               ScriptedDialogs::Cancel);
                        form.LoadPictureMenuClick(nullptr);
                    }},
        HintEndCase{"HintPauseOver",
                    [](TTessarineForm&, TPaintBox*, ScriptedDialogs&) {
                        const DWORD start = ::GetTickCount();
                        // This case needs real time to pass: its pause is 100 ms, and the loop
                        // waits for a message or 50 ms, handles what came and looks again. After 5
                        // seconds it gives up, and the checks in the test then report the hint
                        // that stayed. The unsigned subtraction stays right when the tick count
                        // wraps.
                        while (!Application().ShownHint().empty() && ::GetTickCount() - start < 5000) {
                            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                            PumpMessages();
                        }
                    },
                    100}),
    [](const testing::TestParamInfo<HintEndCase>& test) { return test.param.Name; });

TEST_F(GameWindow, ThePointerTellsItsCellAndWithCtrlAndAltWhereThePieceBelongs)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {3, 0}}});
    // With false the piece is mirrored top to bottom, which the hint below reports as Flip vert
    // YES and Flip horiz NO.
    Ui->Show(Ui->Table().Flip({0, 0}, false));
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, 2, 2, 0);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 1. Row 1.");
    // The hand marks a piece that can be picked up; over the piece in place at (6, 6) below, the
    // cursor is the default one.
    EXPECT_EQ(puzzle->GetCursor(), TCursor::HandPoint);
    EXPECT_EQ(Application().ShownHint(), "");
    {
        // The pointer stays where it is: a move of the system's cursor would
        // come with the keys the machine holds, not the ones held here.
        HeldKeys keys{VK_CONTROL, VK_MENU};
        ::PostMessageA(puzzle->Handle(), WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(2, 2));
        // Handled before the block ends, while the two keys are still held.
        PumpMessages();
    }
    EXPECT_EQ(Application().ShownHint(), "Column 4; Row 1; Flip horiz NO; Flip vert YES");
    // Without the keys the hint goes.
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, 5, 5, 0);
    // The keys were released at the end of the block, so this plain move takes the hint away.
    EXPECT_EQ(Application().ShownHint(), "");

    const POINT home = CellCentre(6, 6);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, home.x, home.y, 0);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 7. Row 7.");
    EXPECT_EQ(puzzle->GetCursor(), TCursor::Default);

    TImage* original = Ui->OriginalPictureImage();
    SendMouse(original->Handle(), WM_MOUSEMOVE, 1, 1, 0);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 1. Row 1.");
    // Beyond the view's edges, with a button held: the last (or first) cell, never outside.
    SendMouse(original->Handle(), WM_RBUTTONDOWN, 1, 1, MK_RBUTTON);
    SendMouse(original->Handle(), WM_MOUSEMOVE, original->GetWidth() + 40, original->GetHeight() + 40, MK_RBUTTON);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 7. Row 7.");
    // The message carries signed 16-bit positions. Read as unsigned, -40 would be 65496, beyond
    // the right edge, and the label would say column 7.
    SendMouse(original->Handle(), WM_MOUSEMOVE, -40, -40, MK_RBUTTON);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 1. Row 1.");
    SendMouse(original->Handle(), WM_RBUTTONUP, 1, 1, 0);
}

// Name has three uses: it names the test, names the picture file, and decides whether that file is
// written at all.
struct FailedLoadCase {
    const char* Name;
    const char* Description;
};

void PrintTo(const FailedLoadCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameWindowFailedLoad : public GameWindow, public testing::WithParamInterface<FailedLoadCase> {};

TEST_P(GameWindowFailedLoad, ReportsAndLeavesThePreviousGameExactlyAsItWas)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    // Makes the game modified and its move count 1, so that a load which reset the game would show
    // in the checks below.
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(0, 0));
    // A copy, not a reference: the form's own board could change during the load, and the
    // comparison would then prove nothing.
    const TBoard before = Form->Game().Board();
    const int32_t pieceWidth = Ui->PieceWidth();
    const bool modified = Form->Game().GameModified();
    const std::string title = Ui->PictureTitle();
    const std::string caption = Form->GetCaption();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();
    const TColor pixel = Ui->ShownPuzzle()->Pixel(150, 120);
    const std::string moves = Ui->MovesCountLabel()->GetCaption();

    const std::string path = Folder.Path() + GetParam().Name + ".bmp";
    // Turned into a string to compare the letters; two const char pointers would be compared by
    // address. For the other case nothing is written, and the path stays without a file.
    if (std::string(GetParam().Name) == "undecodable")
        WriteFileBytes(path, "This is no picture.");
    // The moved piece makes the game modified: the player declines to save it first.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDNO);
    // The second of two dialogs, in this order: the answer No lets the load go on, and then its
    // failure is reported.
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadGameFromPicture(path);

    EXPECT_EQ(Err.Description, GetParam().Description);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadGameFromPicture");
    const TBoard& after = Form->Game().Board();
    EXPECT_EQ(after.ResultedColumns, before.ResultedColumns);
    EXPECT_EQ(Ui->PieceWidth(), pieceWidth);
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    EXPECT_EQ(Form->Game().GameModified(), modified);
    // The pair swapped at (2, 2) and (3, 3) is still swapped, so the pieces themselves were kept
    // and not just the counts.
    EXPECT_EQ(after.Pieces[2][2].HomeColumn, 3);
    EXPECT_EQ(Ui->PictureTitle(), title);
    EXPECT_EQ(Form->GetCaption(), caption);
    // The views must be the same objects as before the load; the checks that follow go on using
    // the pointers taken then.
    EXPECT_EQ(Ui->PuzzlePictureImage(), puzzle);
    EXPECT_EQ(Ui->OriginalPictureImage(), original);
    EXPECT_TRUE(puzzle->GetVisible());
    // Compared exactly, without the tolerance of Near, as the picture shown must not have been
    // redrawn from other data.
    EXPECT_EQ(Ui->ShownPuzzle()->Pixel(150, 120), pixel);
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), moves);
    EXPECT_TRUE(CellShowsItsPiece(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Files, GameWindowFailedLoad,
                         testing::Values(FailedLoadCase{"missing", "There is no such file."},
                                         FailedLoadCase{"undecodable", "Picture cannot be decoded."}),
                         [](const testing::TestParamInfo<FailedLoadCase>& test) { return test.param.Name; });

TEST_F(GameWindow, KeysRunTheCommands)
{
    const std::string path = QuadrantsPicture(400, 300);
    Ui->ColumnsCountComboBox()->SetFocus();
    // Queued before the key, because the dialog opens while the key press is handled.
    Dialogs.ExpectOpenFile(Ui->LoadPictureDialog().Filter, Ui->PictureTitle(), path);
    PressKey(Ui->ColumnsCountComboBox()->Handle(), VK_F5);
    // The commands below need a loaded picture, so the test stops here if F5 did not bring one.
    ASSERT_EQ(Ui->PictureTitle(), path);
    ASSERT_TRUE(Ui->PuzzlePictureImage()->GetVisible());

    PressAltLetter(Ui->ColumnsCountComboBox()->Handle(), 'r');
    PumpMessages();
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");

    // Reload starts the same picture again, in solved order, once the player
    // has declined to save the shuffled game.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDNO);
    {
        // The same key as the load above: Ctrl alone makes it a reload, and without it the file
        // dialog would open.
        HeldKeys ctrl{VK_CONTROL};
        PressKey(Ui->ColumnsCountComboBox()->Handle(), VK_F5);
    }
    EXPECT_TRUE(Form->Game().IsSolved());
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Press [Alt + R] to randomize the picture.");

    PressKey(Ui->ColumnsCountComboBox()->Handle(), VK_SPACE);
    EXPECT_TRUE(Application().Minimized());
    // The application is shared by the tests, so it is not left minimised for the next one.
    Application().Restore();
}

TEST_F(GameWindow, BeforeAnyPictureTheCommandsChangeNothing)
{
    Form->RandomizeMenuClick(nullptr);
    ::SendMessageA(Ui->LightGridCheckBox()->Handle(), BM_CLICK, 0, 0);
    ::SendMessageA(Ui->AllowFlipCheckBox()->Handle(), BM_CLICK, 0, 0);
    // The first picture title is a folder and "*": no picture, so nothing happens and nothing is said.
    Form->ReloadCurrentPictureMenuClick(nullptr);
    // Still empty: a shuffle that had gone through would have written "You have made 0 moves."
    // here.
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "");
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    EXPECT_FALSE(Ui->PuzzlePictureImage()->GetVisible());
    // Without a picture the board has no columns, the state in which each of the commands above
    // must do nothing.
    EXPECT_EQ(Form->Game().ResultedColumns(), 0);
}
