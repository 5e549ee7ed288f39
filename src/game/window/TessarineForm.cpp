#include "game/window/TessarineForm.h"

#include "game/window/GameFileNames.h"
#include "game/window/ResultsForm.h"
#include "game/window/StatisticsForm.h"
#include "game/window/RunningGame.h"
#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/FileDrop.h"
#include "gui/Input.h"
#include "gui/ScopeGuard.h"
#include "pictures/MyGDIPlus.h"
#include "system/AboutForm.h"
#include "system/DataFolder.h"
#include "system/Dialogs.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "system/HelpDocument.h"
#include "system/MyControls.h"
#include "system/Program.h"
#include "system/StoredTextList.h"
#include "text/WideText.h"

#include <windows.h>
#include <windowsx.h>

#include <string>
#include <utility>
#include <vector>

TTessarineForm* TessarineForm = nullptr;

namespace {

const char GameFilter[] = "Tessarine game (*.tsg)|*.tsg";

// The timer that shows the playing time as it runs, and the one of a celebration.
const UINT_PTR ClockTimer = 1;
const UINT_PTR CelebrationTimer = 2;

// Posted to the window itself: open the file waiting in FileToOpen.
const UINT OpenFileMessage = WM_APP + 1;

// The design's places of the controls the arrangement moves, and its client area.
const TViewDesign ViewDesign{320, 5, 215, 0, 20};
const int DesignClientWidth = 760;
const int DesignClientHeight = 520;

RECT BoundsOf(const TWindowPlacement& placement)
{
    return RECT{placement.Left, placement.Top, placement.Left + placement.Width, placement.Top + placement.Height};
}

TWindowPlacement PlacementOf(const RECT& bounds)
{
    return TWindowPlacement{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<TMonitorArea>*>(monitors)->push_back(TMonitorArea{
            PlacementOf(info.rcMonitor), PlacementOf(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

// The monitors of the desktop; the primary one's work area alone when the system lists none.
std::vector<TMonitorArea> SystemMonitors()
{
    std::vector<TMonitorArea> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        RECT work{};
        if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
            work = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        monitors.push_back(TMonitorArea{PlacementOf(work), PlacementOf(work), true});
    }
    return monitors;
}

std::string InitialGameFileName()
{
    return GetGamesPath() + "*.tsg";
}

// What a first start knows: the dialogs begin in the player's pictures and the games folder.
TOptions FirstOptions()
{
    TOptions options;
    options.Game.PictureTitle = GetMyPicturesPath() + "*";
    options.LastGameTitle = InitialGameFileName();
    return options;
}

} // namespace

TTessarineForm::TTessarineForm(TRandomSource random, TTimeSource time)
    : TForm(LaterWindow), GameTable(FirstOptions(), std::move(random), std::move(time))
{
    // The window itself is made where the options put it (ArrangeWindow).
    TessarineForm = this;
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };

    BindApplicationExceptions();
    Application().SetHintTimings(400, 100000, 200);
    Application().HelpFile = AddPathDelimiter(GetProgramPath()) + "Help.hlp";
    HelpContext = GameHelpTopic;
    CodecService = std::make_unique<TCodecService>();
    PictureExtensions = GetPictureExtensionsAsFilter();
    LoadPictureDialog.Filter = "Picture (" + PictureExtensions + ")|" + PictureExtensions;
    LoadGameDialog.Filter = GameFilter;
    LoadGameDialog.FileName = GameTable.LastGameTitle();
    SaveGameDialog.Filter = GameFilter;
    SaveGameDialog.FileName = LoadGameDialog.FileName;
    // The program folder stands in until a game file is named.
    GameList = GameStore(AddPathDelimiter(GetProgramPath()));

    KeyPreview = true;
    OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
        // Any key goes on with a paused game, and does nothing else.
        if (GameTable.Paused()) {
            ShowChange(GameTable.Resume());
            key = 0;
            return;
        }
        // Tab to the puzzle view brings the keyboard's cursor back.
        if (key == VK_TAB)
            ShowChange(GameTable.SetKeyboardInUse(true));
        // Escape leaves the full screen, unless it puts back a piece the keyboard carries.
        if (key == VK_ESCAPE && IsNoKey(shift) && FullScreen() && !GameTable.KeyboardHolds()) {
            SetFullScreen(false);
            key = 0;
        }
    };
    OnResize = [this](TObject*) {
        ArrangeViews();
        // While the frame is dragged the pictures wait; they are cut once it is let go.
        if (!Sizing() && GameTable.HasBoard())
            RecutPicture();
    };
    OnActivate = [this](TObject*) { UpdatePlayerAway(); };
    // While the window lets go, it may still count as the active one.
    OnDeactivate = [this](TObject*) { ShowChange(GameTable.SetPlayerAway(true)); };
    Application().OnHintHidden = [this](TObject*) { ShowChange(GameTable.ShowHintHome(std::nullopt)); };
    Application().WindowHook = [this](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != WM_COPYDATA)
            return false;
        result = ReceiveHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return true;
    };
}

void TTessarineForm::MakeWindow(const RECT& workArea)
{
    // Made once, with its menu, where and as large as it is to be, at the
    // scale of that place: the design's scale is the one at which it fits.
    const TWindowSize designSmallest{MinWindowWidth, MinWindowHeight};
    const int dpi = DpiOfPlace(BoundsOf(PlacementIn(workArea, designSmallest)));
    const int controlsDpi = FittingDpi(TFormBorderStyle::Sizeable, true, DesignClientWidth, DesignClientHeight, dpi,
                                       workArea);
    const TWindowSize smallest =
        SmallestWindow(ScaledToDpi(MinWindowWidth, controlsDpi), ScaledToDpi(MinWindowHeight, controlsDpi),
                       workArea.right - workArea.left, workArea.bottom - workArea.top);
    TFormShape shape;
    shape.Caption = GameTable.Caption();
    shape.BorderStyle = TFormBorderStyle::Sizeable;
    shape.Menu = CreateMenu();
    shape.Bounds = BoundsOf(PlacementIn(workArea, smallest));
    shape.MinimumSize = SIZE{smallest.Width, smallest.Height};
    shape.Maximized = GameTable.Options().Maximized;
    shape.ControlsDpi = controlsDpi;
    CreateFormWindow(std::move(shape));
    // Pictures and games can be dropped on the window.
    FileDrop = std::make_unique<TFileDropTarget>(Handle(), [this](const std::wstring& fileName) {
        ::SetForegroundWindow(Handle());
        OpenFileSoon(CheckGivenFileName(Utf16FromWide(fileName)));
    });
    CreateControls();
    ShowTexts(TextAll);
    ArrangeViews();
    ::SetTimer(Handle(), ClockTimer, 1000, nullptr);
    UpdatePlayerAway();
}

TTessarineForm::~TTessarineForm()
{
    ::KillTimer(Handle(), ClockTimer);
    ::KillTimer(Handle(), CelebrationTimer);
    // The newest game window owns the hint's report.
    if (TessarineForm == this) {
        Application().OnHintHidden = nullptr;
        Application().WindowHook = nullptr;
        UnmarkRunningGameWindow(Application().Handle());
        TessarineForm = nullptr;
    }
}

void TTessarineForm::UpdatePlayerAway()
{
    const bool present = ::IsWindowVisible(Handle()) && !::IsIconic(Handle()) && ::GetActiveWindow() == Handle() &&
                         !Application().Minimized();
    ShowChange(GameTable.SetPlayerAway(!present));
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
    // Off the longer label by the room Windows' layout keeps between a label and its control.
    ColumnsCountComboBox = MainPanel->Add<TComboBox>(60, 30, 50, 21);
    ColumnsCountComboBox->SetItems(counts);
    ColumnsCountComboBox->SetDropDownCount(20);
    RowsCountLabel = MainPanel->Add<TLabel>(10, 60);
    RowsCountLabel->SetCaption("Rows");
    RowsCountComboBox = MainPanel->Add<TComboBox>(60, 55, 50, 21);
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

    Views = std::make_unique<TBoardViews>(*this, GameTable, [this](const TTableChange& change) { ShowChange(change); });
    SetActiveControl(ColumnsCountComboBox);
}

std::unique_ptr<TMainMenu> TTessarineForm::CreateMenu()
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
    PauseMenu = WorkMenu->Add("Pause", VK_PAUSE, [this](TObject*) {
        ShowChange(GameTable.Paused() ? GameTable.Resume() : GameTable.Pause());
    });
    StatisticsMenu = WorkMenu->Add("Statistics", 0, [this](TObject*) {
        TStatisticsForm statistics(GameTable);
        statistics.ShowModal();
        ShowChange(statistics.Changed);
    });
    WorkMenu->Add("-");
    // The kind of the next new game.
    auto rule = [this](TTableChange (TPuzzleTable::*set)(bool), bool TOptions::*option) {
        return [this, set, option](TObject*) {
            ShowChange((GameTable.*set)(!(GameTable.Options().*option)));
            ShowTexts(TextChoices);
        };
    };
    TurnBackMenu = WorkMenu->Add("Pieces must be turned back", 0, rule(&TPuzzleTable::SetTurnBack, &TOptions::TurnBack));
    TurningMenu = WorkMenu->Add("Allow turning pieces", 0, rule(&TPuzzleTable::SetAllowTurning, &TOptions::AllowTurning));
    WithoutGuideMenu =
        WorkMenu->Add("Play without the guide", 0, rule(&TPuzzleTable::SetWithoutGuide, &TOptions::WithoutGuide));
    RandomizeMenu = menu->Add("&Randomize", 0, command(&TTessarineForm::RandomizeMenuClick));
    DownloadPicturesMenu = menu->Add("Down&load pictures");
    GameWallpapersMenu =
        DownloadPicturesMenu->Add("Game wallpapers", 0, command(&TTessarineForm::GameWallpapersMenuClick));
    HelpMenu = menu->Add("&Help", 0, command(&TTessarineForm::HelpMenuClick));
    AboutMenu = menu->Add("&About", 0, command(&TTessarineForm::AboutMenuClick));
    AboutMenu->Hint = "Display information about the program";
    return menu;
}

