#pragma once

#include "game/core/Game.h"
#include "game/core/GameFile.h"
#include "gui/ExtCtrls.h"
#include "gui/FileDialogs.h"
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "pictures/PictureDecoders.h"

#include <memory>
#include <optional>
#include <string>

class TCodecService;
class TStoredTextList;
struct TPixels;

// The game window: the status panel with the choices, the original and the
// puzzle views, the menu. The game itself is a TGame: the window turns input
// into its operations, draws what each returns and writes the texts. Its
// methods are spread over TessarineForm*.cpp by subject: the window and its
// commands, the drawing of the views, the pointer, the pictures, the games.
class TTessarineForm : public TForm {
public:
    // The sources are the game's: its shuffles and its clock.
    explicit TTessarineForm(TRandomSource random = {}, TTimeSource time = {});
    ~TTessarineForm() override;

    // Prepares the window once before the message loop runs.
    void BeforeRun();
    // Gives the window its size and place on the desktop's work area.
    void ArrangeWindow();
    void ArrangeWindowIn(const RECT& workArea);

    const TGame& Game() const { return CurrentGame; }

    // A file given on the command line, dropped on the window or handed over
    // by a second start: a game file is loaded, a picture starts a new game.
    void OpenFile(const std::string& fileName);

    // Pictures. False when the player backed out at the question about the modified game.
    bool LoadPicture(const std::string& fileName, bool newGame);
    void LoadGameFromPicture(const std::string& fileName);

    // Saved games and the options file.
    void LoadGameFrom(std::string fileName);
    // True when the game was written.
    bool SaveGameTo(const std::string& fileName);
    void ReadGame(TStoredTextList& list);
    void WriteGame(TStoredTextList& list);
    void ReadOptions(TStoredTextList& list);
    void WriteOptions(TStoredTextList& list);
    // Asks whether to save a modified game: false when the player backed out
    // (Cancel, or a save that did not happen), and the command is to stop.
    bool QuerySaveModifiedGame();

    // Commands.
    void LoadPictureMenuClick(TObject* Sender);
    void ReloadCurrentPictureMenuClick(TObject* Sender);
    void LoadLastGameMenuClick(TObject* Sender);
    void LoadGameMenuClick(TObject* Sender);
    void SaveGameMenuClick(TObject* Sender);
    void HideMenuClick(TObject* Sender);
    void UndoMenuClick(TObject* Sender);
    void RedoMenuClick(TObject* Sender);
    void RandomizeMenuClick(TObject* Sender);
    void LightGridCheckBoxClick(TObject* Sender);
    void KeepProportionsCheckBoxClick(TObject* Sender);
    void FullScreenMenuClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // Launching: the picture in its own program, the wallpaper site, the help
    // and the about window, which the preparation fills in.
    void OpenPictureMenuClick(TObject* Sender);
    void GameWallpapersMenuClick(TObject* Sender);
    void HelpMenuClick(TObject* Sender);
    void AboutMenuClick(TObject* Sender);
    void FillAboutWindow();

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The tests look at the controls and the views as the player sees them.
    friend struct TTessarineFormPeer;

    // Opens the file given once the message loop runs: a dialog or a question
    // must not run inside the message that brought the file.
    void OpenFileSoon(const std::string& fileName);

    // What a failed game load puts back: everything reading the file changes.
    struct TGameState {
        TGame Game;
        int ColumnsItem;
        int RowsItem;
        bool LightGrid;
        std::string PictureTitle;
    };
    TGameState SaveGameState() const;
    void RestoreGameState(const TGameState& state);

    void CreateControls();
    void CreateMenu();
    // The views in the room of the window's client area, as the arrangement shares it.
    void ArrangeViews();
    void FormResize();
    // The box a picture is decoded for: the larger of the two views, in pixels.
    TFitBox ViewsFitBox() const;
    // Cuts the decoded picture into the views: a new game by the chosen counts
    // (or the piece size they give), else into the game's own grid.
    void CutPicture(const TPixels& picture, bool newGame);
    // The picture cut again for the views' new room, the game kept.
    void RecutPicture();
    // The pointer handlers of a view, bound to every new image of it.
    using TMouseMoveHandler = void (TTessarineForm::*)(TObject*, TShiftState, int, int);
    using TMouseDownHandler = void (TTessarineForm::*)(TObject*, TMouseButton, TShiftState, int, int);
    using TDragOverHandler = void (TTessarineForm::*)(TObject*, TObject*, int, int, TDragState, bool&);
    using TDragDropHandler = void (TTessarineForm::*)(TObject*, TObject*, int, int);
    void BindPuzzleImage(TImage* image);
    void BindOriginalImage(TImage* image);
    void BindView(TImage* image, TMouseMoveHandler mouseMove, TMouseDownHandler mouseDown, TDragOverHandler dragOver,
                  TDragDropHandler dragDrop);
    bool ViewsShown() const;

    // The game's answer shown: the cells, frames and texts it changed.
    void ShowChange(const TGameChange& change);
    // The last piece came home: the picture whole, the best results, the message.
    void ShowEnding();
    bool SaveGameByDialog();
    void ComputePieceSize();
    void ReadChosenGridSize();
    void ShowChosenGridSize();
    TGameSettings Settings() const;
    // The options as the window shows and keeps them.
    TOptions Options() const;
    void ShowSettings(const TGameSettings& settings);

