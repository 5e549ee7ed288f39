#include "game/window/TessarineForm.h"

#include "game/window/GameFileNames.h"
#include "game/window/RunningGame.h"
#include "game/core/WindowArrangement.h"
#include "gui/Application.h"
#include "text/WideText.h"
#include "system/AboutForm.h"
#include "system/Dialogs.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "system/HelpDocument.h"
#include "gui/Input.h"
#include "system/MyControls.h"
#include "pictures/MyGDIPlus.h"
#include "system/Program.h"
#include "system/StoredTextList.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

TTessarineForm* TessarineForm = nullptr;

const char TipLoad[] = "Press [F5] to load a picture. Press [L] to load a game.";
// The Randomize item's access key is R (A opens About).
const char TipRandomize[] = "Press [Alt + R] to randomize the picture.";
const char TipDrag[] = "Drag a piece of the puzzle on another piece, to swap them.";

namespace {

const char GameFilter[] = "Tessarine game (*.tsg)|*.tsg";

// The timer that shows the playing time as it runs.
const UINT_PTR ClockTimer = 1;

// Posted to the window itself: open the file waiting in FileToOpen.
const UINT OpenFileMessage = WM_APP + 1;

// The design's places of the controls the arrangement moves.
const TViewDesign ViewDesign{320, 5, 215, 0, 20};

std::string InitialGameFileName()
{
    return GetGamesPath() + "*.tsg";
}

} // namespace

TTessarineForm::TTessarineForm(TRandomSource random, TTimeSource time)
    : CurrentGame(std::move(random), std::move(time))
{
    TessarineForm = this;
    SetCaption("Tessarine game");
    // The window grows with the screen; the arrangement's smallest window is its least.
    SetBorderStyle(TFormBorderStyle::Sizeable);
    SetMinimumSize(Scaled(MinWindowWidth), Scaled(MinWindowHeight));
    CreateControls();
    CreateMenu();
    SetClientSize(760, 520);
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };

    BindApplicationExceptions();
    Application().SetHintTimings(400, 100000, 200);
    Application().HelpFile = AddPathDelimiter(GetProgramPath()) + "Help.hlp";
    HelpContext = GameHelpTopic;
    PositionLabel->SetCaption("");
    CodecService = std::make_unique<TCodecService>();
    ShowTip(TipLoad);
    ClearProgress();
    ShowChosenGridSize();
    PictureTitle = GetMyPicturesPath() + "*";
    PictureExtensions = GetPictureExtensionsAsFilter();
    LoadPictureDialog.Filter = "Picture (" + PictureExtensions + ")|" + PictureExtensions;
    LoadGameDialog.Filter = GameFilter;
    LoadGameDialog.FileName = InitialGameFileName();
    SaveGameDialog.Filter = GameFilter;
    SaveGameDialog.FileName = LoadGameDialog.FileName;
    LastGameTitle = LoadGameDialog.FileName;
    // The program folder stands in until a game file is named.
    GameList = std::make_unique<TStoredTextList>(AddPathDelimiter(GetProgramPath()));
    GameList->OnRead = [this](TStoredTextList& list) { ReadGame(list); };
    GameList->OnWrite = [this](TStoredTextList& list) { WriteGame(list); };

    KeyPreview = true;
    OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
        // Tab to the puzzle view brings the keyboard's cursor back.
        if (key == VK_TAB)
            KeyboardInUse = true;
        // Escape leaves the full screen, unless it puts back a piece the keyboard carries.
        if (key == VK_ESCAPE && IsNoKey(shift) && FullScreen() && !CurrentGame.PickedCell()) {
            SetFullScreen(false);
            key = 0;
        }
    };
    OnResize = [this](TObject*) { FormResize(); };
    OnActivate = [this](TObject*) { UpdatePlayerAway(); };
    // While the window lets go, it may still count as the active one.
    OnDeactivate = [this](TObject*) { CurrentGame.SetPlayerAway(true); };
    Application().OnHintHidden = [this](TObject*) { SetHintHome(std::nullopt); };
    ::SetTimer(Handle(), ClockTimer, 1000, &TTessarineForm::ClockTick);
    // Pictures and games can be dropped on the window.
    ::DragAcceptFiles(Handle(), TRUE);
    UpdatePlayerAway();
    ShowHistory();
}

