// Playing as players of today's puzzle games do: taking moves back, the
// keyboard, what a drag and the hint show, the clock and the best results,
// and a question that can be backed out of.
#include "gui/Application.h"
#include "gui/DragTracker.h"
#include "support/GameWindowFixture.h"
#include "support/Input.h"
#include "support/RealDialogs.h"
#include "system/Error.h"
#include "system/StoredTextList.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pixel of the view as the screen shows it: its picture with what is painted over it.
TColor ShownPixel(TPaintBox* view, int x, int y)
{
    return TTessarineFormPeer::Shown(view)->Pixel(x, y);
}

const TColor CursorColor = RGB(0, 120, 215);
const TColor TargetColor = RGB(0, 200, 0);
const TColor HomeColor = RGB(255, 0, 255);

class Play : public GameWindow {
protected:
    // The 7 x 7 pattern game with the pieces of (0, 0) and (1, 0) exchanged,
    // and of (2, 2) and (3, 3).
    void TwoSwaps()
    {
        LoadPatternGame();
        Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    }

    // The mark just inside the frame of a cell of the puzzle view, as shown.
    TColor PuzzleMark(int column, int row)
    {
        return ShownPixel(Ui->PuzzlePictureImage(), column * Ui->PieceWidth() + 1,
                          row * Ui->PieceHeight() + Ui->PieceHeight() / 2);
    }

    void Key(int key, std::initializer_list<int> held = {})
    {
        HeldKeys keys(held);
        PressKey(Ui->PuzzlePictureImage()->Handle(), key);
    }

    std::vector<TColor> ViewPixels()
    {
        const auto shown = Ui->ShownPuzzle();
        const TBitmap& view = *shown;
        std::vector<TColor> pixels;
        for (int y = 0; y < view.Height(); y += 3)
            for (int x = 0; x < view.Width(); x += 3)
                pixels.push_back(view.Pixel(x, y));
        return pixels;
    }
};

} // namespace

TEST_F(Play, UndoAndRedoTakeAMoveBackAndMakeItAgainWithTheKeysAndTheMenu)
{
    TwoSwaps();
    EXPECT_FALSE(Ui->UndoMenu()->GetEnabled());
    EXPECT_FALSE(Ui->RedoMenu()->GetEnabled());
    const std::vector<TColor> before = ViewPixels();

    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(2, 2));
    ASSERT_EQ(Form->Game().MovesCount(), 1);
    ASSERT_EQ(Form->Game().WrongMoves(), 1);
    const std::vector<TColor> after = ViewPixels();
    ASSERT_NE(after, before);
    EXPECT_TRUE(Ui->UndoMenu()->GetEnabled());

    // Alt+Backspace takes it back: the view and the counters as before.
    {
        HeldKeys alt{VK_MENU};
        PressKey(Form->Handle(), VK_BACK, true);
    }
    EXPECT_EQ(ViewPixels(), before);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
    EXPECT_EQ(Form->Game().WrongMoves(), 0);
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "You have made 0 moves.");
    EXPECT_FALSE(Ui->UndoMenu()->GetEnabled());
    EXPECT_TRUE(Ui->RedoMenu()->GetEnabled());

    // Ctrl+Y makes it again.
    {
        HeldKeys ctrl{VK_CONTROL};
        PressKey(Form->Handle(), 'Y');
    }
    EXPECT_EQ(ViewPixels(), after);
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    EXPECT_EQ(Ui->WrongMovesLabel()->GetCaption(), "You have made 1 wrong moves.");
    EXPECT_FALSE(Ui->RedoMenu()->GetEnabled());
}