void TTessarineForm::BeforeRun()
{
    // Marked before the options are read: a second start that comes while
    // they are, or while a message about them is up, hands its file to the
    // application's window, and the file waits for this one.
    MarkRunningGameWindow(Application().Handle());
    const std::wstring given = GetProgramFileParameter(1);
    if (!given.empty())
        FileToOpen = CheckGivenFileName(Utf16FromWide(given));
    SetUpAboutForm([](TAboutForm& about) { about.HelpContext = LicenceHelpTopic; });
    HandleErrors("TTessarineForm::BeforeRun", "Failed to prepare main window.", [this] {
        FillAboutWindow();
        // The folder usually exists already; that is no failure.
        ::SetLastError(0);
        ::CreateDirectoryW(WideFromUtf8(GetGamesPath()).c_str(), nullptr);
        OptionsList = std::make_unique<TStoredTextList>(GetDataPath() + "Tessarine.ini");
        OptionsList->MaxFileSize = LargestOptionsFile;
        OptionsList->OnRead = [this](TStoredTextList& list) { ReadOptions(list); };
        OptionsList->OnWrite = [this](TStoredTextList& list) { WriteOptions(list); };
        // A file refused is written afresh at the end with this run's choices.
        if (!OptionsList->Load())
            OptionsList->StartEmpty();
        ArrangeWindow();
    });
    if (!WindowCreated())
        return;
    MarkRunningGameWindow(Handle());
    if (FileToOpen)
        ::PostMessageW(Handle(), OpenFileMessage, 0, 0);
}

