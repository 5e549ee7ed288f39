// The game window on today's screens: sized, maximised and full screen with
// the game kept, its place kept between runs, and the cut that keeps a
// picture's proportions.
#include "game/window/RunningGame.h"
#include "text/WideText.h"
#include "support/DroppedFiles.h"
#include "support/GameWindowFixture.h"
#include "support/Input.h"
#include "system/StoredTextList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class GrowingWindow : public GameWindow {
protected:
    // The pattern game shuffled by hand: three pairs exchanged, one mirrored.
    void PlayedGame()
    {
        LoadPatternGame();
        Ui->ArrangePieces({{{0, 0}, {6, 6}}, {{1, 2}, {4, 3}}, {{2, 5}, {3, 1}}});
        Ui->Show(Ui->Table().Flip({1, 2}, true));
    }

    void ExpectTheGameKept(const TBoard& board)
    {
        ASSERT_EQ(Form->Game().ResultedColumns(), board.ResultedColumns);
        ASSERT_EQ(Form->Game().ResultedRows(), board.ResultedRows);
        for (int r = 0; r < board.ResultedRows; ++r)
            for (int c = 0; c < board.ResultedColumns; ++c) {
                EXPECT_EQ(Form->Game().Board().Pieces[c][r], board.Pieces[c][r]) << c << "," << r;
                EXPECT_TRUE(CellShowsItsPiece(c, r)) << c << "," << r;
            }
        EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), board.ResultedColumns * Ui->PieceWidth());
        EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), board.ResultedRows * Ui->PieceHeight());
    }

    // The puzzle view lies inside its group box.
    void ExpectTheViewInItsBox()
    {
        TPaintBox* puzzle = Ui->PuzzlePictureImage();
        TGroupBox* box = Ui->PuzzlePictureGroupBox();
        EXPECT_LE(puzzle->GetLeft() + puzzle->GetWidth(), box->GetClientWidth());
        EXPECT_LE(puzzle->GetTop() + puzzle->GetHeight(), box->GetClientHeight());
    }
};

} // namespace

TEST_F(GrowingWindow, ASizedWindowCutsTheGameAgainIntoItsOwnGrid)
{
    PlayedGame();
    const TBoard board = Form->Game().Board();
    const int pieceWidth = Ui->PieceWidth();
    const int32_t moves = Form->Game().MovesCount();

    Form->SetBounds(0, 0, 1400, 1000);
    ExpectTheGameKept(board);
    EXPECT_GT(Ui->PieceWidth(), pieceWidth);
    ExpectTheViewInItsBox();
    EXPECT_EQ(Form->Game().MovesCount(), moves);
    EXPECT_EQ(Ui->PuzzlePictureGroupBox()->GetLeft() + Ui->PuzzlePictureGroupBox()->GetWidth(),
              Form->GetClientWidth() - 5);

    Form->SetBounds(0, 0, 800, 560);
    ExpectTheGameKept(board);
    ExpectTheViewInItsBox();
    EXPECT_LT(Ui->PieceWidth(), pieceWidth);
}

TEST_F(GrowingWindow, WhileTheFrameIsDraggedThePicturesWaitUntilItIsLetGo)
{
    PlayedGame();
    const int32_t pieceWidth = Ui->PieceWidth();
    const int width = Ui->PuzzlePictureImage()->GetWidth();
    ::SendMessageA(Form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
    Form->SetBounds(0, 0, 1300, 950);
    EXPECT_EQ(Ui->PieceWidth(), pieceWidth);
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), width);
    ::SendMessageA(Form->Handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_GT(Ui->PieceWidth(), pieceWidth);
    EXPECT_GT(Ui->PuzzlePictureImage()->GetWidth(), width);
    ExpectTheViewInItsBox();
}