TEST_F(Play, TheKeyboardMovesTheCursorCarriesAPieceAndDropsIt)
{
    TwoSwaps();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    puzzle->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(Ui->Table().CursorCell(), (TCell{1, 0}));
    EXPECT_EQ(PuzzleMark(1, 0), CursorColor);
    EXPECT_NE(PuzzleMark(0, 0), CursorColor);
    EXPECT_EQ(Ui->PositionLabel()->GetCaption(), "Column 2. Row 1.");
    // The cursor is a mark over the view: the piece shows beside it.
    EXPECT_TRUE(CellShowsItsPiece(1, 0, BesideTheMarks));

    // Enter picks up the piece of (1, 0), which belongs in (0, 0); the arrow
    // carries it there, Enter drops it: a move, and not a wrong one.
    Key(VK_RETURN);
    EXPECT_EQ(Ui->Table().HeldCell(), (TCell{1, 0}));
    Key(VK_LEFT);
    Key(VK_RETURN);
    EXPECT_FALSE(Ui->Table().HeldCell());
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    EXPECT_EQ(Form->Game().WrongMoves(), 0);
    EXPECT_TRUE(Form->Game().IsPieceInPlace({0, 0}));
    EXPECT_TRUE(CellShowsItsPiece(0, 0, BesideTheMarks));
    EXPECT_EQ(PuzzleFrame(0, 0), clYellow);

    // Escape puts a picked-up piece back; Ctrl+Enter mirrors as Ctrl+click does.
    for (int i = 0; i < 2; ++i) {
        Key(VK_DOWN);
        Key(VK_RIGHT);
    }
    ASSERT_EQ(Ui->Table().CursorCell(), (TCell{2, 2}));
    Key(VK_RETURN);
    Key(VK_RIGHT);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Ui->Table().HeldCell());
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    Key(VK_LEFT);
    Key(VK_RETURN, {VK_CONTROL});
    EXPECT_EQ(Form->Game().Board().Pieces[2][2].FlipHorizontal, 1);
    Key(VK_RETURN, {VK_SHIFT});
    EXPECT_EQ(Form->Game().Board().Pieces[2][2].FlipVertical, 1);
    EXPECT_TRUE(CellShowsItsPiece(2, 2, BesideTheMarks));
    EXPECT_EQ(Form->Game().MovesCount(), 1);
}

TEST_F(Play, TheCursorShowsOnlyWhileTheViewHasTheKeyboard)
{
    TwoSwaps();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    puzzle->SetFocus();
    EXPECT_EQ(PuzzleMark(0, 0), CursorColor);
    Ui->ColumnsCountComboBox()->SetFocus();
    EXPECT_NE(PuzzleMark(0, 0), CursorColor);
    // A click gives the view the keyboard, but the cursor waits for a key.
    Drag(3, 3, puzzle, CellCentre(3, 3));
    EXPECT_EQ(::GetFocus(), puzzle->Handle());
    EXPECT_NE(PuzzleMark(0, 0), CursorColor);
    Key(VK_DOWN);
    EXPECT_EQ(PuzzleMark(0, 1), CursorColor);
}

TEST_F(Play, ADraggedPieceFollowsThePointerAndTheCellItWouldDropOnIsFramed)
{
    TwoSwaps();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    Press(puzzle, CellCentre(0, 0));
    ASSERT_TRUE(puzzle->Dragging());
    EXPECT_TRUE(TDragTracker::ShowsImage());
    int width = 0;
    int height = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(::ImageList_GetDragImage(nullptr, nullptr), &width, &height));
    EXPECT_EQ(width, Ui->PieceWidth());
    EXPECT_EQ(height, Ui->PieceHeight());

    const POINT accepted = CellCentre(2, 2);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, accepted.x, accepted.y, MK_LBUTTON);
    EXPECT_EQ(PuzzleMark(2, 2), TargetColor);
    // A cell in place takes no drop: no frame, and the pointer says so.
    const POINT refused = CellCentre(5, 5);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, refused.x, refused.y, MK_LBUTTON);
    EXPECT_NE(PuzzleMark(5, 5), TargetColor);
    EXPECT_NE(PuzzleMark(2, 2), TargetColor);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop, puzzle->Dpi()));
    // Over the original view, the same cell of the board is the target.
    const POINT over = OriginalCellCentre(3, 3);
    SendMouse(Ui->OriginalPictureImage()->Handle(), WM_MOUSEMOVE, over.x, over.y, MK_LBUTTON);
    EXPECT_EQ(PuzzleMark(3, 3), TargetColor);
    SendMouse(Ui->OriginalPictureImage()->Handle(), WM_LBUTTONUP, over.x, over.y, 0);
    EXPECT_FALSE(TDragTracker::ShowsImage());
    EXPECT_NE(PuzzleMark(3, 3), TargetColor);
    EXPECT_EQ(Form->Game().MovesCount(), 1);
}

