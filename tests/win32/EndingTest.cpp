// The end of a game: the picture celebrated while the results window shows,
// what the window's buttons start, the statistics window, and no question
// about a finished game.
#include "game/window/StatisticsForm.h"
#include "support/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Ends a game through a real drag, so the results window opens the way it does for a player. A
// test hands in what is to be done while that window is up.
class Ending : public GameWindow {
protected:
    // The pattern game one move from solved, the move made; the player acts
    // at the results window.
    void FinishGame(std::function<void(TResultsForm&)> act)
    {
        LoadPatternGame();
        // The pieces of cells (0, 0) and (1, 0) change places; dragging from column 1 back to
        // column 0 puts both right in one move.
        Ui->ArrangePieces({{{0, 0}, {1, 0}}});
        // Has to be set before the drag, because the window opens while the drag is still being
        // handled: act runs inside Drag, and FinishGame returns after the window has closed. The
        // cast to a reference throws if some other form is shown.
        Dialogs.ExpectModal("Solved", [act](TForm& form) { act(dynamic_cast<TResultsForm&>(form)); });
        Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(0, 0));
    }

    // Whether the puzzle view shows exactly its picture.
    bool ShowsItsPicture() const
    {
        // Compares every third pixel each way, which is enough to notice the celebration; the
        // first difference settles the answer.
        const auto shown = Ui->ShownPuzzle();
        const TBitmap& picture = Ui->BackupPictureImage()->Picture();
        for (int y = 0; y < shown->Height(); y += 3)
            for (int x = 0; x < shown->Width(); x += 3)
                if (shown->Pixel(x, y) != picture.Pixel(x, y))
                    return false;
        return true;
    }
};

// Sets the system's animations for the time it lives.
class ClientAnimations {
public:
    // The setting belongs to the whole system, so the old value is read before it is replaced. The
    // last argument 0 keeps the change out of the user's profile. Setting passes the value itself
    // in the pointer argument, while reading passes an address.
    explicit ClientAnimations(bool on)
    {
        ::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &Before, 0);
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)), 0);
    }
    // Puts back what was read, also when a failed assertion leaves the test early.
    ~ClientAnimations()
    {
        ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(Before)),
                                0);
    }

private:
    // Stays TRUE if the setting could not be read, so animations are then left on.
    BOOL Before = TRUE;
};

} // namespace

TEST_F(Ending, TheResultsShowTheFiguresAndTheBestOfTheBoardAndTheNewOnesMarked)
{
    FinishGame([](TResultsForm& results) {
        EXPECT_EQ(results.SummaryLabel->GetCaption(), "The puzzle is solved: 1 moves, 0 wrong moves, in 0:00.\r\n"
                                                      "A new best for 7 x 7: the fewest moves and the shortest time.");
        EXPECT_EQ(results.BoardLabel->GetCaption(), "Best results of 7 x 7, plain:");
        EXPECT_EQ(results.BestMovesLabel->GetCaption(), "Fewest moves: 1 (new)");
        EXPECT_EQ(results.BestTimeLabel->GetCaption(), "Shortest time: 0:00 (new)");
        results.CloseButton->Click();
    });
    ASSERT_TRUE(Form->Game().IsSolved());
    // A finished game asks nothing before it is replaced: its result is kept.
    EXPECT_TRUE(Form->Game().GameModified());
    // Starts as false, so a true afterwards can only have been written by the handler.
    bool canClose = false;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
}

TEST_F(Ending, TheFinishedPictureIsCelebratedWhileTheResultsShowAndThenShowsWhole)
{
    bool celebrated = false;
    bool moved = false;
    // Capturing the locals by reference works because the window is opened and closed before
    // FinishGame returns.
    FinishGame([&](TResultsForm& results) {
        celebrated = !ShowsItsPicture();
        const auto first = Ui->ShownPuzzle();
        // The stars move with the celebration's timer.
        const DWORD until = ::GetTickCount() + 2000;
        // Waits up to two seconds for one pixel to change and stops at the first that does. The
        // messages have to be pumped in between, as the timer's ticks are delivered by the message
        // loop.
        while (!moved && ::GetTickCount() < until) {
            PumpMessages();
            const auto now = Ui->ShownPuzzle();
            for (int y = 0; y < now->Height() && !moved; y += 2)
                for (int x = 0; x < now->Width() && !moved; x += 2)
                    moved = now->Pixel(x, y) != first->Pixel(x, y);
            ::Sleep(10);
        }
        results.CloseButton->Click();
    });
    EXPECT_TRUE(celebrated);
    EXPECT_TRUE(moved);
    // Closing the window takes the celebration off again and leaves the bare picture.
    EXPECT_TRUE(ShowsItsPicture());
}