void TTessarineForm::OpenFileSoon(TGivenFileName file)
{
    FileToOpen = std::move(file);
    if (WindowCreated())
        ::PostMessageW(Handle(), OpenFileMessage, 0, 0);
}

void TTessarineForm::OpenWaitingFile()
{
    // A question, a dialog or a modal window disables this window while it is
    // up; a file opening already may be asking one.
    if (!FileToOpen || OpeningFile || !::IsWindowEnabled(Handle()))
        return;
    const TGivenFileName file = std::move(*FileToOpen);
    FileToOpen.reset();
    OpeningFile = true;
    {
        const ScopeGuard opened([this] { OpeningFile = false; });
        OpenGivenFile(file);
    }
    if (FileToOpen)
        ::PostMessageW(Handle(), OpenFileMessage, 0, 0);
}

void TTessarineForm::OpenGivenFile(const TGivenFileName& file)
{
    if (file.Fault == TFileNameFault::None) {
        OpenFile(file.Name);
        return;
    }
    HandleErrors("TTessarineForm::OpenFile", "Failed to open file.", [&file] {
        RaiseError("TTessarineForm::OpenFile", FileNameFaultText(file.Fault), file.Name,
                   file.Fault == TFileNameFault::TooLong ? std::to_string(file.Length) + " characters" : std::string());
    });
}