TTessarineForm::~TTessarineForm()
{
    ::KillTimer(Handle(), ClockTimer);
    // The newest game window owns the hint's report.
    if (TessarineForm == this) {
        Application().OnHintHidden = nullptr;
        TessarineForm = nullptr;
    }
}

void CALLBACK TTessarineForm::ClockTick(HWND window, UINT, UINT_PTR, DWORD)
{
    if (auto* form = dynamic_cast<TTessarineForm*>(TWinControl::FromHandle(window))) {
        form->UpdatePlayerAway();
        if (form->CurrentGame.ClockRunning())
            form->ShowPlayingTime();
    }
}

void TTessarineForm::UpdatePlayerAway()
{
    const bool present = ::IsWindowVisible(Handle()) && !::IsIconic(Handle()) && ::GetActiveWindow() == Handle() &&
                         !Application().Minimized();
    CurrentGame.SetPlayerAway(!present);
}

void TTessarineForm::CreateControls()
{
    MainPanel = Add<TPanel>(5, 5, 320, 205);
    MainPanel->SetBevel(TBevel::Lowered);
    TipsLabel = MainPanel->Add<TLabel>(10, 10);
    ColumnsCountLabel = MainPanel->Add<TLabel>(10, 35);
    ColumnsCountLabel->SetCaption("Columns");
    std::vector<std::string> counts;
    for (int count = MinGridCount; count <= MaxGridCount; ++count)
        counts.push_back(std::to_string(count));
    ColumnsCountComboBox = MainPanel->Add<TComboBox>(55, 30, 50, 21);
    ColumnsCountComboBox->SetItems(counts);
    ColumnsCountComboBox->SetDropDownCount(20);
    RowsCountLabel = MainPanel->Add<TLabel>(10, 60);
    RowsCountLabel->SetCaption("Rows");
    RowsCountComboBox = MainPanel->Add<TComboBox>(55, 55, 50, 21);
    RowsCountComboBox->SetItems(counts);
    RowsCountComboBox->SetDropDownCount(20);
    AllowFlipCheckBox = MainPanel->Add<TCheckBox>(130, 30, 135, 17, "Allow &flipping pieces");
    AllowFlipCheckBox->OnClick = [this](TObject* sender) { LightGridCheckBoxClick(sender); };
    LightGridCheckBox = MainPanel->Add<TCheckBox>(130, 55, 80, 17, "Light &grid");
    LightGridCheckBox->OnClick = [this](TObject* sender) { LightGridCheckBoxClick(sender); };
    KeepProportionsCheckBox = MainPanel->Add<TCheckBox>(130, 80, 180, 17, "Keep the picture's &proportions");
    KeepProportionsCheckBox->OnClick = [this](TObject* sender) { KeepProportionsCheckBoxClick(sender); };
    PositionLabel = MainPanel->Add<TLabel>(10, 105);
    MovesCountLabel = MainPanel->Add<TLabel>(10, 125);
    WrongMovesLabel = MainPanel->Add<TLabel>(10, 145);
    RemainingCountLabel = MainPanel->Add<TLabel>(10, 165);
    CutNoteLabel = MainPanel->Add<TLabel>(10, 185);
    TimeLabel = MainPanel->Add<TLabel>(190, 105);
    BestLabel = MainPanel->Add<TLabel>(190, 125);

    OriginalPictureGroupBox = Add<TGroupBox>(5, 215, 320, 300, "Original picture");
    OriginalPictureImage = OriginalPictureGroupBox->Add<TImage>(5, 20, 310, 275);
    PuzzlePictureGroupBox = Add<TGroupBox>(330, 0, 425, 515, "Puzzle picture");
    PuzzlePictureImage = PuzzlePictureGroupBox->Add<TImage>(5, 20, 415, 490);
    BackupPictureImage = PuzzlePictureGroupBox->Add<TImage>(100, 10, 30, 30);
    BindPuzzleImage(PuzzlePictureImage);
    BindOriginalImage(OriginalPictureImage);
    SetActiveControl(ColumnsCountComboBox);
}

