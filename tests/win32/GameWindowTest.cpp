// The game window played through: real windows, pictures decoded from files,
// the pointer as real mouse messages, and the pixels and texts read back.
#include "gui/Application.h"
#include "support/GameWindowFixture.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "units/Error.h"
#include "units/FilePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

bool Near(TColor shown, uint32_t rgb)
{
    const int r = GetRValue(shown) - static_cast<int>((rgb >> 16) & 0xFF);
    const int g = GetGValue(shown) - static_cast<int>((rgb >> 8) & 0xFF);
    const int b = GetBValue(shown) - static_cast<int>(rgb & 0xFF);
    return r * r + g * g + b * b < 3 * 8 * 8;
}

} // namespace

TEST_F(GameWindow, StartsWithItsChoicesAndTheFirstTip)
{
    EXPECT_EQ(Form->GetCaption(), "Tessarine game");
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    EXPECT_EQ(Form->ColumnsCountComboBox->GetText(), "7");
    EXPECT_EQ(Form->RowsCountComboBox->GetText(), "7");
    EXPECT_EQ(Form->ColumnsCountComboBox->GetItemCount(), 26);
    EXPECT_FALSE(Form->AllowFlipCheckBox->GetChecked());
    EXPECT_FALSE(Form->LightGridCheckBox->GetChecked());
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "");
    EXPECT_EQ(Form->MovesCountLabel->GetCaption(), "");
    EXPECT_FALSE(Form->PuzzlePictureImage->GetVisible());
    EXPECT_FALSE(Form->OriginalPictureImage->GetVisible());
    EXPECT_EQ(Form->PictureTitle.back(), '*');
    EXPECT_EQ(Form->LoadGameDialog.Filter, "Tessarine game (*.tsg)|*.tsg");
    EXPECT_EQ(Form->LoadPictureDialog.Filter,
              "Picture (" + Form->PictureExtensions + ")|" + Form->PictureExtensions);
    EXPECT_NE(Form->PictureExtensions.find("*.bmp"), std::string::npos);
}

struct ArrangeCase {
    RECT WorkArea;
    RECT Window;
};

void PrintTo(const ArrangeCase& c, std::ostream* out)
{
    *out << c.WorkArea.right - c.WorkArea.left << " x " << c.WorkArea.bottom - c.WorkArea.top;
}

class GameWindowArrangement : public GameWindow, public testing::WithParamInterface<ArrangeCase> {};

TEST_P(GameWindowArrangement, TakesItsPlaceAndSharesItsClientArea)
{
    Form->ArrangeWindowIn(GetParam().WorkArea);
    RECT window{};
    ::GetWindowRect(Form->Handle(), &window);
    EXPECT_EQ(window.left, GetParam().Window.left);
    EXPECT_EQ(window.top, GetParam().Window.top);
    EXPECT_EQ(window.right - window.left, GetParam().Window.right);
    EXPECT_EQ(window.bottom - window.top, GetParam().Window.bottom);

    const int clientWidth = Form->GetClientWidth();
    const int clientHeight = Form->GetClientHeight();
    TGroupBox* puzzle = Form->PuzzlePictureGroupBox;
    TGroupBox* original = Form->OriginalPictureGroupBox;
    EXPECT_EQ(original->GetWidth(),
              std::max(320, static_cast<int>(clientWidth * static_cast<long double>(0.35) - 5)));
    EXPECT_EQ(original->GetHeight(), clientHeight - 185 - 5);
    EXPECT_EQ(puzzle->GetLeft(), 5 + original->GetWidth() + 5);
    EXPECT_EQ(puzzle->GetLeft() + puzzle->GetWidth(), clientWidth - 5);
    EXPECT_EQ(puzzle->GetHeight(), clientHeight - 5);
    EXPECT_EQ(Form->PuzzlePictureImage->GetWidth(), puzzle->GetWidth() - 10);
    EXPECT_EQ(Form->Board.PieceWidth, (puzzle->GetClientWidth() - 10) / 7);
    EXPECT_EQ(Form->Board.PieceHeight, (puzzle->GetClientHeight() - 20 - 5) / 7);
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, GameWindowArrangement,
                         testing::Values(ArrangeCase{{0, 0, 1024, 738}, {26, 18, 972, 701}},
                                         ArrangeCase{{0, 0, 1280, 994}, {32, 25, 1215, 944}},
                                         ArrangeCase{{0, 0, 700, 500}, {-30, -20, 760, 540}},
                                         ArrangeCase{{100, 40, 1124, 778}, {126, 58, 972, 701}}));