LRESULT TTessarineForm::ReceiveHandOver(const COPYDATASTRUCT& data)
{
    std::optional<TGivenFileName> file = HandedOverFile(data);
    if (!file)
        return FALSE;
    // A second start: this game comes to the front, with its file if it brought one.
    if (Application().Minimized())
        Application().Restore();
    if (WindowCreated()) {
        if (::IsIconic(Handle()))
            ::ShowWindow(Handle(), SW_RESTORE);
        ::SetForegroundWindow(Handle());
    }
    if (!file->Name.empty() || file->Fault != TFileNameFault::None)
        OpenFileSoon(std::move(*file));
    return TRUE;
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
    case WM_DROPFILES:
        // Only the system's drag and drop brings files (FileDrop): the handle
        // of this message is another program's choosing, and not ours to free.
        return 0;
    case WM_COPYDATA:
        return ReceiveHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_ENABLE:
        // A question, a dialog or a modal window closed: a file that came meanwhile opens now.
        if (wParam && FileToOpen)
            ::PostMessageW(Handle(), OpenFileMessage, 0, 0);
        break;
    case WM_TIMER: {
        if (wParam == CelebrationTimer) {
            if (!Views->Step())
                ::KillTimer(Handle(), CelebrationTimer);
            return 0;
        }
        if (wParam != ClockTimer)
            break;
        UpdatePlayerAway();
        // The session's last input: a player at another program is away already.
        LASTINPUTINFO input{sizeof input, 0};
        const DWORD sinceInput = ::GetLastInputInfo(&input) ? ::GetTickCount() - input.dwTime : 0;
        ShowChange(GameTable.Tick(sinceInput));
        return 0;
    }
    case WM_PARENTNOTIFY: {
        // Any click in the window goes on with a paused game; the views take
        // their own clicks, which then do nothing else.
        const WORD event = LOWORD(wParam);
        if (GameTable.Paused() && (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN)) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(Handle(), &at);
            if (!Views || !Views->IsView(::WindowFromPoint(at)))
                ShowChange(GameTable.Resume());
        }
        break;
    }
    case WM_SIZE:
    case WM_SHOWWINDOW: {
        // Minimised, restored, hidden: the clock knows at once, not at its next tick.
        const LRESULT result = TForm::WndProc(message, wParam, lParam);
        UpdatePlayerAway();
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ShowChange(GameTable.Resume());
        break;
    case OpenFileMessage:
        OpenWaitingFile();
        return 0;
    default:
        break;
    }
    return TForm::WndProc(message, wParam, lParam);
}

void TTessarineForm::ArrangeWindow()
{
    // On the monitor where the player left it, which need not be the primary one.
    const TMonitorArea& monitor = MonitorForWindow(SystemMonitors(), GameTable.Options().Window);
    ArrangeWindowIn(BoundsOf(monitor.WorkArea));
}

TWindowPlacement TTessarineForm::PlacementIn(const RECT& workArea, TWindowSize smallest) const
{
    // Where the player left it, or at first where the arrangement puts it.
    const int32_t workWidth = workArea.right - workArea.left;
    const int32_t workHeight = workArea.bottom - workArea.top;
    const std::optional<TWindowPlacement>& kept = GameTable.Options().Window;
    return kept ? PlacedOnWorkArea(*kept, workArea.left, workArea.top, workWidth, workHeight, smallest)
                : ArrangedWindowPlacement(workArea.left, workArea.top, workWidth, workHeight, smallest);
}

void TTessarineForm::ArrangeWindowIn(const RECT& workArea)
{
    if (!WindowCreated()) {
        MakeWindow(workArea);
        return;
    }
    const TWindowSize smallest = SmallestWindow(Scaled(MinWindowWidth), Scaled(MinWindowHeight),
                                                workArea.right - workArea.left, workArea.bottom - workArea.top);
    SetMinimumSize(smallest.Width, smallest.Height);
    const TWindowPlacement placement = PlacementIn(workArea, smallest);
    SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
    ShowMaximized = GameTable.Options().Maximized;
    ArrangeViews();
}

void TTessarineForm::ArrangeViews()
{
    if (!Views)
        return;
    const TViewDesign design{Scaled(ViewDesign.PanelWidth), Scaled(ViewDesign.OriginalGroupLeft),
                             Scaled(ViewDesign.OriginalGroupTop), Scaled(ViewDesign.PuzzleGroupTop),
                             Views->PuzzlePictureImage->GetTop(), Scaled(ViewDesign.Gap)};
    Views->Arrange(ArrangedViews(GetClientWidth(), GetClientHeight(), design));
}

void TTessarineForm::FullScreenMenuClick(TObject*)
{
    SetFullScreen(!FullScreen());
}

void TTessarineForm::ShowChange(const TTableChange& change)
{
    // Before the window is made there is nothing to show it in; it shows all as it is made.
    if (!Views)
        return;
    Views->Repaint(change);
    ShowTexts(change.Texts);
    if (change.CutAgain)
        RecutPicture();
    if (change.Ending)
        ShowResults();
}