TEST_F(Ending, WithTheSystemsAnimationsOffNothingMoves)
{
    // Needs a name to live until the end of the test; an unnamed object would restore the setting
    // at once, before the game is finished.
    const ClientAnimations off(false);
    bool celebrated = false;
    bool still = true;
    FinishGame([&](TResultsForm& results) {
        const auto first = Ui->ShownPuzzle();
        // The picture is still decorated with the animations off; it just does not change from
        // then on.
        celebrated = !ShowsItsPicture();
        const DWORD until = ::GetTickCount() + 300;
        // That nothing moves can only be shown by waiting, so the loop runs its full 300 ms and
        // compares each new picture with the first.
        while (::GetTickCount() < until) {
            PumpMessages();
            const auto now = Ui->ShownPuzzle();
            for (int y = 0; y < now->Height() && still; y += 2)
                for (int x = 0; x < now->Width() && still; x += 2)
                    still = now->Pixel(x, y) == first->Pixel(x, y);
            ::Sleep(10);
        }
        results.CloseButton->Click();
    });
    EXPECT_TRUE(celebrated);
    EXPECT_TRUE(still);
}

TEST_F(Ending, NewGameShufflesTheSamePictureAgainAndAnotherPictureAsksForOne)
{
    FinishGame([](TResultsForm& results) { results.NewGameButton->Click(); });
    EXPECT_EQ(Form->Game().Stage(), TGameStage::Playing);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
    // The path is the one the game was loaded from, so the new game did not change the picture.
    EXPECT_EQ(Ui->PictureTitle(), Folder.Path() + "pattern.bmp");

    // The shuffled board put back one move from solved.
    TBoard board;
    board.ResultedColumns = board.ResultedRows = 7;
    board.ResetPieces(7, 7);
    // The same exchange as in FinishGame, so the same drag solves this board too.
    board.SwapPieces(0, 0, 1, 0);
    Ui->Show(Ui->Table().RestoreBoard(board, 0, 0));
    // Both answers are set up before the drag: the results window comes first, and its button then
    // leads to the open dialog, which is cancelled.
    Dialogs.ExpectModal("Solved", [](TForm& form) { dynamic_cast<TResultsForm&>(form).AnotherPictureButton->Click(); });
    Dialogs.ExpectOpenFile(Ui->LoadPictureDialog().Filter, Folder.Path() + "pattern.bmp", ScriptedDialogs::Cancel);
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(0, 0));
    // Cancelling the choice of a picture leaves the finished game as it was.
    EXPECT_TRUE(Form->Game().IsSolved());
}

TEST_F(Ending, TheStatisticsWindowListsEveryBoardAndKindAndResetsThemWithAQuestion)
{
    FinishGame([](TResultsForm& results) { results.CloseButton->Click(); });
    // Starts a second game after the finished one, which is why the row below counts 2 games
    // started but 1 finished.
    Form->RandomizeMenuClick(nullptr);
    Dialogs.ExpectModal("Statistics", [this](TForm& form) {
        auto& statistics = dynamic_cast<TStatisticsForm&>(form);
        // A failed ASSERT here leaves only this lambda, not the test around it.
        ASSERT_EQ(statistics.StatisticsList->RowCount(), 1);
        // The game finished (arranged, so started only as it finished) and the one now shuffled.
        const std::vector<std::string> row = {"7 x 7", "plain", "2", "1", "0:00", "0:00", "1", "1"};
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(statistics.StatisticsList->Text(0, column), row[column]) << column;
        // Declined, then answered.
        Dialogs.ExpectMessageBox("Reset the statistics? The games and best results of every board go.", "Query",
                                 QueryFlags, IDCANCEL);
        statistics.ResetButton->Click();
        // Cancel in the question must leave the row in place.
        EXPECT_EQ(statistics.StatisticsList->RowCount(), 1);
        Dialogs.ExpectMessageBox("Reset the statistics? The games and best results of every board go.", "Query",
                                 QueryFlags, IDOK);
        statistics.ResetButton->Click();
        EXPECT_EQ(statistics.StatisticsList->RowCount(), 0);
        // With no rows left the list is hidden, and the label speaks in its place.
        EXPECT_FALSE(statistics.StatisticsList->GetVisible());
        EXPECT_EQ(statistics.EmptyLabel->GetCaption(), "No game started yet.");
        statistics.CloseButton->Click();
    });
    Ui->StatisticsMenu()->Click();
    // The main window's own label follows the reset, although the reset was made in another
    // window.
    EXPECT_EQ(Ui->BestLabel()->GetCaption(), "Best: none yet");
}