TEST_F(GameWindow, ALoadedPictureFillsBothViewsCutIntoWholePieces)
{
    SetPuzzleArea(705, 500);
    const std::string path = QuadrantsPicture(1600, 1200);
    Form->LoadGameFromPicture(path);

    const TBoard& board = Form->Board;
    EXPECT_EQ(board.PieceWidth, 100);
    EXPECT_EQ(board.PieceHeight, 71);
    EXPECT_EQ(board.ResultedColumns, 6);
    EXPECT_EQ(board.ResultedRows, 7);
    TImage* puzzle = Form->PuzzlePictureImage;
    EXPECT_EQ(puzzle->GetWidth(), 600);
    EXPECT_EQ(puzzle->GetHeight(), 497);
    EXPECT_EQ(puzzle->GetLeft(), 5);
    EXPECT_EQ(puzzle->GetTop(), 20);
    EXPECT_TRUE(puzzle->GetVisible());
    EXPECT_FALSE(Form->BackupPictureImage->GetVisible());
    EXPECT_EQ(Form->BackupPictureImage->Picture().Width(), 600);
    TImage* original = Form->OriginalPictureImage;
    EXPECT_TRUE(original->GetVisible());
    EXPECT_EQ(original->GetWidth() % 6, 0);
    EXPECT_EQ(original->GetHeight() % 7, 0);

    // The quadrants' colours, in both views.
    EXPECT_TRUE(Near(puzzle->Picture().Pixel(150, 120), 0xFF0000));
    EXPECT_TRUE(Near(puzzle->Picture().Pixel(450, 120), 0x00FF00));
    EXPECT_TRUE(Near(puzzle->Picture().Pixel(150, 380), 0x0000FF));
    EXPECT_TRUE(Near(puzzle->Picture().Pixel(450, 380), 0xFFFF00));
    const int w = original->GetWidth();
    const int h = original->GetHeight();
    EXPECT_TRUE(Near(original->Picture().Pixel(w / 4, h / 4), 0xFF0000));
    EXPECT_TRUE(Near(original->Picture().Pixel(3 * w / 4, 3 * h / 4), 0xFFFF00));

    // A new game in solved order: every frame yellow, nothing counted.
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(PuzzleFrame(0, 0), clYellow);
    EXPECT_EQ(PuzzleFrame(5, 6), clYellow);
    EXPECT_EQ(OriginalFrame(3, 3), clYellow);
    EXPECT_EQ(board.MovesCount, 0);
    EXPECT_EQ(board.WrongMoves, 0);
    EXPECT_FALSE(board.GameModified);
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Press [Alt + R] to randomize the picture.");
    EXPECT_EQ(Form->GetCaption(), "Tessarine");
    EXPECT_EQ(Form->PictureTitle, path);
    EXPECT_EQ(ExtractName(Form->LoadGameDialog.FileName), "quadrants.tsg");
    EXPECT_EQ(ExtractName(Form->SaveGameDialog.FileName), "quadrants.tsg");
}

