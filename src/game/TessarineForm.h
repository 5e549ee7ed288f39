#pragma once

#include "game/Board.h"
#include "gui/ExtCtrls.h"
#include "gui/FileDialogs.h"
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"

#include <memory>
#include <string>

class TCodecService;
class TStoredTextList;
struct TPixels;

// The game window: the status panel with the choices, the original and the
// puzzle views, the menu, and the game on its board. Its methods are spread
// over TessarineDialog*.cpp by subject: the window and its commands, the
// drawing of the views, the pointer, and the picture loading.
class TTessarineForm : public TForm {
public:
    explicit TTessarineForm(TRandomSource random = {});
    ~TTessarineForm() override;

    // Prepares the window once before the message loop runs.
    void BeforeRun();
    // Gives the window its size and place on the desktop's work area.
    void ArrangeWindow();
    void ArrangeWindowIn(const RECT& workArea);

    // The board and the counters.
    TBoard Board;
    int32_t MarkedColumn = 0;
    int32_t MarkedRow = 0;
    std::string PictureTitle;
    std::string PictureExtensions;
    std::string LastGameTitle;

    // Controls, owned by the window through their parents.
    TPanel* MainPanel;
    TLabel* TipsLabel;
    TLabel* ColumnsCountLabel;
    TComboBox* ColumnsCountComboBox;
    TLabel* RowsCountLabel;
    TComboBox* RowsCountComboBox;
    TCheckBox* AllowFlipCheckBox;
    TCheckBox* LightGridCheckBox;
    TLabel* PositionLabel;
    TLabel* MovesCountLabel;
    TLabel* WrongMovesLabel;
    TLabel* RemainingCountLabel;
    TGroupBox* OriginalPictureGroupBox;
    TImage* OriginalPictureImage;
    TGroupBox* PuzzlePictureGroupBox;
    TImage* PuzzlePictureImage;
    TImage* BackupPictureImage;
    TOpenDialog LoadGameDialog;
    TSaveDialog SaveGameDialog;
    TOpenDialog LoadPictureDialog;

    TMenuItem* WorkMenu;
    TMenuItem* LoadPictureMenu;
    TMenuItem* ReloadCurrentPictureMenu;
    TMenuItem* OpenPictureMenu;
    TMenuItem* LoadLastGameMenu;
    TMenuItem* LoadGameMenu;
    TMenuItem* SaveGameMenu;
    TMenuItem* HideMenu;
    TMenuItem* RandomizeMenu;
    TMenuItem* DownloadPicturesMenu;
    TMenuItem* GameWallpapersMenu;
    TMenuItem* HelpMenu;
    TMenuItem* AboutMenu;

    // Board rules with their drawing and texts.
    void ComputePieceSize();
    void SwapAndDrawPieces(int32_t column1, int32_t row1, int32_t column2, int32_t row2);
    void FlipPieceHorizontally(int32_t column, int32_t row);
    void FlipPieceVertically(int32_t column, int32_t row);
    void MoveDraggedPiece(int32_t column, int32_t row);
    void ResetProgress();

    // Drawing of the two views.
    void DrawPiece(int32_t homeColumn, int32_t homeRow, int32_t column, int32_t row, bool flipHorizontal,
                   bool flipVertical);
    void DrawPieces();
    void DrawCellFrame(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t column, int32_t row, bool marked);
    void DrawGrid(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t columns, int32_t rows);
    void DrawOriginalGrid(TImage* image, int32_t columns, int32_t rows);
    void DrawGrids();
    void DrawCellFrames(int32_t column, int32_t row, bool marked);
    void MarkCell(int32_t column, int32_t row);
    void UnmarkCell();

    // The pointer over the views.
    int32_t PuzzleColumnAt(int x) const;
    int32_t PuzzleRowAt(int y) const;
    int32_t OriginalColumnAt(int x) const;
    int32_t OriginalRowAt(int y) const;
    void UpdatePuzzleCursor(int32_t column, int32_t row);
    void PuzzlePictureImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PuzzlePictureImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PuzzlePictureImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void PuzzlePictureImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void OriginalPictureImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void OriginalPictureImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OriginalPictureImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OriginalPictureImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // The status texts.
    void ShowTip(const std::string& text);
    void ShowProgress();
    void ShowWrongMoves();
    void ShowGameTitle(const std::string& title);

    void ReadChosenGridSize();

    // Pictures.
    void LoadPicture(const std::string& fileName, bool newGame);
    void LoadGameFromPicture(const std::string& fileName);

    // Saved games and the options file.
    std::unique_ptr<TStoredTextList> GameList;
    std::unique_ptr<TStoredTextList> OptionsList;
    void LoadGameFrom(const std::string& fileName);
    void SaveGameTo(const std::string& fileName);
    void ReadGame(TStoredTextList& list);
    void WriteGame(TStoredTextList& list);
    void ReadGridSettings(TStoredTextList& list);
    void WriteGridSettings(TStoredTextList& list);
    void ReadOptions(TStoredTextList& list);
    void WriteOptions(TStoredTextList& list);
    void QuerySaveModifiedGame();

    // Commands.
    void LoadPictureMenuClick(TObject* Sender);
    void ReloadCurrentPictureMenuClick(TObject* Sender);
    void LoadLastGameMenuClick(TObject* Sender);
    void LoadGameMenuClick(TObject* Sender);
    void SaveGameMenuClick(TObject* Sender);
    void HideMenuClick(TObject* Sender);
    void RandomizeMenuClick(TObject* Sender);
    void LightGridCheckBoxClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // Launching: the picture in its own program, the wallpaper site, the help
    // and the about window, which the preparation fills in.
    void OpenPictureMenuClick(TObject* Sender);
    void GameWallpapersMenuClick(TObject* Sender);
    void HelpMenuClick(TObject* Sender);
    void AboutMenuClick(TObject* Sender);
    void FillAboutWindow();

private:
    struct TGameState;
    TGameState SaveGameState() const;
    void RestoreGameState(const TGameState& state);
    void DrawCellFrameIn(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t column, int32_t row,
                         bool marked, bool lightGrid);
    void CreateControls();
    void CreateMenu();
    void BindPuzzleImage(TImage* image);
    void BindOriginalImage(TImage* image);
    bool ViewsShown() const;
    // A piece may be dropped anywhere but on itself and on a piece in place.
    bool AcceptsDrop(int32_t column, int32_t row) const;
    void Drop(int32_t column, int32_t row);
    void ShowCellPosition(int32_t column, int32_t row);

    std::unique_ptr<TCodecService> CodecService;
};

extern TTessarineForm* TessarineForm;

// The texts the game shows.
extern const char TipLoad[];
extern const char TipRandomize[];
extern const char TipDrag[];