TEST_F(GrowingWindow, MaximisedAndFullScreenTheGameStaysAndComesBackAsItWas)
{
    PlayedGame();
    const TBoard board = Form->Game().Board();
    RECT before{};
    ::GetWindowRect(Form->Handle(), &before);

    ::ShowWindow(Form->Handle(), SW_MAXIMIZE);
    EXPECT_TRUE(Form->Maximized());
    ExpectTheGameKept(board);
    ::ShowWindow(Form->Handle(), SW_RESTORE);
    ExpectTheGameKept(board);

    // F11 covers the screen; Escape leaves it.
    PressKey(Form->Handle(), VK_F11);
    EXPECT_TRUE(Form->FullScreen());
    RECT full{};
    ::GetWindowRect(Form->Handle(), &full);
    EXPECT_EQ(full.right - full.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(full.bottom - full.top, ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(::GetWindowLongA(Form->Handle(), GWL_STYLE) & WS_CAPTION);
    ExpectTheGameKept(board);
    PressKey(Form->Handle(), VK_ESCAPE);
    EXPECT_FALSE(Form->FullScreen());
    RECT after{};
    ::GetWindowRect(Form->Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_TRUE(::GetWindowLongA(Form->Handle(), GWL_STYLE) & WS_CAPTION);
    ExpectTheGameKept(board);
    // F11 again leaves it too.
    PressKey(Form->Handle(), VK_F11);
    PressKey(Form->Handle(), VK_F11);
    EXPECT_FALSE(Form->FullScreen());
}

TEST_F(GrowingWindow, TheWindowsSizeAndPlaceComeBackAfterARestart)
{
    Form->SetBounds(40, 30, 900, 650);
    RestartThroughTheOptions();
    Form->ArrangeWindowIn(RECT{0, 0, 1024, 738});
    RECT window{};
    ::GetWindowRect(Form->Handle(), &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
    EXPECT_EQ(window.right - window.left, 900);
    EXPECT_EQ(window.bottom - window.top, 650);

    // A smaller work area today: the window shows whole on it.
    Form->ArrangeWindowIn(RECT{0, 0, 800, 600});
    ::GetWindowRect(Form->Handle(), &window);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right - window.left, 800);
    EXPECT_EQ(window.bottom - window.top, 600);
}

struct ProportionsCase {
    const char* Name;
    bool Keep;
    int Columns;
    int Rows;
    const char* Note;
};

void PrintTo(const ProportionsCase& c, std::ostream* out)
{
    *out << c.Name;
}

class Proportions : public GameWindow, public testing::WithParamInterface<ProportionsCase> {};

// A wide picture, 1024 x 681, at 5 x 5 in a puzzle area of 700 x 490.
TEST_P(Proportions, AreKeptWhenAskedAndTheCutSaysWhenItHasFewerPieces)
{
    const ProportionsCase& c = GetParam();
    SetPuzzleArea(700, 490);
    Ui->ColumnsCountComboBox()->SetItemIndex(0);
    Ui->RowsCountComboBox()->SetItemIndex(0);
    SetBox(Ui->KeepProportionsCheckBox(), c.Keep);
    Form->LoadGameFromPicture(Picture("wide.bmp", 1024, 681, &PatternColor));
    EXPECT_EQ(Form->Game().ResultedColumns(), c.Columns);
    EXPECT_EQ(Form->Game().ResultedRows(), c.Rows);
    EXPECT_EQ(Ui->CutNoteLabel()->GetCaption(), c.Note);
    if (c.Keep) {
        // The pieces have the picture's proportions, within a pixel each.
        const double picture = 1024.0 / 681.0;
        const double shown = static_cast<double>(c.Columns * Ui->PieceWidth()) / (c.Rows * Ui->PieceHeight());
        EXPECT_NEAR(shown, picture, picture * (1.0 / Ui->PieceWidth() + 1.0 / Ui->PieceHeight()));
        EXPECT_EQ(Ui->PieceWidth(), 700 / 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, Proportions,
                         testing::Values(ProportionsCase{"Kept", true, 5, 5, ""},
                                         // 700 / 5 by 490 / 5 pieces: the fitted 700 x 465 holds 4 rows
                                         ProportionsCase{"CutAsDesigned", false, 5, 4,
                                                         "Cut into 5 x 4: the picture is wide."}),
                         [](const testing::TestParamInfo<ProportionsCase>& test) { return test.param.Name; });

TEST_F(GrowingWindow, TheBoxForProportionsCutsAGameInPlayAgainKeepingItsBoard)
{
    SetPuzzleArea(700, 490);
    Form->LoadGameFromPicture(Picture("wide.bmp", 1024, 681, &PatternColor));
    Ui->ArrangePieces({{{0, 0}, {3, 2}}});
    const TBoard board = Form->Game().Board();
    ::SendMessageA(Ui->KeepProportionsCheckBox()->Handle(), BM_CLICK, 0, 0);
    ExpectTheGameKept(board);
}

TEST_F(GrowingWindow, APictureOrAGameDroppedOnTheWindowOpens)
{
    const std::string picture = QuadrantsPicture(400, 300);
    EXPECT_EQ(DropOn(Ui->DropTarget(), FileListData(WideFromUtf8(picture)).Get()), DWORD{DROPEFFECT_COPY});
    PumpMessages();
    EXPECT_EQ(Ui->PictureTitle(), picture);
    EXPECT_TRUE(Ui->PuzzlePictureImage()->GetVisible());

    Ui->ArrangePieces({{{0, 0}, {1, 0}}});
    const std::string game = Folder.Path() + "dropped.tsg";
    ASSERT_TRUE(Form->SaveGameTo(game));
    NewForm();
    EXPECT_EQ(DropOn(Ui->DropTarget(), FileListData(WideFromUtf8(game)).Get()), DWORD{DROPEFFECT_COPY});
    PumpMessages();
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + game);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].HomeColumn, 1);
}

TEST_F(GrowingWindow, AFileThatIsNoPictureAndNoGameIsRefused)
{
    const std::string text = Folder.Path() + "notes.txt";
    WriteFileBytes(text, "no picture");
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->OpenFile(text);
    EXPECT_EQ(Err.Description, "The file is no picture and no game.");
    EXPECT_EQ(Err.Parameter1, text);
    EXPECT_FALSE(Ui->PuzzlePictureImage()->GetVisible());
}

TEST_F(GrowingWindow, ASecondStartHandsItsFileToTheRunningGame)
{
    MarkRunningGameWindow(Form->Handle());
    const std::string picture = QuadrantsPicture(400, 300);
    ASSERT_TRUE(HandOverToRunningGame(picture));
    PumpMessages();
    EXPECT_EQ(Ui->PictureTitle(), picture);
    // Without a file the running game only comes to the front.
    EXPECT_TRUE(HandOverToRunningGame(""));
    PumpMessages();
    EXPECT_EQ(Ui->PictureTitle(), picture);
    ::RemovePropA(Form->Handle(), "Tessarine.RunningGame");
    EXPECT_FALSE(HandOverToRunningGame(picture));
}