TEST_F(GameWindow, AWidePictureGivesASingleRowNeverNone)
{
    Form->ColumnsCountComboBox->SetItemIndex(0);
    Form->RowsCountComboBox->SetItemIndex(0);
    SetPuzzleArea(700, 500);
    const auto halves = [](int x, int) { return x < 500 ? 0xFF0000u : 0x0000FFu; };
    Form->LoadGameFromPicture(Picture("wide.bmp", 1000, 100, halves));
    EXPECT_EQ(Form->Board.PieceWidth, 140);
    EXPECT_EQ(Form->Board.PieceHeight, 100);
    EXPECT_EQ(Form->Board.ResultedColumns, 5);
    EXPECT_EQ(Form->Board.ResultedRows, 1);
    EXPECT_EQ(Form->PuzzlePictureImage->GetHeight(), 100);
}

TEST_F(GameWindow, RandomizeShufflesThePiecesAndRedrawsBothViews)
{
    LoadPatternGame();
    Form->RandomizeMenuClick(nullptr);
    const TBoard& board = Form->Board;
    const int remaining = board.CountRemainingPieces();
    ASSERT_GT(remaining, 0);
    EXPECT_TRUE(board.GameModified);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_TRUE(CellShowsItsPiece(c, r));
            const TColor frame = board.IsPieceInPlace(c, r) ? clYellow : clBlack;
            EXPECT_EQ(PuzzleFrame(c, r), frame) << c << "," << r;
            EXPECT_EQ(OriginalFrame(c, r), frame) << c << "," << r;
        }
    EXPECT_EQ(Form->MovesCountLabel->GetCaption(), "You have made 0 moves.");
    EXPECT_EQ(Form->RemainingCountLabel->GetCaption(),
              "There are " + std::to_string(remaining) + " pieces remaining to be placed correctly.");
    EXPECT_EQ(Form->WrongMovesLabel->GetCaption(), "You have made 0 wrong moves.");
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");
}

TEST_F(GameWindow, DragsSwapPiecesInBothViewsWithTheWrongMoveRule)
{
    LoadPatternGame();
    ArrangePieces({{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {{4, 0}, {5, 0}}});
    TImage* puzzle = Form->PuzzlePictureImage;
    TImage* original = Form->OriginalPictureImage;
    const TBoard& board = Form->Board;

    // The piece of (0, 0) goes home: a move, not a wrong one.
    Drag(1, 0, puzzle, CellCentre(0, 0));
    EXPECT_EQ(board.MovesCount, 1);
    EXPECT_EQ(board.WrongMoves, 0);
    EXPECT_TRUE(board.IsPieceInPlace(0, 0));
    EXPECT_TRUE(board.IsPieceInPlace(1, 0));
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    EXPECT_TRUE(CellShowsItsPiece(1, 0));
    EXPECT_EQ(PuzzleFrame(0, 0), clYellow);
    EXPECT_EQ(OriginalFrame(1, 0), clYellow);
    EXPECT_EQ(Form->MovesCountLabel->GetCaption(), "You have made 1 moves.");
    EXPECT_EQ(Form->RemainingCountLabel->GetCaption(), "There are 4 pieces remaining to be placed correctly.");

    // The piece of (3, 0), dropped on (4, 0): wrong.
    Drag(2, 0, puzzle, CellCentre(4, 0));
    EXPECT_EQ(board.MovesCount, 2);
    EXPECT_EQ(board.WrongMoves, 1);
    EXPECT_EQ(board.Pieces[4][0].HomeColumn, 3);
    EXPECT_EQ(board.Pieces[2][0].HomeColumn, 5);
    EXPECT_EQ(Form->WrongMovesLabel->GetCaption(), "You have made 1 wrong moves.");
    EXPECT_TRUE(CellShowsItsPiece(2, 0));
    EXPECT_TRUE(CellShowsItsPiece(4, 0));

    // Dropped on the original view's cell (5, 0): the same cell of the board, and home.
    Drag(2, 0, original, OriginalCellCentre(5, 0));
    EXPECT_EQ(board.MovesCount, 3);
    EXPECT_EQ(board.WrongMoves, 1);
    EXPECT_TRUE(board.IsPieceInPlace(5, 0));
    EXPECT_EQ(OriginalFrame(5, 0), clYellow);
    EXPECT_EQ(board.Pieces[2][0].HomeColumn, 4);

    // Two more correct moves solve the puzzle.
    Drag(2, 0, puzzle, CellCentre(4, 0));
    Drag(3, 0, puzzle, CellCentre(2, 0));
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.MovesCount, 5);
    EXPECT_EQ(board.WrongMoves, 1);
    EXPECT_EQ(Form->RemainingCountLabel->GetCaption(), "The puzzle is solved.");
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_TRUE(CellShowsItsPiece(c, r));
            EXPECT_EQ(PuzzleFrame(c, r), clYellow);
            EXPECT_EQ(OriginalFrame(c, r), clYellow);
        }

    // Nothing can be picked up any more.
    Press(puzzle, CellCentre(2, 0));
    EXPECT_FALSE(puzzle->Dragging());
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, 10, 10, 0);
}