void TTessarineForm::CreateMenu()
{
    auto menu = std::make_unique<TMainMenu>();
    auto command = [this](void (TTessarineForm::*handler)(TObject*)) {
        return [this, handler](TObject* sender) { (this->*handler)(sender); };
    };
    WorkMenu = menu->Add("&Work");
    LoadPictureMenu = WorkMenu->Add("Load picture", VK_F5, command(&TTessarineForm::LoadPictureMenuClick));
    ReloadCurrentPictureMenu = WorkMenu->Add("Reload current picture", scCtrl | VK_F5,
                                             command(&TTessarineForm::ReloadCurrentPictureMenuClick));
    OpenPictureMenu = WorkMenu->Add("Open picture", 'R', command(&TTessarineForm::OpenPictureMenuClick));
    WorkMenu->Add("-");
    LoadLastGameMenu = WorkMenu->Add("Load last game", scCtrl | 'Z', command(&TTessarineForm::LoadLastGameMenuClick));
    LoadGameMenu = WorkMenu->Add("Load game", 'L', command(&TTessarineForm::LoadGameMenuClick));
    SaveGameMenu = WorkMenu->Add("Save game", 'S', command(&TTessarineForm::SaveGameMenuClick));
    WorkMenu->Add("-");
    HideMenu = WorkMenu->Add("Hide", VK_SPACE, command(&TTessarineForm::HideMenuClick));
    WorkMenu->Add("-");
    // Ctrl+Z loads the last game here: undo takes Windows' older key.
    UndoMenu = WorkMenu->Add("Undo move", scAlt | VK_BACK, command(&TTessarineForm::UndoMenuClick));
    RedoMenu = WorkMenu->Add("Redo move", scShift | scAlt | VK_BACK, command(&TTessarineForm::RedoMenuClick));
    RedoMenu->SecondShortCut = scCtrl | 'Y';
    WorkMenu->Add("-");
    FullScreenMenu = WorkMenu->Add("Full screen", VK_F11, command(&TTessarineForm::FullScreenMenuClick));
    RandomizeMenu = menu->Add("&Randomize", 0, command(&TTessarineForm::RandomizeMenuClick));
    DownloadPicturesMenu = menu->Add("Down&load pictures");
    GameWallpapersMenu =
        DownloadPicturesMenu->Add("Game wallpapers", 0, command(&TTessarineForm::GameWallpapersMenuClick));
    HelpMenu = menu->Add("&Help", 0, command(&TTessarineForm::HelpMenuClick));
    AboutMenu = menu->Add("&About", 0, command(&TTessarineForm::AboutMenuClick));
    AboutMenu->Hint = "Display information about the program";
    SetMenu(std::move(menu));
}

void TTessarineForm::BindPuzzleImage(TImage* image)
{
    BindView(image, &TTessarineForm::PuzzlePictureImageMouseMove, &TTessarineForm::PuzzlePictureImageMouseDown,
             &TTessarineForm::PuzzlePictureImageDragOver, &TTessarineForm::PuzzlePictureImageDragDrop);
    // The puzzle can be played with the keyboard.
    image->SetTabStop(true);
    image->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { PuzzlePictureImageKeyDown(s, key, shift); };
    image->OnEnter = [this](TObject*) {
        PuzzleFocused = true;
        PuzzlePictureImage->Invalidate(PuzzleCellRect(CurrentGame.CursorCell()));
    };
    image->OnExit = [this](TObject*) {
        PuzzleFocused = false;
        PuzzlePictureImage->Invalidate(PuzzleCellRect(CurrentGame.CursorCell()));
    };
    image->OnPaintOverlay = [this](HDC dc) { PaintPuzzleOverlay(dc); };
}