TEST_F(Play, TheHintOfWhereAPieceBelongsFramesItsHomeInTheOriginalView)
{
    TwoSwaps();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();
    const POINT home = OriginalCellCentre(3, 3);
    const int width = original->Picture().Width() / 7;
    auto homeMark = [&] { return ShownPixel(original, 3 * width + 1, home.y); };
    ASSERT_NE(homeMark(), HomeColor);

    // The piece in (2, 2) belongs in (3, 3).
    const POINT cell = CellCentre(2, 2);
    SendMouse(puzzle->Handle(), WM_MOUSEMOVE, cell.x, cell.y, 0);
    {
        HeldKeys keys{VK_CONTROL, VK_MENU};
        ::PostMessageA(puzzle->Handle(), WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(cell.x, cell.y));
        PumpMessages();
    }
    ASSERT_EQ(Application().ShownHint(), "Column 4; Row 4; Flip horiz NO; Flip vert NO");
    EXPECT_EQ(homeMark(), HomeColor);
    Application().CancelHint();
    EXPECT_NE(homeMark(), HomeColor);
}

TEST_F(Play, CancelAtTheQuestionStopsALoadARandomizeAndTheClosing)
{
    TwoSwaps();
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(2, 2));
    ASSERT_TRUE(Form->Game().GameModified());
    const TBoard before = Form->Game().Board();
    const std::string title = Ui->PictureTitle();

    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDCANCEL);
    Form->LoadGameFromPicture(QuadrantsPicture(300, 200));
    EXPECT_EQ(Ui->PictureTitle(), title);
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDCANCEL);
    Form->RandomizeMenuClick(nullptr);
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDCANCEL);
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(Form->Game().Board().Pieces[c][r], before.Pieces[c][r]);
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    EXPECT_TRUE(Form->Game().GameModified());

    // Yes, then no save after all: nothing goes on either.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDYES);
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, ScriptedDialogs::Cancel);
    canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);

    // No goes on without saving.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDNO);
    Form->RandomizeMenuClick(nullptr);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
}

TEST_F(Play, ASaveThatFailsAtClosingKeepsTheWindowAndTheGame)
{
    TwoSwaps();
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(2, 2));
    const std::string unwritable = Folder.Path() + "no such folder\\game.tsg";
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDYES);
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, unwritable);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(Form->Game().GameModified());
}

// With the system's own box: while the question is up, the window takes no
// command, so no second question can open over the first.
TEST_F(Play, TheQuestionAtClosingIsModalToTheGameWindow)
{
    TwoSwaps();
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(2, 2));
    ::SetActiveWindow(Form->Handle());
    bool windowEnabled = true;
    HWND questionOwner = nullptr;
    std::string question;
    SetDialogService(nullptr);
    DialogDriver driver([&](HWND box) {
        windowEnabled = ::IsWindowEnabled(Form->Handle()) != FALSE;
        questionOwner = ::GetWindow(box, GW_OWNER);
        question = WindowText(::GetDlgItem(box, 0xFFFF));
        PressButton(box, IDCANCEL);
    });
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    driver.Finish();
    SetDialogService(&Dialogs);

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(question, ModifiedQuestion);
    EXPECT_EQ(questionOwner, Form->Handle());
    EXPECT_FALSE(windowEnabled) << "The window's menu and close button worked behind its question.";
    EXPECT_TRUE(::IsWindowEnabled(Form->Handle()));
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(Form->Game().GameModified());
}

