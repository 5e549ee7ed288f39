#pragma once

#include "game/core/PuzzleTable.h"
#include "game/window/BoardViews.h"
#include "gui/ExtCtrls.h"
#include "gui/FileDialogs.h"
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "pictures/PictureDecoders.h"
#include "system/FileNameCheck.h"

#include <memory>
#include <optional>
#include <string>

class TCodecService;
class TFileDropTarget;
class TStoredTextList;

// The game window: the status panel with the choices, the two views of the
// board, the menu. The game is played on a table (TPuzzleTable): the window
// turns messages into the table's entries, shows what each changed, runs the
// dialogs and decodes the pictures. Its methods are spread over
// TessarineForm*.cpp by subject: the window and its commands, the pictures,
// the games and options, the launching.
class TTessarineForm : public TForm {
public:
    // The sources are the game's: its shuffles and its clock.
    explicit TTessarineForm(TRandomSource random = {}, TTimeSource time = {});
    ~TTessarineForm() override;

    // Prepares the window once before the message loop runs.
    void BeforeRun();
    // Gives the window its size and place on the work area of its monitor
    // (MonitorForWindow: where the player left it, at first the primary
    // one), or on the work area given; a window not made yet is made there.
    void ArrangeWindow();
    void ArrangeWindowIn(const RECT& workArea);

    const TPuzzleTable& Table() const { return GameTable; }
    const TGame& Game() const { return GameTable.Game(); }

    // A file given on the command line, dropped on the window or handed over
    // by a second start: a game file is loaded, a picture starts a new game.
    void OpenFile(const std::string& fileName);

    // Pictures: a new game from one, or the game's own picture cut again for
    // the views (newGame clear). False when the player backed out at the
    // question about the modified game.
    bool LoadPicture(const std::string& fileName, bool newGame);
    void LoadGameFromPicture(const std::string& fileName);

    // Saved games and the options file.
    void LoadGameFrom(std::string fileName);
    // True when the game was written.
    bool SaveGameTo(const std::string& fileName);
    // A game file read aside; nothing when it is refused.
    std::optional<TLoadedGame> ReadGame(TStoredTextList& list);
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

    // Opens a file from outside (the command line, a second start, a drop)
    // once the message loop runs: a dialog or a question must not run inside
    // the message that brought it. While a question, a dialog or a modal
    // window is up it waits until that closes; files open one at a time, and
    // of those that came meanwhile the last one. A faulty name is refused.
    void OpenFileSoon(TGivenFileName file);
    void OpenWaitingFile();
    void OpenGivenFile(const TGivenFileName& file);
    // A second start's message, to this window or to the application's,
    // which is there before this one is made.
    LRESULT ReceiveHandOver(const COPYDATASTRUCT& data);

    // The window made at its final shape, with its controls and views arranged once.
    void MakeWindow(const RECT& workArea);
    TWindowPlacement PlacementIn(const RECT& workArea, TWindowSize smallest) const;
    void CreateControls();
    std::unique_ptr<TMainMenu> CreateMenu();
    // The views in the room of the window's client area, as the arrangement shares it.
    void ArrangeViews();
    // The counts the two boxes show.
    TGridSize ChosenGridSize() const;
    // A picture file decoded for the views, or the reason it cannot be.
    TPixels ReadPicture(const std::string& fileName);
    // The picture cut again for the views' new room, the game kept; a picture
    // gone since leaves the views as they are.
    void RecutPicture();
    bool SaveGameByDialog();
    // A store for game files, which writes the game on the table.
    std::unique_ptr<TStoredTextList> GameStore(const std::string& fileName);

    // What an entry of the table changed, shown: the views, the texts, a message.
    void ShowChange(const TTableChange& change);
    void ShowTexts(uint16_t texts);
    // The finished game celebrated, its results shown, and what the player chose next.
    void ShowResults();

    // The clock runs while the window is the active one, shown and not minimised.
    void UpdatePlayerAway();

    TPuzzleTable GameTable;
    // The file to open when the posted message comes.
    std::optional<TGivenFileName> FileToOpen;
    bool OpeningFile = false;
    std::unique_ptr<TFileDropTarget> FileDrop;
    std::string PictureExtensions;
    std::unique_ptr<TStoredTextList> GameList;
    std::unique_ptr<TStoredTextList> OptionsList;
    std::unique_ptr<TCodecService> CodecService;

    // Controls, owned by the window through their parents.
    TPanel* MainPanel = nullptr;
    TLabel* TipsLabel = nullptr;
    TLabel* ColumnsCountLabel = nullptr;
    TComboBox* ColumnsCountComboBox = nullptr;
    TLabel* RowsCountLabel = nullptr;
    TComboBox* RowsCountComboBox = nullptr;
    TCheckBox* AllowFlipCheckBox = nullptr;
    TCheckBox* LightGridCheckBox = nullptr;
    TCheckBox* KeepProportionsCheckBox = nullptr;
    TLabel* PositionLabel = nullptr;
    TLabel* MovesCountLabel = nullptr;
    TLabel* WrongMovesLabel = nullptr;
    TLabel* RemainingCountLabel = nullptr;
    TLabel* CutNoteLabel = nullptr;
    TLabel* TimeLabel = nullptr;
    TLabel* BestLabel = nullptr;
    std::unique_ptr<TBoardViews> Views;
    TOpenDialog LoadGameDialog;
    TSaveDialog SaveGameDialog;
    TOpenDialog LoadPictureDialog;

    TMenuItem* WorkMenu = nullptr;
    TMenuItem* LoadPictureMenu = nullptr;
    TMenuItem* ReloadCurrentPictureMenu = nullptr;
    TMenuItem* OpenPictureMenu = nullptr;
    TMenuItem* LoadLastGameMenu = nullptr;
    TMenuItem* LoadGameMenu = nullptr;
    TMenuItem* SaveGameMenu = nullptr;
    TMenuItem* HideMenu = nullptr;
    TMenuItem* UndoMenu = nullptr;
    TMenuItem* RedoMenu = nullptr;
    TMenuItem* FullScreenMenu = nullptr;
    TMenuItem* PauseMenu = nullptr;
    TMenuItem* StatisticsMenu = nullptr;
    TMenuItem* TurnBackMenu = nullptr;
    TMenuItem* TurningMenu = nullptr;
    TMenuItem* WithoutGuideMenu = nullptr;
    TMenuItem* RandomizeMenu = nullptr;
    TMenuItem* DownloadPicturesMenu = nullptr;
    TMenuItem* GameWallpapersMenu = nullptr;
    TMenuItem* HelpMenu = nullptr;
    TMenuItem* AboutMenu = nullptr;
};

extern TTessarineForm* TessarineForm;