void TTessarineForm::BindOriginalImage(TImage* image)
{
    BindView(image, &TTessarineForm::OriginalPictureImageMouseMove, &TTessarineForm::OriginalPictureImageMouseDown,
             &TTessarineForm::OriginalPictureImageDragOver, &TTessarineForm::OriginalPictureImageDragDrop);
    image->OnPaintOverlay = [this](HDC dc) { PaintOriginalOverlay(dc); };
}

void TTessarineForm::BindView(TImage* image, TMouseMoveHandler mouseMove, TMouseDownHandler mouseDown,
                              TDragOverHandler dragOver, TDragDropHandler dragDrop)
{
    image->OnMouseMove = [this, mouseMove](TObject* s, TShiftState shift, int x, int y) {
        (this->*mouseMove)(s, shift, x, y);
    };
    image->OnMouseDown = [this, mouseDown](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        (this->*mouseDown)(s, button, shift, x, y);
    };
    image->OnDragOver = [this, dragOver](TObject* s, TObject* source, int x, int y, TDragState state,
                                         bool& accept) { (this->*dragOver)(s, source, x, y, state, accept); };
    image->OnDragDrop = [this, dragDrop](TObject* s, TObject* source, int x, int y) {
        (this->*dragDrop)(s, source, x, y);
    };
}

void TTessarineForm::BeforeRun()
{
    SetUpAboutForm([](TAboutForm& about) { about.HelpContext = LicenceHelpTopic; });
    HandleErrors("TTessarineForm::BeforeRun", "Failed to prepare main window.", [this] {
        FillAboutWindow();
        // The folder usually exists already; that is no failure.
        ::SetLastError(0);
        ::CreateDirectoryW(WideFromUtf8(GetGamesPath()).c_str(), nullptr);
        OptionsList = std::make_unique<TStoredTextList>(AddPathDelimiter(GetProgramPath()) + "Tessarine.ini");
        OptionsList->OnRead = [this](TStoredTextList& list) { ReadOptions(list); };
        OptionsList->OnWrite = [this](TStoredTextList& list) { WriteOptions(list); };
        OptionsList->Load();
        ArrangeWindow();
    });
    // A second start finds this window and hands its file over.
    MarkRunningGameWindow(Handle());
    const std::string given = GetProgramParameter(1);
    if (!given.empty())
        OpenFileSoon(given);
}

void TTessarineForm::OpenFileSoon(const std::string& fileName)
{
    FileToOpen = fileName;
    ::PostMessageW(Handle(), OpenFileMessage, 0, 0);
}

void TTessarineForm::OpenFile(const std::string& fileName)
{
    if (IsGameFileExtension(ExtractFileExt(fileName))) {
        HandleErrors("TTessarineForm::OpenFile", "Failed to load game.", [this, &fileName] { LoadGameFrom(fileName); });
        return;
    }
    if (MatchesPatterns(fileName, PictureExtensions)) {
        LoadGameFromPicture(fileName);
        return;
    }
    HandleErrors("TTessarineForm::OpenFile", "Failed to open file.", [&fileName] {
        RaiseError("TTessarineForm::OpenFile", "The file is no picture and no game.", fileName);
    });
}

LRESULT TTessarineForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DROPFILES: {
        auto* drop = reinterpret_cast<HDROP>(wParam);
        // The first file dropped: a game is one file.
        const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
        std::wstring name(length, L'\0');
        if (length > 0)
            ::DragQueryFileW(drop, 0, name.data(), length + 1);
        ::DragFinish(drop);
        if (!name.empty()) {
            ::SetForegroundWindow(Handle());
            OpenFileSoon(Utf8FromWide(name));
        }
        return 0;
    }
    case WM_COPYDATA: {
        const std::optional<std::string> fileName =
            HandedOverFile(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (!fileName)
            return FALSE;
        // A second start: this game comes to the front, with its file if it brought one.
        if (Application().Minimized())
            Application().Restore();
        if (::IsIconic(Handle()))
            ::ShowWindow(Handle(), SW_RESTORE);
        ::SetForegroundWindow(Handle());
        if (!fileName->empty())
            OpenFileSoon(*fileName);
        return TRUE;
    }
    case OpenFileMessage:
        if (!FileToOpen.empty())
            OpenFile(std::exchange(FileToOpen, std::string()));
        return 0;
    default:
        break;
    }
    return TForm::WndProc(message, wParam, lParam);
}

