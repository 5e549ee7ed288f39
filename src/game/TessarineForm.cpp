#include "game/TessarineForm.h"

#include "game/GameFileNames.h"
#include "game/WindowArrangement.h"
#include "gui/Application.h"
#include "units/AboutForm.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FilePath.h"
#include "units/HelpDocument.h"
#include "units/MyControls.h"
#include "units/MyGDIPlus.h"
#include "units/Program.h"
#include "units/StoredTextList.h"

#include <windows.h>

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

// The design's places of the controls the arrangement moves.
const TViewDesign ViewDesign{320, 5, 185, 0, 20};

std::string InitialGameFileName()
{
    return GetGamesPath() + "*.tsg";
}

} // namespace

TTessarineForm::TTessarineForm(TRandomSource random) : CurrentGame(std::move(random))
{
    TessarineForm = this;
    SetCaption("Tessarine game");
    SetBorderStyle(TFormBorderStyle::Single);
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
}

TTessarineForm::~TTessarineForm()
{
    if (TessarineForm == this)
        TessarineForm = nullptr;
}

void TTessarineForm::CreateControls()
{
    MainPanel = Add<TPanel>(5, 5, 320, 175);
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
    AllowFlipCheckBox = MainPanel->Add<TCheckBox>(130, 30, 120, 17, "Allow &flipping pieces");
    AllowFlipCheckBox->OnClick = [this](TObject* sender) { LightGridCheckBoxClick(sender); };
    LightGridCheckBox = MainPanel->Add<TCheckBox>(130, 55, 70, 17, "Light &grid");
    LightGridCheckBox->OnClick = [this](TObject* sender) { LightGridCheckBoxClick(sender); };
    PositionLabel = MainPanel->Add<TLabel>(10, 90);
    MovesCountLabel = MainPanel->Add<TLabel>(10, 110);
    WrongMovesLabel = MainPanel->Add<TLabel>(10, 130);
    RemainingCountLabel = MainPanel->Add<TLabel>(10, 150);

    OriginalPictureGroupBox = Add<TGroupBox>(5, 185, 320, 330, "Original picture");
    OriginalPictureImage = OriginalPictureGroupBox->Add<TImage>(5, 20, 310, 305);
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
}

void TTessarineForm::BindOriginalImage(TImage* image)
{
    BindView(image, &TTessarineForm::OriginalPictureImageMouseMove, &TTessarineForm::OriginalPictureImageMouseDown,
             &TTessarineForm::OriginalPictureImageDragOver, &TTessarineForm::OriginalPictureImageDragDrop);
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
        ::CreateDirectoryA(GetGamesPath().c_str(), nullptr);
        OptionsList = std::make_unique<TStoredTextList>(AddPathDelimiter(GetProgramPath()) + "Tessarine.ini");
        OptionsList->OnRead = [this](TStoredTextList& list) { ReadOptions(list); };
        OptionsList->OnWrite = [this](TStoredTextList& list) { WriteOptions(list); };
        OptionsList->Load();
        ArrangeWindow();
    });
}

void TTessarineForm::ArrangeWindow()
{
    RECT workArea{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0))
        workArea = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ArrangeWindowIn(workArea);
}

void TTessarineForm::ArrangeWindowIn(const RECT& workArea)
{
    const TWindowPlacement placement = ArrangedWindowPlacement(workArea.left, workArea.top,
                                                               workArea.right - workArea.left,
                                                               workArea.bottom - workArea.top);
    SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
    const TViewArrangement views = ArrangedViews(GetClientWidth(), GetClientHeight(), ViewDesign);
    OriginalPictureGroupBox->SetBounds(OriginalPictureGroupBox->GetLeft(), OriginalPictureGroupBox->GetTop(),
                                       views.OriginalGroupWidth, views.OriginalGroupHeight);
    OriginalPictureImage->SetBounds(OriginalPictureImage->GetLeft(), OriginalPictureImage->GetTop(),
                                    views.OriginalImageWidth, views.OriginalImageHeight);
    PuzzlePictureGroupBox->SetBounds(views.PuzzleGroupLeft, PuzzlePictureGroupBox->GetTop(), views.PuzzleGroupWidth,
                                     views.PuzzleGroupHeight);
    PuzzlePictureImage->SetBounds(PuzzlePictureImage->GetLeft(), PuzzlePictureImage->GetTop(),
                                  views.PuzzleImageWidth, views.PuzzleImageHeight);
    ComputePieceSize();
}

void TTessarineForm::ComputePieceSize()
{
    const TPieceSize size = PieceSizeFor(ViewArea(PuzzlePictureGroupBox->GetClientWidth(),
                                                  PuzzlePictureGroupBox->GetClientHeight(), PuzzlePictureImage->GetTop()),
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
        for (int32_t i = 0; i < change.RedrawnCount; ++i)
            DrawCellPiece(change.RedrawnCells[i]);
        for (int32_t i = 0; i < change.RedrawnCount; ++i)
            DrawCellFrames(change.RedrawnCells[i].Column, change.RedrawnCells[i].Row, false);
        if (change.Unmarked)
            DrawCellFrames(change.Unmarked->Column, change.Unmarked->Row, false);
        if (change.Marked)
            DrawCellFrames(change.Marked->Column, change.Marked->Row, true);
    }
    if (change.ProgressChanged)
        ShowProgress();
    if (change.WrongMovesChanged)
        ShowWrongMoves();
}

void TTessarineForm::ClearProgress()
{
    MovesCountLabel->SetCaption("");
    RemainingCountLabel->SetCaption("");
    WrongMovesLabel->SetCaption("");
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

void TTessarineForm::RandomizeMenuClick(TObject*)
{
    if (!ViewsShown())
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
    QuerySaveModifiedGame();
    // The window closes whatever the outcome; a failed write has been reported.
    if (OptionsList)
        OptionsList->Save(false);
    CanClose = true;
}