TEST_F(GameWindow, APieceCannotBeDroppedOnItsOwnCellNorOnACellInPlace)
{
    LoadPatternGame();
    ArrangePieces({{{0, 0}, {1, 0}}});
    TImage* puzzle = Form->PuzzlePictureImage;
    const POINT from = CellCentre(0, 0);
    Press(puzzle, from);
    ASSERT_TRUE(puzzle->Dragging());
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, from.x + 3, from.y + 3, MK_LBUTTON);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop));
    const POINT inPlace = CellCentre(3, 3);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, inPlace.x, inPlace.y, MK_LBUTTON);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop));
    const POINT other = CellCentre(1, 0);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, other.x, other.y, MK_LBUTTON);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::Drag));
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, inPlace.x, inPlace.y, MK_LBUTTON);
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, inPlace.x, inPlace.y, 0);
    EXPECT_EQ(Form->Board.MovesCount, 0);
    EXPECT_EQ(Form->Board.Pieces[0][0].HomeColumn, 1);

    // A piece in place is not picked up at all.
    Press(puzzle, inPlace);
    EXPECT_FALSE(puzzle->Dragging());
    EXPECT_EQ(Form->Board.DragColumn, 3);
    SendMouse(puzzle->Handle(), WM_LBUTTONUP, inPlace.x, inPlace.y, 0);
}

TEST_F(GameWindow, CtrlAndShiftClicksMirrorAPieceWithoutCountingAMove)
{
    LoadPatternGame();
    ArrangePieces({{{0, 0}, {1, 1}}});
    Form->Board.GameModified = false;
    TImage* puzzle = Form->PuzzlePictureImage;
    {
        HeldKeys ctrl{VK_CONTROL};
        Press(puzzle, CellCentre(0, 0), MK_CONTROL);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_CONTROL);
    }
    EXPECT_EQ(Form->Board.Pieces[0][0].FlipHorizontal, 1);
    EXPECT_EQ(Form->Board.Pieces[0][0].FlipVertical, 0);
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    {
        HeldKeys shift{VK_SHIFT};
        Press(puzzle, CellCentre(0, 0), MK_SHIFT);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_SHIFT);
    }
    EXPECT_EQ(Form->Board.Pieces[0][0].FlipVertical, 1);
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
    {
        HeldKeys both{VK_CONTROL, VK_SHIFT};
        Press(puzzle, CellCentre(0, 0), MK_CONTROL | MK_SHIFT);
        SendMouse(puzzle->Handle(), WM_LBUTTONUP, 5, 5, MK_CONTROL | MK_SHIFT);
    }
    EXPECT_EQ(Form->Board.Pieces[0][0].FlipHorizontal, 1);
    EXPECT_EQ(Form->Board.Pieces[0][0].FlipVertical, 1);
    EXPECT_EQ(Form->Board.MovesCount, 0);
    EXPECT_FALSE(Form->Board.GameModified);
    EXPECT_EQ(Form->Board.DragColumn, -1);

    // Moved home, the mirrored piece shows as it is.
    Drag(0, 0, puzzle, CellCentre(1, 1));
    EXPECT_TRUE(Form->Board.IsPieceInPlace(1, 1));
    EXPECT_EQ(Form->Board.Pieces[1][1].FlipHorizontal, 1);
    EXPECT_TRUE(CellShowsItsPiece(1, 1));
}