void TTessarineForm::ArrangeWindow()
{
    RECT workArea{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0))
        workArea = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ArrangeWindowIn(workArea);
}

void TTessarineForm::ArrangeWindowIn(const RECT& workArea)
{
    const int32_t workWidth = workArea.right - workArea.left;
    const int32_t workHeight = workArea.bottom - workArea.top;
    // Where the player left it, or at first where the arrangement puts it.
    const TWindowSize smallest =
        SmallestWindow(Scaled(MinWindowWidth), Scaled(MinWindowHeight), workWidth, workHeight);
    SetMinimumSize(smallest.Width, smallest.Height);
    const TWindowPlacement placement =
        KeptPlacement
            ? PlacedOnWorkArea(*KeptPlacement, workArea.left, workArea.top, workWidth, workHeight, smallest)
            : ArrangedWindowPlacement(workArea.left, workArea.top, workWidth, workHeight, smallest);
    SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
    ShowMaximized = KeptPlacement && KeptMaximized;
    ArrangeViews();
}

void TTessarineForm::ArrangeViews()
{
    const TViewDesign design{Scaled(ViewDesign.PanelWidth), Scaled(ViewDesign.OriginalGroupLeft),
                             Scaled(ViewDesign.OriginalGroupTop), Scaled(ViewDesign.PuzzleGroupTop),
                             PuzzlePictureImage->GetTop(), Scaled(ViewDesign.Gap)};
    const TViewArrangement views = ArrangedViews(GetClientWidth(), GetClientHeight(), design);
    OriginalPictureGroupBox->SetBounds(OriginalPictureGroupBox->GetLeft(), OriginalPictureGroupBox->GetTop(),
                                       views.OriginalGroupWidth, views.OriginalGroupHeight);
    PuzzlePictureGroupBox->SetBounds(views.PuzzleGroupLeft, PuzzlePictureGroupBox->GetTop(), views.PuzzleGroupWidth,
                                     views.PuzzleGroupHeight);
    // Views that show a picture keep it until it is cut again for their new room.
    if (ViewsShown())
        return;
    OriginalPictureImage->SetBounds(OriginalPictureImage->GetLeft(), OriginalPictureImage->GetTop(),
                                    views.OriginalImageWidth, views.OriginalImageHeight);
    PuzzlePictureImage->SetBounds(PuzzlePictureImage->GetLeft(), PuzzlePictureImage->GetTop(),
                                  views.PuzzleImageWidth, views.PuzzleImageHeight);
    ComputePieceSize();
}

void TTessarineForm::FormResize()
{
    ArrangeViews();
    // While the frame is dragged the pictures wait; they are cut once it is let go.
    if (!Sizing() && ViewsShown())
        RecutPicture();
}

void TTessarineForm::FullScreenMenuClick(TObject*)
{
    SetFullScreen(!FullScreen());
}

void TTessarineForm::ComputePieceSize()
{
    const TPieceSize size = PieceSizeFor(ViewArea(PuzzlePictureGroupBox->GetClientWidth(),
                                                  PuzzlePictureGroupBox->GetClientHeight(), PuzzlePictureImage->GetTop(),
                                                  Scaled(ViewMargin)),
                                         CurrentGame.ColumnsCount(), CurrentGame.RowsCount());
    PieceWidth = size.Width;
    PieceHeight = size.Height;
}