    // Drawing of the two views.
    void DrawPiece(int32_t homeColumn, int32_t homeRow, int32_t column, int32_t row, bool flipHorizontal,
                   bool flipVertical);
    void DrawCellPiece(TCell cell);
    void DrawPieces();
    void DrawCellFrame(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t column, int32_t row, bool marked,
                       bool lightGrid);
    void DrawGrid(TImage* image, int32_t cellWidth, int32_t cellHeight, int32_t columns, int32_t rows);
    void DrawOriginalGrid(TImage* image, int32_t columns, int32_t rows);
    void DrawGrids();
    void DrawCellFrames(int32_t column, int32_t row, bool marked);
    // A finished game shows its picture whole, without the grid.
    bool FramesShown() const;
    // The piece of a cell as it shows, drawn at a place of another canvas.
    void CopyPiece(TCanvas& target, int32_t left, int32_t top, TCell cell);
    // The marks that come and go over the views: the keyboard's cursor and
    // the piece it carries, the target of a drag, the home of the hinted piece.
    RECT PuzzleCellRect(TCell cell) const;
    RECT OriginalCellRect(TCell cell) const;
    void PaintPuzzleOverlay(HDC dc);
    void PaintOriginalOverlay(HDC dc);

    // The pointer over the views.
    TCell PuzzleCellAt(int x, int y) const;
    TCell OriginalCellAt(int x, int y) const;
    void UpdatePuzzleCursor(TCell cell);
    void ShowCellPosition(TCell cell);
    void PuzzlePictureImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PuzzlePictureImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PuzzlePictureImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void PuzzlePictureImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void OriginalPictureImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void OriginalPictureImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OriginalPictureImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OriginalPictureImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void PuzzlePictureImageKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Drop(TCell cell);
    void MarkCell(TCell cell);
    void SetDropTarget(std::optional<TCell> cell);
    void SetHintHome(std::optional<TCell> cell);
    // A mark over a view moves to another cell (or goes): both cells are painted anew.
    void MoveMark(std::optional<TCell>& mark, std::optional<TCell> cell, TImage* view,
                  RECT (TTessarineForm::*cellRect)(TCell) const);

    // The status texts.
    void ShowTip(const std::string& text);
    void ShowProgress();
    void ShowWrongMoves();
    void ClearProgress();
    void ShowPlayingTime();
    void ShowBestResult();
    void ShowHistory();
    void ShowGameTitle(const std::string& title);

    // The clock runs while the window is the active one, shown and not minimised.
    void UpdatePlayerAway();
    static void CALLBACK ClockTick(HWND window, UINT message, UINT_PTR timer, DWORD time);

    TGame CurrentGame;
    // The size of a cell of the puzzle view.
    int32_t PieceWidth = 0;
    int32_t PieceHeight = 0;
    // Where a drag started; -1 when none.
    int32_t DragColumn = -1;
    int32_t DragRow = -1;
    // The cell a drag would drop on now, and the home of the piece whose hint shows.
    std::optional<TCell> DropTarget;
    std::optional<TCell> HintHome;
    bool PuzzleFocused = false;
    // The keyboard's cursor shows once the keyboard is used, as Windows shows focus cues.
    bool KeyboardInUse = true;
    // The original view as it was cut, without its grid, for the finished picture.
    std::unique_ptr<TBitmap> CleanOriginal;
    // The window's size and place from the options file, if it keeps them.
    std::optional<TWindowPlacement> KeptPlacement;
    bool KeptMaximized = false;
    // The file to open when the posted message comes.
    std::string FileToOpen;
    std::string PictureTitle;
    std::string PictureExtensions;
    std::string LastGameTitle;
    TBestResults BestResults;
    std::unique_ptr<TStoredTextList> GameList;
    std::unique_ptr<TStoredTextList> OptionsList;
    std::unique_ptr<TCodecService> CodecService;

    // Controls, owned by the window through their parents.
    TPanel* MainPanel;
    TLabel* TipsLabel;
    TLabel* ColumnsCountLabel;
    TComboBox* ColumnsCountComboBox;
    TLabel* RowsCountLabel;
    TComboBox* RowsCountComboBox;
    TCheckBox* AllowFlipCheckBox;
    TCheckBox* LightGridCheckBox;
    TCheckBox* KeepProportionsCheckBox;
    TLabel* PositionLabel;
    TLabel* MovesCountLabel;
    TLabel* WrongMovesLabel;
    TLabel* RemainingCountLabel;
    TLabel* CutNoteLabel;
    TLabel* TimeLabel;
    TLabel* BestLabel;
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
    TMenuItem* UndoMenu;
    TMenuItem* RedoMenu;
    TMenuItem* FullScreenMenu;
    TMenuItem* RandomizeMenu;
    TMenuItem* DownloadPicturesMenu;
    TMenuItem* GameWallpapersMenu;
    TMenuItem* HelpMenu;
    TMenuItem* AboutMenu;
};

extern TTessarineForm* TessarineForm;

// The texts the game shows.
extern const char TipLoad[];
extern const char TipRandomize[];
extern const char TipDrag[];