TEST_F(GameWindow, FramesShowWhichCellsAreHomeMarkedOrNeither)
{
    LoadPatternGame();
    ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    TImage* puzzle = Form->PuzzlePictureImage;
    TImage* original = Form->OriginalPictureImage;

    const POINT cell = CellCentre(2, 2);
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
    EXPECT_EQ(PuzzleFrame(5, 5), clYellow);
    EXPECT_EQ(OriginalFrame(5, 5), clYellow);

    // The light grid turns the frames of cells out of place silver, in both views.
    ::SendMessageA(Form->LightGridCheckBox->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Form->LightGridCheckBox->GetChecked());
    EXPECT_EQ(PuzzleFrame(0, 0), clSilver);
    EXPECT_EQ(OriginalFrame(3, 3), clSilver);
    EXPECT_EQ(PuzzleFrame(4, 4), clYellow);
    ::SendMessageA(Form->LightGridCheckBox->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(PuzzleFrame(0, 0), clBlack);
}

TEST_F(GameWindow, ThePointerTellsItsCellAndWithCtrlAndAltWhereThePieceBelongs)
{
    LoadPatternGame();
    ArrangePieces({{{0, 0}, {3, 0}}});
    Form->Board.Pieces[0][0].FlipVertical = 1;
    TImage* puzzle = Form->PuzzlePictureImage;
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, 2, 2, 0);
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "Column 1. Row 1.");
    EXPECT_EQ(puzzle->GetCursor(), TCursor::HandPoint);
    EXPECT_EQ(Application().ShownHint(), "");
    {
        // The pointer stays where it is: a move of the system's cursor would
        // come with the keys the machine holds, not the ones held here.
        HeldKeys keys{VK_CONTROL, VK_MENU};
        ::PostMessageA(puzzle->Handle(), WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(2, 2));
        PumpMessages();
    }
    EXPECT_EQ(Application().ShownHint(), "Column 4; Row 1; Flip horiz NO; Flip vert YES");
    // Without the keys the hint goes.
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, 5, 5, 0);
    EXPECT_EQ(Application().ShownHint(), "");

    const POINT home = CellCentre(6, 6);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, home.x, home.y, 0);
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "Column 7. Row 7.");
    EXPECT_EQ(puzzle->GetCursor(), TCursor::Default);

    TImage* original = Form->OriginalPictureImage;
    SendMouse(original->Handle(), WM_MOUSEMOVE, 1, 1, 0);
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "Column 1. Row 1.");
    // Beyond the view's edges, with a button held: the last (or first) cell, never outside.
    SendMouse(original->Handle(), WM_RBUTTONDOWN, 1, 1, MK_RBUTTON);
    SendMouse(original->Handle(), WM_MOUSEMOVE, original->GetWidth() + 40, original->GetHeight() + 40, MK_RBUTTON);
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "Column 7. Row 7.");
    SendMouse(original->Handle(), WM_MOUSEMOVE, -40, -40, MK_RBUTTON);
    EXPECT_EQ(Form->PositionLabel->GetCaption(), "Column 1. Row 1.");
    SendMouse(original->Handle(), WM_RBUTTONUP, 1, 1, 0);
}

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
    ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    Drag(1, 0, Form->PuzzlePictureImage, CellCentre(0, 0));
    const TBoard before = Form->Board;
    const std::string title = Form->PictureTitle;
    const std::string caption = Form->GetCaption();
    TImage* puzzle = Form->PuzzlePictureImage;
    TImage* original = Form->OriginalPictureImage;
    const TColor pixel = puzzle->Picture().Pixel(150, 120);
    const std::string moves = Form->MovesCountLabel->GetCaption();

    const std::string path = Folder.Path() + GetParam().Name + ".bmp";
    if (std::string(GetParam().Name) == "undecodable")
        WriteFileBytes(path, "This is no picture.");
    // The moved piece makes the game modified: the player declines to save it first.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", QueryFlags, IDCANCEL);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadGameFromPicture(path);

    EXPECT_EQ(Err.Description, GetParam().Description);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadGameFromPicture");
    const TBoard& after = Form->Board;
    EXPECT_EQ(after.ResultedColumns, before.ResultedColumns);
    EXPECT_EQ(after.PieceWidth, before.PieceWidth);
    EXPECT_EQ(after.MovesCount, 1);
    EXPECT_EQ(after.GameModified, before.GameModified);
    EXPECT_EQ(after.Pieces[2][2].HomeColumn, 3);
    EXPECT_EQ(Form->PictureTitle, title);
    EXPECT_EQ(Form->GetCaption(), caption);
    EXPECT_EQ(Form->PuzzlePictureImage, puzzle);
    EXPECT_EQ(Form->OriginalPictureImage, original);
    EXPECT_TRUE(puzzle->GetVisible());
    EXPECT_EQ(puzzle->Picture().Pixel(150, 120), pixel);
    EXPECT_EQ(Form->MovesCountLabel->GetCaption(), moves);
    EXPECT_TRUE(CellShowsItsPiece(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Files, GameWindowFailedLoad,
                         testing::Values(FailedLoadCase{"missing", "There is no such file."},
                                         FailedLoadCase{"undecodable", "Picture cannot be decoded."}),
                         [](const testing::TestParamInfo<FailedLoadCase>& test) { return test.param.Name; });

TEST_F(GameWindow, KeysRunTheCommands)
{
    const std::string path = QuadrantsPicture(400, 300);
    Form->ColumnsCountComboBox->SetFocus();
    Dialogs.ExpectOpenFile(Form->LoadPictureDialog.Filter, Form->PictureTitle, path);
    PressKey(Form->ColumnsCountComboBox->Handle(), VK_F5);
    ASSERT_EQ(Form->PictureTitle, path);
    ASSERT_TRUE(Form->PuzzlePictureImage->GetVisible());

    PressAltLetter(Form->ColumnsCountComboBox->Handle(), 'r');
    PumpMessages();
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");

    // Reload starts the same picture again, in solved order, once the player
    // has declined to save the shuffled game.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", QueryFlags, IDCANCEL);
    {
        HeldKeys ctrl{VK_CONTROL};
        PressKey(Form->ColumnsCountComboBox->Handle(), VK_F5);
    }
    EXPECT_TRUE(Form->Board.IsSolved());
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Press [Alt + R] to randomize the picture.");

    PressKey(Form->ColumnsCountComboBox->Handle(), VK_SPACE);
    EXPECT_TRUE(Application().Minimized());
    Application().Restore();
}

TEST_F(GameWindow, BeforeAnyPictureTheCommandsChangeNothing)
{
    Form->RandomizeMenuClick(nullptr);
    ::SendMessageA(Form->LightGridCheckBox->Handle(), BM_CLICK, 0, 0);
    ::SendMessageA(Form->AllowFlipCheckBox->Handle(), BM_CLICK, 0, 0);
    // The first picture title is a folder and "*": no picture, so nothing happens and nothing is said.
    Form->ReloadCurrentPictureMenuClick(nullptr);
    EXPECT_EQ(Form->MovesCountLabel->GetCaption(), "");
    EXPECT_EQ(Form->TipsLabel->GetCaption(), "Press [F5] to load a picture. Press [L] to load a game.");
    EXPECT_FALSE(Form->PuzzlePictureImage->GetVisible());
    EXPECT_EQ(Form->Board.ResultedColumns, 0);
}