void TTessarineForm::ShowChange(const TGameChange& change)
{
    if (change.WholeBoard) {
        DrawPieces();
        DrawGrids();
    }
    {
        // Both views repaint the changed cells once, when all is drawn.
        TImageUpdate puzzleUpdate(PuzzlePictureImage);
        TImageUpdate originalUpdate(OriginalPictureImage);
        for (const TCell& cell : change.Redrawn)
            DrawCellPiece(cell);
        for (const TCell& cell : change.Redrawn)
            DrawCellFrames(cell.Column, cell.Row, false);
        if (change.Unmarked)
            DrawCellFrames(change.Unmarked->Column, change.Unmarked->Row, false);
        if (change.Marked)
            DrawCellFrames(change.Marked->Column, change.Marked->Row, true);
        for (const TCell& cell : change.Decorated)
            PuzzlePictureImage->Invalidate(PuzzleCellRect(cell));
    }
    if (change.ProgressChanged) {
        ShowProgress();
        ShowPlayingTime();
        ShowBestResult();
    }
    if (change.WrongMovesChanged)
        ShowWrongMoves();
    if (change.HistoryChanged)
        ShowHistory();
    if (change.Solved)
        ShowEnding();
}

void TTessarineForm::ShowEnding()
{
    // The picture whole: the pieces without their grid, the original as it was cut.
    DrawPieces();
    if (CleanOriginal)
        OriginalPictureImage->Canvas().Draw(0, 0, *CleanOriginal);
    const int32_t columns = CurrentGame.ResultedColumns();
    const int32_t rows = CurrentGame.ResultedRows();
    const int32_t seconds = PlayingSeconds(CurrentGame);
    const TBestResults::TBeaten beaten = BestResults.Record(columns, rows, CurrentGame.MovesCount(), seconds);
    ShowPlayingTime();
    ShowBestResult();
    std::string text = "The puzzle is solved: " + std::to_string(CurrentGame.MovesCount()) + " moves, " +
                       std::to_string(CurrentGame.WrongMoves()) + " wrong moves, in " +
                       PlayingTimeText(int64_t{seconds} * 1000) + ".";
    const std::string board = std::to_string(columns) + " x " + std::to_string(rows);
    if (beaten.Moves && beaten.Time)
        text += "\r\nA new best for " + board + ": the fewest moves and the shortest time.";
    else if (beaten.Moves)
        text += "\r\nA new best for " + board + ": the fewest moves.";
    else if (beaten.Time)
        text += "\r\nA new best for " + board + ": the shortest time.";
    ShowInfo(text);
}

void TTessarineForm::ClearProgress()
{
    MovesCountLabel->SetCaption("");
    RemainingCountLabel->SetCaption("");
    WrongMovesLabel->SetCaption("");
    ShowPlayingTime();
    ShowBestResult();
}

void TTessarineForm::ShowPlayingTime()
{
    const TGameStage stage = CurrentGame.Stage();
    const bool timed = stage == TGameStage::Playing || stage == TGameStage::Finished;
    TimeLabel->SetCaption(timed ? "Time: " + PlayingTimeText(CurrentGame.PlayingTime()) : std::string());
}

void TTessarineForm::ShowBestResult()
{
    if (!CurrentGame.HasBoard()) {
        BestLabel->SetCaption("");
        return;
    }
    const TBestResult best = BestResults.For(CurrentGame.ResultedColumns(), CurrentGame.ResultedRows());
    if (!best.Moves && !best.Seconds) {
        BestLabel->SetCaption("Best: none yet");
        return;
    }
    std::string text = "Best:";
    if (best.Moves)
        text += " " + std::to_string(*best.Moves) + " moves";
    if (best.Seconds)
        text += std::string(best.Moves ? "," : "") + " " + PlayingTimeText(int64_t{*best.Seconds} * 1000);
    BestLabel->SetCaption(text);
}

void TTessarineForm::ShowHistory()
{
    UndoMenu->SetEnabled(CurrentGame.CanUndo());
    RedoMenu->SetEnabled(CurrentGame.CanRedo());
}