void TTessarineForm::ShowResults()
{
    if (Views->Celebrate())
        ::SetTimer(Handle(), CelebrationTimer, 40, nullptr);
    TResultsForm results(GameTable.Results());
    const TResultsForm::TNext next = results.Choose();
    ::KillTimer(Handle(), CelebrationTimer);
    Views->EndCelebration();
    switch (next) {
    case TResultsForm::NewGame:
        // The same picture shuffled again.
        ReloadCurrentPictureMenuClick(nullptr);
        RandomizeMenuClick(nullptr);
        break;
    case TResultsForm::AnotherPicture:
        LoadPictureMenuClick(nullptr);
        break;
    case TResultsForm::Close:
        break;
    }
}

void TTessarineForm::ShowTexts(uint16_t texts)
{
    if (texts & TextTip)
        TipsLabel->SetCaption(GameTable.TipText());
    if (texts & TextCounts) {
        MovesCountLabel->SetCaption(GameTable.MovesText());
        RemainingCountLabel->SetCaption(GameTable.RemainingText());
        WrongMovesLabel->SetCaption(GameTable.WrongMovesText());
    }
    if (texts & TextTime)
        TimeLabel->SetCaption(GameTable.TimeText());
    if (texts & TextBest)
        BestLabel->SetCaption(GameTable.BestText());
    if (texts & TextCutNote)
        CutNoteLabel->SetCaption(GameTable.CutNote());
    if (texts & TextPosition)
        PositionLabel->SetCaption(GameTable.PositionText());
    if (texts & TextHistory) {
        UndoMenu->SetEnabled(GameTable.Game().CanUndo());
        RedoMenu->SetEnabled(GameTable.Game().CanRedo());
    }
    if (texts & TextCaption)
        SetCaption(GameTable.Caption());
    if (texts & TextChoices) {
        ColumnsCountComboBox->SetItemIndex(GameTable.Game().ColumnsCount() - MinGridCount);
        RowsCountComboBox->SetItemIndex(GameTable.Game().RowsCount() - MinGridCount);
        AllowFlipCheckBox->SetChecked(GameTable.Options().AllowFlip);
        LightGridCheckBox->SetChecked(GameTable.Options().Game.LightGrid);
        KeepProportionsCheckBox->SetChecked(GameTable.Options().KeepProportions);
        TurnBackMenu->SetChecked(GameTable.Options().TurnBack);
        TurningMenu->SetChecked(GameTable.Options().AllowTurning);
        WithoutGuideMenu->SetChecked(GameTable.Options().WithoutGuide);
    }
}

TGridSize TTessarineForm::ChosenGridSize() const
{
    // Until the boxes are made they would show the game's.
    if (!ColumnsCountComboBox)
        return TGridSize{GameTable.Game().ColumnsCount(), GameTable.Game().RowsCount()};
    return TGridSize{GetIntFromComboBox(ColumnsCountComboBox, MinGridCount, MaxGridCount, DefaultGridCount),
                     GetIntFromComboBox(RowsCountComboBox, MinGridCount, MaxGridCount, DefaultGridCount)};
}

void TTessarineForm::LoadPictureMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::LoadPictureMenuClick", "Failed to load file.", [this] {
        LoadPictureDialog.FileName = GameTable.PictureTitle();
        if (LoadPictureDialog.Execute(Handle()))
            LoadGameFromPicture(LoadPictureDialog.FileName);
    });
}

void TTessarineForm::ReloadCurrentPictureMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::ReloadCurrentPictureMenuClick", "Failed to load file.",
                 [this] { LoadGameFromPicture(GameTable.PictureTitle()); });
}

void TTessarineForm::HideMenuClick(TObject*)
{
    Application().Minimize();
}

void TTessarineForm::UndoMenuClick(TObject*)
{
    ShowChange(GameTable.Undo());
}

void TTessarineForm::RedoMenuClick(TObject*)
{
    ShowChange(GameTable.Redo());
}

void TTessarineForm::RandomizeMenuClick(TObject*)
{
    if (!GameTable.HasBoard() || !QuerySaveModifiedGame())
        return;
    ShowChange(GameTable.Randomize());
}

void TTessarineForm::LightGridCheckBoxClick(TObject*)
{
    // Both boxes come here; the flipping box only takes effect at the next shuffle.
    ShowChange(GameTable.SetAllowFlip(AllowFlipCheckBox->GetChecked()));
    ShowChange(GameTable.SetLightGrid(LightGridCheckBox->GetChecked()));
}

void TTessarineForm::KeepProportionsCheckBoxClick(TObject*)
{
    ShowChange(GameTable.SetKeepProportions(KeepProportionsCheckBox->GetChecked()));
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
