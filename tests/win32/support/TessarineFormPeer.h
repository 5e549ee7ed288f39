#pragma once

// What the tests look at in the game window beside the game itself: its
// controls, the views' geometry and its texts, as a player sees them.
#include "game/window/TessarineForm.h"
#include "gui/FileDrop.h"
#include "system/StoredTextList.h"
#include "text/AnsiCodePage.h"

#include <initializer_list>
#include <memory>
#include <utility>

struct TTessarineFormPeer {
    explicit TTessarineFormPeer(TTessarineForm& form) : Form(form) {}

    TLabel* TipsLabel() const { return Form.TipsLabel; }
    TComboBox* ColumnsCountComboBox() const { return Form.ColumnsCountComboBox; }
    TComboBox* RowsCountComboBox() const { return Form.RowsCountComboBox; }
    TCheckBox* AllowFlipCheckBox() const { return Form.AllowFlipCheckBox; }
    TCheckBox* LightGridCheckBox() const { return Form.LightGridCheckBox; }
    TCheckBox* KeepProportionsCheckBox() const { return Form.KeepProportionsCheckBox; }
    TLabel* CutNoteLabel() const { return Form.CutNoteLabel; }
    TLabel* PositionLabel() const { return Form.PositionLabel; }
    TLabel* MovesCountLabel() const { return Form.MovesCountLabel; }
    TLabel* WrongMovesLabel() const { return Form.WrongMovesLabel; }
    TLabel* RemainingCountLabel() const { return Form.RemainingCountLabel; }
    TGroupBox* OriginalPictureGroupBox() const { return Form.Views->OriginalPictureGroupBox; }
    TImage* OriginalPictureImage() const { return Form.Views->OriginalPictureImage; }
    TGroupBox* PuzzlePictureGroupBox() const { return Form.Views->PuzzlePictureGroupBox; }
    TPaintBox* PuzzlePictureImage() const { return Form.Views->PuzzlePictureImage; }
    TImage* BackupPictureImage() const { return Form.Views->BackupPictureImage; }
    // The original view's own picture: the picture as it was cut, without its grid.
    const TBitmap& CleanOriginal() const { return Form.Views->OriginalPictureImage->Picture(); }
    TLabel* TimeLabel() const { return Form.TimeLabel; }
    TLabel* BestLabel() const { return Form.BestLabel; }
    TMenuItem* UndoMenu() const { return Form.UndoMenu; }
    TMenuItem* RedoMenu() const { return Form.RedoMenu; }
    TOpenDialog& LoadGameDialog() const { return Form.LoadGameDialog; }
    TSaveDialog& SaveGameDialog() const { return Form.SaveGameDialog; }
    TOpenDialog& LoadPictureDialog() const { return Form.LoadPictureDialog; }
    TMenuItem* GameWallpapersMenu() const { return Form.GameWallpapersMenu; }
    TMenuItem* PauseMenu() const { return Form.PauseMenu; }
    TMenuItem* StatisticsMenu() const { return Form.StatisticsMenu; }
    TMenuItem* TurnBackMenu() const { return Form.TurnBackMenu; }
    TMenuItem* TurningMenu() const { return Form.TurningMenu; }
    TMenuItem* WithoutGuideMenu() const { return Form.WithoutGuideMenu; }
    // What the system's drag and drop calls over the window.
    IDropTarget* DropTarget() const { return Form.FileDrop ? Form.FileDrop->Target() : nullptr; }

    // A view as the screen shows it, painted into a bitmap of its size.
    static std::unique_ptr<TBitmap> Shown(TPaintBox* view)
    {
        auto shown = std::make_unique<TBitmap>(view->GetWidth(), view->GetHeight());
        ::SendMessageW(view->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown->Canvas().Handle()),
                       PRF_CLIENT);
        return shown;
    }
    std::unique_ptr<TBitmap> ShownPuzzle() const { return Shown(PuzzlePictureImage()); }
    std::unique_ptr<TBitmap> ShownOriginal() const { return Shown(OriginalPictureImage()); }

    // The size of a cell of the puzzle view: the board's, or before a picture
    // what the counts chosen give the puzzle area.
    int32_t PieceWidth() const { return PieceSize().Width; }
    int32_t PieceHeight() const { return PieceSize().Height; }
    TPieceSize PieceSize() const
    {
        if (Form.Table().HasBoard())
            return {Form.Table().Cut().Puzzle.CellWidth, Form.Table().Cut().Puzzle.CellHeight};
        return PieceSizeFor(Form.Views->Areas().Puzzle, Form.ChosenGridSize().Columns, Form.ChosenGridSize().Rows);
    }
    // Where the last press took a piece from; -1 when the hand holds none.
    int32_t DragColumn() const { return Form.Table().HeldCell() ? Form.Table().HeldCell()->Column : -1; }
    const std::string& PictureTitle() const { return Form.Table().PictureTitle(); }
    const std::string& PictureExtensions() const { return Form.PictureExtensions; }
    const std::string& LastGameTitle() const { return Form.Table().LastGameTitle(); }
    // A title as an options file holding it gives it ("PictureTitle", "LastGameTitle"), the other options kept.
    void ReadTitle(const std::string& key, const std::string& title) const
    {
        TMemIniFile options = TMemIniFile::FromText("", AnsiCodePage());
        Table().WriteOptions(options, Form.ChosenGridSize(), std::nullopt, false);
        WriteStoredText(options, GameSection, key, title);
        Show(Table().ReadOptions(options, Form.ChosenGridSize(), {}));
    }

    // Puts pieces where a shuffle might have, as a loaded game does, and shows
    // them: the given cells exchanged, the counters as given, nothing to save.
    void ArrangePieces(std::initializer_list<std::pair<POINT, POINT>> swaps, int32_t moves = 0,
                       int32_t wrongMoves = 0) const
    {
        TBoard board = Form.Game().Board();
        for (const auto& [a, b] : swaps)
            board.SwapPieces(a.x, a.y, b.x, b.y);
        Show(Table().RestoreBoard(board, moves, wrongMoves));
    }

    // The table the window plays on, and the window showing what an entry changed.
    TPuzzleTable& Table() const { return Form.GameTable; }
    void Show(const TTableChange& change) const { Form.ShowChange(change); }
    // The drop of a piece picked up in one cell on another, as the views' drop handlers make it.
    void DropPiece(TCell from, TCell to) const
    {
        Show(Table().PressPiece(from, TPuzzleTable::TPress::Plain));
        Show(Table().DropOn(to));
    }
    TStoredTextList& GameList() const { return *Form.GameList; }

    TTessarineForm& Form;
};