void TTessarineForm::ShowTip(const std::string& text)
{
    TipsLabel->SetCaption(text);
}

void TTessarineForm::ShowProgress()
{
    MovesCountLabel->SetCaption("You have made " + std::to_string(CurrentGame.MovesCount()) + " moves.");
    const int32_t remaining = CurrentGame.CountRemainingPieces();
    if (remaining > 0) {
        RemainingCountLabel->SetCaption("There are " + std::to_string(remaining) +
                                        " pieces remaining to be placed correctly.");
    } else {
        RemainingCountLabel->SetCaption("The puzzle is solved.");
        ShowTip(TipLoad);
    }
}

void TTessarineForm::ShowWrongMoves()
{
    WrongMovesLabel->SetCaption("You have made " + std::to_string(CurrentGame.WrongMoves()) + " wrong moves.");
}

void TTessarineForm::ShowGameTitle(const std::string& title)
{
    SetCaption(title.empty() ? std::string("Tessarine") : "Tessarine - " + title);
}

void TTessarineForm::ReadChosenGridSize()
{
    CurrentGame.ChooseGridSize(
        GetIntFromComboBox(ColumnsCountComboBox, MinGridCount, MaxGridCount, DefaultGridCount),
        GetIntFromComboBox(RowsCountComboBox, MinGridCount, MaxGridCount, DefaultGridCount));
}

void TTessarineForm::ShowChosenGridSize()
{
    ColumnsCountComboBox->SetItemIndex(CurrentGame.ColumnsCount() - MinGridCount);
    RowsCountComboBox->SetItemIndex(CurrentGame.RowsCount() - MinGridCount);
}

TGameSettings TTessarineForm::Settings() const
{
    return TGameSettings{LightGridCheckBox->GetChecked(), PictureTitle};
}

void TTessarineForm::ShowSettings(const TGameSettings& settings)
{
    LightGridCheckBox->SetChecked(settings.LightGrid);
    PictureTitle = settings.PictureTitle;
}

bool TTessarineForm::ViewsShown() const
{
    return PuzzlePictureImage && PuzzlePictureImage->GetVisible() && OriginalPictureImage &&
           OriginalPictureImage->GetVisible();
}

void TTessarineForm::LoadPictureMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::LoadPictureMenuClick", "Failed to load file.", [this] {
        LoadPictureDialog.FileName = PictureTitle;
        if (LoadPictureDialog.Execute(Handle()))
            LoadGameFromPicture(LoadPictureDialog.FileName);
    });
}

void TTessarineForm::ReloadCurrentPictureMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::ReloadCurrentPictureMenuClick", "Failed to load file.",
                 [this] { LoadGameFromPicture(PictureTitle); });
}

void TTessarineForm::HideMenuClick(TObject*)
{
    Application().Minimize();
}

void TTessarineForm::UndoMenuClick(TObject*)
{
    ShowChange(CurrentGame.Undo());
}

void TTessarineForm::RedoMenuClick(TObject*)
{
    ShowChange(CurrentGame.Redo());
}

void TTessarineForm::RandomizeMenuClick(TObject*)
{
    if (!ViewsShown() || !QuerySaveModifiedGame())
        return;
    const TGameChange change = CurrentGame.Randomize(AllowFlipCheckBox->GetChecked());
    if (!change.Any())
        return;
    // The tip first: a shuffle that left every piece home shows the solved tip.
    ShowTip(TipDrag);
    ShowChange(change);
}

void TTessarineForm::LightGridCheckBoxClick(TObject*)
{
    if (ViewsShown())
        DrawGrids();
}

void TTessarineForm::FormCloseQuery(TObject*, bool& CanClose)
{
    // Backing out at the question, or a save that failed, keeps the window and the game.
    CanClose = QuerySaveModifiedGame();
    if (!CanClose)
        return;
    // The window closes whatever the outcome; a failed write has been reported.
    if (OptionsList)
        OptionsList->Save(false);
}
