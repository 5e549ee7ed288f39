// Games of other kinds in the window: turned pieces as they show, pieces that
// must be turned back, the wheel and the keys that turn, the hidden guide.
#include "support/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

class Turning : public GameWindow {
protected:
    // The pattern picture in a 700 x 490 area at 7 x 7, its pieces square:
    // 70 x 70, 10 columns of them.
    void LoadTurningGame()
    {
        Ui->TurningMenu()->Click();
        ASSERT_TRUE(Ui->TurningMenu()->GetChecked());
        SetPuzzleArea(700, 490);
        Form->LoadGameFromPicture(Picture("pattern.bmp", 700, 490, &PatternColor));
        ASSERT_EQ(Form->Game().Rules().Turning, TTurning::Quarter);
        ASSERT_EQ(Ui->PieceWidth(), 70);
        ASSERT_EQ(Ui->PieceHeight(), 70);
    }

    // The pixels of the home cell of a piece in the fitted picture, mirrored
    // left to right when asked, then turned a quarter clockwise at a time:
    // the turn moves the top left corner to the top right.
    std::vector<std::vector<TColor>> Expected(TCell home, bool mirrored, int turns) const
    {
        const int side = Ui->PieceWidth();
        const TBitmap& picture = Ui->BackupPictureImage()->Picture();
        std::vector<std::vector<TColor>> cell(side, std::vector<TColor>(side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                cell[y][x] = picture.Pixel(home.Column * side + (mirrored ? side - 1 - x : x), home.Row * side + y);
        for (int turn = 0; turn < turns; ++turn) {
            std::vector<std::vector<TColor>> turned(side, std::vector<TColor>(side));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    turned[y][side - 1 - x] = cell[x][y];
            cell = turned;
        }
        return cell;
    }

    ::testing::AssertionResult Shows(TCell cell, const std::vector<std::vector<TColor>>& expected) const
    {
        const int side = Ui->PieceWidth();
        const auto shown = Ui->ShownPuzzle();
        // The frame on the cell's outer pixels left out.
        for (int y = 1; y < side - 1; ++y)
            for (int x = 1; x < side - 1; ++x)
                if (shown->Pixel(cell.Column * side + x, cell.Row * side + y) != expected[y][x])
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

struct TurnLookCase {
    const char* Name;
    int Turn;
    bool Mirrored;
};

void PrintTo(const TurnLookCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TurnedPieces : public Turning, public testing::WithParamInterface<TurnLookCase> {};

TEST_P(TurnedPieces, ShowTheirPictureMirroredThenTurned)
{
    LoadTurningGame();
    // The pieces of (0, 0) and (3, 2) exchanged, that of (3, 2) turned and mirrored as asked.
    TBoard board = Form->Game().Board();
    board.SwapPieces(0, 0, 3, 2);
    board.Pieces[0][0].Turn = static_cast<uint8_t>(GetParam().Turn);
    board.Pieces[0][0].FlipHorizontal = GetParam().Mirrored ? 1 : 0;
    Ui->Show(Ui->Table().RestoreBoard(board, 0, 0));
    EXPECT_TRUE(Shows({0, 0}, Expected({3, 2}, GetParam().Mirrored, GetParam().Turn)));
    EXPECT_TRUE(Shows({3, 2}, Expected({0, 0}, false, 0)));
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedPieces,
                         testing::Values(TurnLookCase{"Upright", 0, false}, TurnLookCase{"AQuarter", 1, false},
                                         TurnLookCase{"AHalf", 2, false}, TurnLookCase{"ThreeQuarters", 3, false},
                                         TurnLookCase{"MirroredUpright", 0, true},
                                         TurnLookCase{"MirroredAQuarter", 1, true},
                                         TurnLookCase{"MirroredAHalf", 2, true},
                                         TurnLookCase{"MirroredThreeQuarters", 3, true}),
                         [](const testing::TestParamInfo<TurnLookCase>& test) { return test.param.Name; });

TEST_F(Turning, TheWheelAndThePageKeysTurnThePieceAndUprightAtHomeItIsInPlace)
{
    LoadTurningGame();
    TBoard board = Form->Game().Board();
    board.Pieces[2][1].Turn = 1; // home, a quarter turned
    Ui->Show(Ui->Table().RestoreBoard(board, 0, 0));
    EXPECT_EQ(Form->Game().CountRemainingPieces(), 1);
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    // Three notches towards the player: three quarters clockwise, a whole turn with the first.
    ExpectEnding("The puzzle is solved: 0 moves, 0 wrong moves, in 0:00.\r\n"
                 "A new best for 10 x 7: the fewest moves and the shortest time.");
    POINT screen = CellCentre(2, 1);
    ::ClientToScreen(puzzle->Handle(), &screen);
    ::SendMessageW(puzzle->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)),
                   MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(Form->Game().Board().Pieces[2][1].Turn, 0);
    EXPECT_TRUE(Form->Game().IsSolved());
    EXPECT_TRUE(Shows({2, 1}, Expected({2, 1}, false, 0)));

    // Page Down turns the piece at the cursor clockwise, Page Up back.
    board = Form->Game().Board();
    board.SwapPieces(0, 0, 1, 0);
    Ui->Show(Ui->Table().RestoreBoard(board, 0, 0));
    puzzle->SetFocus();
    PressKey(puzzle->Handle(), VK_NEXT);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].Turn, 1);
    PressKey(puzzle->Handle(), VK_PRIOR);
    PressKey(puzzle->Handle(), VK_PRIOR);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].Turn, 3);
    EXPECT_EQ(Form->Game().MovesCount(), 0);
}

