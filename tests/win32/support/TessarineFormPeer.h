#pragma once

// What the tests look at in the game window beside the game itself: its
// controls, the views' geometry and its texts, as a player sees them.
#include "game/window/TessarineForm.h"
#include "system/StoredTextList.h"

#include <initializer_list>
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
    TGroupBox* OriginalPictureGroupBox() const { return Form.OriginalPictureGroupBox; }
    TImage* OriginalPictureImage() const { return Form.OriginalPictureImage; }
    TGroupBox* PuzzlePictureGroupBox() const { return Form.PuzzlePictureGroupBox; }
    TImage* PuzzlePictureImage() const { return Form.PuzzlePictureImage; }
    TImage* BackupPictureImage() const { return Form.BackupPictureImage; }
    const TBitmap& CleanOriginal() const { return *Form.CleanOriginal; }
    TLabel* TimeLabel() const { return Form.TimeLabel; }
    TLabel* BestLabel() const { return Form.BestLabel; }
    TMenuItem* UndoMenu() const { return Form.UndoMenu; }
    TMenuItem* RedoMenu() const { return Form.RedoMenu; }
    TOpenDialog& LoadGameDialog() const { return Form.LoadGameDialog; }
    TSaveDialog& SaveGameDialog() const { return Form.SaveGameDialog; }
    TOpenDialog& LoadPictureDialog() const { return Form.LoadPictureDialog; }
    TMenuItem* GameWallpapersMenu() const { return Form.GameWallpapersMenu; }

    int32_t PieceWidth() const { return Form.PieceWidth; }
    int32_t PieceHeight() const { return Form.PieceHeight; }
    int32_t DragColumn() const { return Form.DragColumn; }
    std::string& PictureTitle() const { return Form.PictureTitle; }
    const std::string& PictureExtensions() const { return Form.PictureExtensions; }
    std::string& LastGameTitle() const { return Form.LastGameTitle; }

    // Puts pieces where a shuffle might have, as a loaded game does, and shows
    // them: the given cells exchanged, the counters as given, nothing to save.
    void ArrangePieces(std::initializer_list<std::pair<POINT, POINT>> swaps, int32_t moves = 0,
                       int32_t wrongMoves = 0) const
    {
        TBoard board = Form.Game().Board();
        for (const auto& [a, b] : swaps)
            board.SwapPieces(a.x, a.y, b.x, b.y);
        Form.CurrentGame.RestoreGame(board, moves, wrongMoves);
        Form.DrawPieces();
        Form.DrawGrids();
        Form.ClearProgress();
    }

    // The game as the window plays it, and the window showing what an operation changed.
    TGame& Game() const { return Form.CurrentGame; }
    void Show(const TGameChange& change) const { Form.ShowChange(change); }
    // The drop of a piece picked up in one cell on another, as the views' drop handlers make it.
    void DropPiece(TCell from, TCell to) const
    {
        Form.DragColumn = from.Column;
        Form.DragRow = from.Row;
        Form.Drop(to);
    }
    TStoredTextList& GameList() const { return *Form.GameList; }

    TTessarineForm& Form;
};
