// Saved games and the options file: what the two stores read and write, and
// the commands that load and save games.
#include "game/window/TessarineForm.h"

#include "game/window/GameFileNames.h"
#include "system/Dialogs.h"
#include "system/DiskFile.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "system/MyControls.h"
#include "system/StoredTextList.h"

namespace {

// The options' first bad value is shown, and reading goes on.
void ShowRefusedValue(const TRefusedValue& refused)
{
    ShowValueError(refused.Routine, refused.Description, refused.Parameter1, refused.Parameter2);
}

// A game file's fault fails its load, which reports it.
void RaiseRefusedValue(const TRefusedValue& refused)
{
    RaiseError(refused.Routine, refused.Description, refused.Parameter1, refused.Parameter2);
}

} // namespace

TTessarineForm::TGameState TTessarineForm::SaveGameState() const
{
    return TGameState{CurrentGame, ColumnsCountComboBox->GetItemIndex(), RowsCountComboBox->GetItemIndex(),
                      LightGridCheckBox->GetChecked(), PictureTitle};
}

void TTessarineForm::RestoreGameState(const TGameState& state)
{
    CurrentGame = state.Game;
    ColumnsCountComboBox->SetItemIndex(state.ColumnsItem);
    RowsCountComboBox->SetItemIndex(state.RowsItem);
    LightGridCheckBox->SetChecked(state.LightGrid);
    PictureTitle = state.PictureTitle;
}

void TTessarineForm::ReadGame(TStoredTextList& list)
{
    // The counts shown are the defaults of the counts read.
    ReadChosenGridSize();
    TGameSettings settings = Settings();
    ReadGameFile(list.Ini(), CurrentGame, settings, &RaiseRefusedValue);
    ShowChosenGridSize();
    ShowSettings(settings);
}

void TTessarineForm::WriteGame(TStoredTextList& list)
{
    WriteGameFile(list.Ini(), CurrentGame, Settings());
}

TOptions TTessarineForm::Options() const
{
    TOptions options;
    options.Game = Settings();
    options.AllowFlip = AllowFlipCheckBox->GetChecked();
    options.LastGameTitle = LastGameTitle;
    options.Best = BestResults;
    options.KeepProportions = KeepProportionsCheckBox->GetChecked();
    const RECT bounds = NormalBounds();
    if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
        options.Window =
            TWindowPlacement{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
        options.Maximized = Maximized();
    }
    return options;
}

void TTessarineForm::ReadOptions(TStoredTextList& list)
{
    ReadChosenGridSize();
    // What the window shows stands for what the file does not hold.
    TOptions options = Options();
    options.Best = TBestResults();
    options.Window.reset();
    ReadOptionsFile(list.Ini(), CurrentGame, options, &ShowRefusedValue);
    BestResults = options.Best;
    KeepProportionsCheckBox->SetChecked(options.KeepProportions);
    KeptPlacement = options.Window;
    KeptMaximized = options.Maximized;
    ShowChosenGridSize();
    ShowSettings(options.Game);
    AllowFlipCheckBox->SetChecked(options.AllowFlip);
    LastGameTitle = options.LastGameTitle;
    LoadGameDialog.FileName = LastGameTitle;
    SaveGameDialog.FileName = LastGameTitle;
}

void TTessarineForm::WriteOptions(TStoredTextList& list)
{
    // The file holds what the boxes show, even if no picture was loaded since they changed.
    ReadChosenGridSize();
    WriteOptionsFile(list.Ini(), CurrentGame, Options());
}

// By value: answering the question about the modified game may save it and
// change the last game's title, which a caller may have passed.
void TTessarineForm::LoadGameFrom(std::string fileName)
{
    if (!IsGameFileExtension(ExtractFileExt(fileName)))
        return;
    RequireDiskFile("TTessarineForm::LoadGameFrom", fileName);
    if (!FileOrFolderExists(fileName))
        RaiseError("TTessarineForm::LoadGameFrom", "There is no such file", fileName);
    // Asked before the file replaces the game that would be saved.
    if (!QuerySaveModifiedGame())
        return;

    // A game loads with its picture or not at all.
    const TGameState previous = SaveGameState();
    if (!GameList->LoadFrom(fileName)) {
        RestoreGameState(previous);
        return;
    }
    try {
        if (!MatchesPatterns(PictureTitle, PictureExtensions))
            RaiseError("TTessarineForm::LoadGameFrom", "The game's picture is no picture file.", PictureTitle);
        LoadPicture(PictureTitle, false);
    } catch (...) {
        RestoreGameState(previous);
        throw;
    }
    DrawPieces();
    DrawGrids();
    ShowTip(TipDrag);
    ShowProgress();
    ShowWrongMoves();
    ShowPlayingTime();
    ShowBestResult();
    ShowHistory();
    CutNoteLabel->SetCaption("");
    LastGameTitle = fileName;
    ShowGameTitle(fileName);
    SaveGameDialog.FileName = fileName;
}

bool TTessarineForm::SaveGameTo(const std::string& fileName)
{
    if (!GameList->SaveAs(fileName, true))
        return false;
    LastGameTitle = fileName;
    CurrentGame.MarkSaved();
    return true;
}

bool TTessarineForm::QuerySaveModifiedGame()
{
    if (!CurrentGame.GameModified())
        return true;
    switch (QueryYesNoCancel("The game has been modified. Save it?")) {
    case TQueryAnswer::Yes:
        // A save that did not happen leaves the game to be lost: the command stops.
        return SaveGameByDialog();
    case TQueryAnswer::No:
        return true;
    case TQueryAnswer::Cancel:
        break;
    }
    return false;
}

void TTessarineForm::LoadLastGameMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::LoadLastGameMenuClick", "Failed to load last game.", [this] {
        LoadGameFrom(LastGameTitle);
        LoadGameDialog.FileName = LastGameTitle;
    });
}

void TTessarineForm::LoadGameMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::LoadGameMenuClick", "Failed to load game.", [this] {
        if (LoadGameDialog.Execute(Handle()))
            LoadGameFrom(LoadGameDialog.FileName);
    });
}

void TTessarineForm::SaveGameMenuClick(TObject*)
{
    SaveGameByDialog();
}

bool TTessarineForm::SaveGameByDialog()
{
    bool saved = false;
    HandleErrors("TTessarineForm::SaveGameMenuClick", "Failed to save game.", [this, &saved] {
        // Without a picture there is no board to save, and a file without one
        // could not be loaded back.
        if (PictureTitle.empty() || !ViewsShown())
            return;
        if (SaveGameDialog.Execute(Handle()))
            saved = SaveGameTo(SaveGameDialog.FileName);
    });
    return saved;
}
