#pragma once

// The game window of the tests: a real window arranged on a known work area,
// pictures of known content written to a folder of its own, the user at the
// dialogs scripted, and what the views show read back.
#include "game/window/ResultsForm.h"
#include "game/window/TessarineForm.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "support/TessarineFormPeer.h"
#include "system/Error.h"
#include "system/StoredTextList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline const char NoErrorWindow[] = "The error-dialog form is not created. You must create it.";
inline const char ModifiedQuestion[] = "The game has been modified. Save it?";
inline const UINT QueryFlags = MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL;
// The question about a modified game, which can be backed out of.
inline const UINT SaveQuestionFlags = MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL;

inline uint32_t Quadrants(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? 0x00FF00 : 0xFF0000;
    return right ? 0xFFFF00 : 0x0000FF;
}

class GameWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Err.Clear();
        NewForm();
    }

    // A fresh window, as after a new start, arranged on the tests' work area.
    void NewForm()
    {
        // The game's clock stands still unless a test moves it.
        Form = std::make_unique<TTessarineForm>(TRandomSource{}, [this] { return Now; });
        Ui = std::make_unique<TTessarineFormPeer>(*Form);
        // The window is made on the screen's work area, at the scale its design
        // fits there, and then moved to the tests' work area.
        Form->ArrangeWindow();
        Form->ArrangeWindowIn(RECT{0, 0, 1024, 738});
        Form->Show();
    }

    void TearDown() override { Err.Clear(); }

    std::string Picture(const std::string& name, int width, int height, const TPictureColor& color)
    {
        const std::string path = Folder.Path() + name;
        WriteBmpFile(path, width, height, color);
        return path;
    }

    std::string QuadrantsPicture(int width, int height)
    {
        return Picture("quadrants.bmp", width, height,
                       [width, height](int x, int y) { return Quadrants(x, y, width, height); });
    }

    // A puzzle area of the given size, as a window of another size would give it.
    void SetPuzzleArea(int width, int height)
    {
        TGroupBox* group = Ui->PuzzlePictureGroupBox();
        group->SetBounds(group->GetLeft(), group->GetTop(), width + 10,
                         height + Ui->PuzzlePictureImage()->GetTop() + 5);
    }

    // A loaded 7 x 7 game of a detailed picture, in its solved order.
    void LoadPatternGame()
    {
        SetPuzzleArea(700, 490);
        Form->LoadGameFromPicture(Picture("pattern.bmp", 700, 490, &PatternColor));
        ASSERT_EQ(Form->Game().ResultedColumns(), 7);
        ASSERT_EQ(Form->Game().ResultedRows(), 7);
    }

    POINT CellCentre(int column, int row) const
    {
        return POINT{column * Ui->PieceWidth() + Ui->PieceWidth() / 2,
                     row * Ui->PieceHeight() + Ui->PieceHeight() / 2};
    }

    POINT OriginalCellCentre(int column, int row) const
    {
        const int width = Ui->OriginalPictureImage()->GetWidth() / Form->Game().ResultedColumns();
        const int height = Ui->OriginalPictureImage()->GetHeight() / Form->Game().ResultedRows();
        return POINT{column * width + width / 2, row * height + height / 2};
    }

    // A box set as the player sets it: by a click, where it does not show the state already.
    static void SetBox(TCheckBox* box, bool checked)
    {
        if (box->GetChecked() != checked)
            ::SendMessageA(box->Handle(), BM_CLICK, 0, 0);
    }

    static void RightClick(TPaintBox* view, POINT p)
    {
        SendMouse(view->Handle(), WM_RBUTTONDOWN, p.x, p.y, MK_RBUTTON);
        SendMouse(view->Handle(), WM_RBUTTONUP, p.x, p.y, 0);
    }

    void Press(TPaintBox* view, POINT p, WPARAM keys = 0)
    {
        SendMouse(view->Handle(), WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON | keys);
    }

    // A drag of the piece in one cell of the puzzle view to a point of a view.
    void Drag(int column, int row, TPaintBox* onto, POINT to)
    {
        TPaintBox* puzzle = Ui->PuzzlePictureImage();
        const POINT from = CellCentre(column, row);
        SendMouse(puzzle->Handle(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        SendMouse(onto->Handle(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        SendMouse(onto->Handle(), WM_LBUTTONUP, to.x, to.y, 0);
    }

    // The inside of a cell (its frame left out, and as much more as given:
    // the marks over a cell lie on its two pixels inside the frame) shows its
    // piece from the backup picture, mirrored as the piece's flips say unless it is home.
    static constexpr int BesideTheMarks = 3;
    ::testing::AssertionResult CellShowsItsPiece(int column, int row, int inset = 1)
    {
        const TGame& game = Form->Game();
        const TPiece& piece = game.Board().Pieces[column][row];
        const bool home = piece.HomeColumn == column && piece.HomeRow == row;
        const bool flipH = piece.FlipHorizontal && !home;
        const bool flipV = piece.FlipVertical && !home;
        const auto painted = Ui->ShownPuzzle();
        const TBitmap& view = *painted;
        const TBitmap& backup = Ui->BackupPictureImage()->Picture();
        for (int j = inset; j < Ui->PieceHeight() - inset; ++j)
            for (int i = inset; i < Ui->PieceWidth() - inset; ++i) {
                const int si = flipH ? Ui->PieceWidth() - 1 - i : i;
                const int sj = flipV ? Ui->PieceHeight() - 1 - j : j;
                const TColor shown = view.Pixel(column * Ui->PieceWidth() + i, row * Ui->PieceHeight() + j);
                const TColor expected =
                    backup.Pixel(piece.HomeColumn * Ui->PieceWidth() + si, piece.HomeRow * Ui->PieceHeight() + sj);
                if (shown != expected)
                    return ::testing::AssertionFailure()
                           << "cell (" << column << ", " << row << ") pixel (" << i << ", " << j << ")";
            }
        return ::testing::AssertionSuccess();
    }

    TColor PuzzleFrame(int column, int row) const
    {
        return Ui->ShownPuzzle()->Pixel(column * Ui->PieceWidth(), row * Ui->PieceHeight());
    }

    TColor OriginalFrame(int column, int row) const
    {
        const int width = Ui->OriginalPictureImage()->GetWidth() / Form->Game().ResultedColumns();
        const int height = Ui->OriginalPictureImage()->GetHeight() / Form->Game().ResultedRows();
        return Ui->ShownOriginal()->Pixel(column * width, row * height);
    }

    TemporaryFolder Folder;
    ScriptedDialogs Dialogs;
    // Whether the picture shows whole, without its grid, as a finished game shows it.
    ::testing::AssertionResult ShowsThePictureWhole()
    {
        const auto shownPuzzle = Ui->ShownPuzzle();
        const TBitmap& puzzle = *shownPuzzle;
        const TBitmap& backup = Ui->BackupPictureImage()->Picture();
        for (int y = 0; y < puzzle.Height(); ++y)
            for (int x = 0; x < puzzle.Width(); ++x)
                if (puzzle.Pixel(x, y) != backup.Pixel(x, y))
                    return ::testing::AssertionFailure() << "puzzle pixel (" << x << ", " << y << ")";
        const auto shownOriginal = Ui->ShownOriginal();
        const TBitmap& original = *shownOriginal;
        const TBitmap& clean = Ui->CleanOriginal();
        for (int y = 0; y < original.Height(); ++y)
            for (int x = 0; x < original.Width(); ++x)
                if (original.Pixel(x, y) != clean.Pixel(x, y))
                    return ::testing::AssertionFailure() << "original pixel (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }

    // The options the window keeps written to a file, and read by a fresh
    // window, as after a new start.
    void RestartThroughTheOptions()
    {
        const std::string options = Folder.Path() + "options.ini";
        TStoredTextList written(options);
        written.OnWrite = [this](TStoredTextList& list) { Form->WriteOptions(list); };
        ASSERT_TRUE(written.SaveAs(options, false));
        NewForm();
        TStoredTextList read(options);
        read.OnRead = [this](TStoredTextList& list) { Form->ReadOptions(list); };
        ASSERT_TRUE(read.Load());
    }

    // The results window of a finished game, its figures and new best
    // results as given; the player closes it.
    void ExpectEnding(const std::string& text)
    {
        Dialogs.ExpectModal("Solved", [text](TForm& form) {
            auto& results = dynamic_cast<TResultsForm&>(form);
            EXPECT_EQ(results.SummaryLabel->GetCaption(), text);
            results.CloseButton->Click();
        });
    }

    int64_t Now = 0;
    std::unique_ptr<TTessarineForm> Form;
    std::unique_ptr<TTessarineFormPeer> Ui;
};