TEST_F(Turning, APieceThatMustBeTurnedBackShowsMirroredAtHomeUntilItIs)
{
    Ui->TurnBackMenu()->Click();
    LoadPatternGame();
    ASSERT_TRUE(Form->Game().Rules().TurnBack);
    TBoard board = Form->Game().Board();
    board.Pieces[4][3].FlipHorizontal = 1;
    Ui->Show(Ui->Table().RestoreBoard(board, 0, 0));
    // Not in place: framed as the grid, not yellow, and shown mirrored.
    EXPECT_FALSE(Form->Game().IsPieceInPlace({4, 3}));
    EXPECT_EQ(PuzzleFrame(4, 3), clBlack);
    const int width = Ui->PieceWidth();
    const auto shown = Ui->ShownPuzzle();
    const TBitmap& picture = Ui->BackupPictureImage()->Picture();
    for (int x = 1; x < width - 1; x += 7)
        EXPECT_EQ(shown->Pixel(4 * width + x, 3 * Ui->PieceHeight() + 20),
                  picture.Pixel(4 * width + width - 1 - x, 3 * Ui->PieceHeight() + 20))
            << x;
    // A Ctrl+click mirrors it back: in place, the game over.
    ExpectEnding("The puzzle is solved: 0 moves, 0 wrong moves, in 0:00.\r\n"
                 "A new best for 7 x 7: the fewest moves and the shortest time.");
    {
        HeldKeys ctrl{VK_CONTROL};
        const POINT at = CellCentre(4, 3);
        Press(Ui->PuzzlePictureImage(), at, MK_CONTROL);
        SendMouse(Ui->PuzzlePictureImage()->Handle(), WM_LBUTTONUP, at.x, at.y, MK_CONTROL);
    }
    EXPECT_TRUE(Form->Game().IsSolved());
}

TEST_F(Turning, WithoutTheGuideTheOriginalViewHidesWhileTheGameIsPlayed)
{
    Ui->WithoutGuideMenu()->Click();
    LoadPatternGame();
    EXPECT_TRUE(Ui->OriginalPictureImage()->GetVisible());
    Ui->ArrangePieces({{{0, 0}, {1, 0}}});
    Form->RandomizeMenuClick(nullptr);
    ASSERT_EQ(Form->Game().Stage(), TGameStage::Playing);
    EXPECT_FALSE(Ui->OriginalPictureImage()->GetVisible());
    EXPECT_TRUE(Ui->PuzzlePictureImage()->GetVisible());
    // The next new game is a plain one again once the option is off.
    Ui->WithoutGuideMenu()->Click();
    EXPECT_FALSE(Ui->WithoutGuideMenu()->GetChecked());
    EXPECT_FALSE(Ui->OriginalPictureImage()->GetVisible());
}