TEST_F(Play, TheClockRunsOnlyWhileTheWindowIsTheActiveOne)
{
    LoadPatternGame();
    EXPECT_EQ(Ui->TimeLabel()->GetCaption(), "");
    Form->RandomizeMenuClick(nullptr);
    ASSERT_EQ(Form->Game().Stage(), TGameStage::Playing);
    EXPECT_EQ(Ui->TimeLabel()->GetCaption(), "Time: 0:00");
    ::SetActiveWindow(Form->Handle());
    PumpMessages();
    Now += 3000;
    EXPECT_EQ(Form->Game().PlayingTime(), 3000);
    {
        TForm other;
        other.SetClientSize(100, 100);
        other.Show();
        ::SetActiveWindow(other.Handle());
        PumpMessages();
        Now += 60000;
        EXPECT_EQ(Form->Game().PlayingTime(), 3000);
    }
    ::SetActiveWindow(Form->Handle());
    PumpMessages();
    Now += 2000;
    EXPECT_EQ(Form->Game().PlayingTime(), 5000);
}

TEST_F(Play, TheClockStandsWhileTheWindowIsMinimisedOrHidden)
{
    LoadPatternGame();
    Form->RandomizeMenuClick(nullptr);
    ::SetActiveWindow(Form->Handle());
    PumpMessages();
    Now += 1000;
    ::ShowWindow(Form->Handle(), SW_MINIMIZE);
    PumpMessages();
    Now += 60000;
    EXPECT_EQ(Form->Game().PlayingTime(), 1000);
    ::ShowWindow(Form->Handle(), SW_RESTORE);
    ::SetActiveWindow(Form->Handle());
    PumpMessages();
    Now += 1000;
    EXPECT_EQ(Form->Game().PlayingTime(), 2000);
    // Hidden, as Hide hides the program's windows.
    Form->Hide();
    PumpMessages();
    Now += 60000;
    EXPECT_EQ(Form->Game().PlayingTime(), 2000);
}

TEST_F(Play, APauseCoversBothViewsAndAKeyOrAClickGoesOn)
{
    LoadPatternGame();
    Form->RandomizeMenuClick(nullptr);
    ::SetActiveWindow(Form->Handle());
    PumpMessages();
    PressKey(Form->Handle(), VK_PAUSE);
    ASSERT_TRUE(Ui->Table().Paused());
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Paused. Press a key or click to go on.");
    Now += 30000;
    EXPECT_EQ(Form->Game().PlayingTime(), 0);
    // No pixel of the picture shows in either view.
    const TColor cover = ::GetSysColor(COLOR_APPWORKSPACE);
    for (TPaintBox* view : {Ui->PuzzlePictureImage(), static_cast<TPaintBox*>(Ui->OriginalPictureImage())}) {
        const auto shown = TTessarineFormPeer::Shown(view);
        int others = 0;
        for (int y = 0; y < shown->Height(); y += 2)
            for (int x = 0; x < shown->Width(); x += 2)
                others += shown->Pixel(x, y) != cover;
        EXPECT_EQ(others, 0);
    }
    // Nothing is played meanwhile: a press takes no piece.
    Press(Ui->PuzzlePictureImage(), CellCentre(0, 0));
    SendMouse(Ui->PuzzlePictureImage()->Handle(), WM_LBUTTONUP, 5, 5, 0);
    EXPECT_FALSE(Ui->PuzzlePictureImage()->Dragging());
    EXPECT_FALSE(Ui->Table().Paused());
    // Paused again, any key goes on and does nothing else.
    Form->Show();
    Ui->PauseMenu()->Click();
    ASSERT_TRUE(Ui->Table().Paused());
    PressKey(Ui->ColumnsCountComboBox()->Handle(), 'L');
    EXPECT_FALSE(Ui->Table().Paused());
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");
    EXPECT_TRUE(CellShowsItsPiece(3, 3));
}

TEST_F(Play, TheBestResultsOfABoardSizeSurviveARestart)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}});
    EXPECT_EQ(Ui->BestLabel()->GetCaption(), "Best: none yet");
    Now += 42000;
    ExpectEnding("The puzzle is solved: 1 moves, 0 wrong moves, in 0:42.\r\n"
                 "A new best for 7 x 7: the fewest moves and the shortest time.");
    Drag(0, 0, Ui->PuzzlePictureImage(), CellCentre(1, 0));
    EXPECT_EQ(Ui->BestLabel()->GetCaption(), "Best: 1 moves, 0:42");
    RestartThroughTheOptions();
    LoadPatternGame();
    EXPECT_EQ(Ui->BestLabel()->GetCaption(), "Best: 1 moves, 0:42");
}
