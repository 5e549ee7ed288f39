// Saved games and the options file: the stores the table reads and writes,
// and the commands that load and save games.
#include "game/window/TessarineForm.h"

#include "game/window/GameFileNames.h"
#include "system/Dialogs.h"
#include "system/DiskFile.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "pictures/MyGDIPlus.h"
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

std::unique_ptr<TStoredTextList> TTessarineForm::GameStore(const std::string& fileName)
{
    auto store = std::make_unique<TStoredTextList>(fileName);
    store->MaxFileSize = LargestGameFile;
    store->OnWrite = [this](TStoredTextList& list) { WriteGame(list); };
    return store;
}

std::optional<TLoadedGame> TTessarineForm::ReadGame(TStoredTextList& list)
{
    return GameTable.ReadGame(list.Ini(), ChosenGridSize(), &RaiseRefusedValue);
}

void TTessarineForm::WriteGame(TStoredTextList& list)
{
    GameTable.WriteGame(list.Ini());
}

void TTessarineForm::ReadOptions(TStoredTextList& list)
{
    ShowChange(GameTable.ReadOptions(list.Ini(), ChosenGridSize(), &ShowRefusedValue));
    LoadGameDialog.FileName = GameTable.LastGameTitle();
    SaveGameDialog.FileName = GameTable.LastGameTitle();
}

void TTessarineForm::WriteOptions(TStoredTextList& list)
{
    const RECT bounds = NormalBounds();
    std::optional<TWindowPlacement> window;
    if (bounds.right > bounds.left && bounds.bottom > bounds.top)
        window = TWindowPlacement{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
    GameTable.WriteOptions(list.Ini(), ChosenGridSize(), window, Maximized());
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

    // A game loads with its picture or not at all: the file is read aside,
    // and the table and the store take it only once its picture is cut.
    std::unique_ptr<TStoredTextList> file = GameStore(fileName);
    std::optional<TLoadedGame> loaded;
    file->OnRead = [this, &loaded](TStoredTextList& list) { loaded = ReadGame(list); };
    if (!file->Load() || !loaded)
        return;
    const std::string& picture = loaded->Settings.PictureTitle;
    if (!MatchesPatterns(picture, PictureExtensions))
        RaiseError("TTessarineForm::LoadGameFrom", "The game's picture is no picture file.", picture);
    RequireDiskFile("TTessarineForm::LoadPicture", picture);
    WithinPictureMemory("TTessarineForm::LoadPicture", picture, [this, &picture, &loaded, &fileName] {
        const TPixels pixels = ReadPicture(picture);
        const TBoardCut cut =
            GameTable.CutLoadedGame(*loaded, FittingWidth(pixels), FittingHeight(pixels), Views->Areas());
        Views->Put(TBoardViews::Resample(pixels, cut));
        ShowChange(GameTable.LoadGame(std::move(*loaded), cut, fileName));
    });
    file->OnRead = nullptr;
    GameList = std::move(file);
    SaveGameDialog.FileName = fileName;
}

bool TTessarineForm::SaveGameTo(const std::string& fileName)
{
    if (!GameList->SaveAs(fileName, true))
        return false;
    ShowChange(GameTable.GameSaved(fileName));
    return true;
}

bool TTessarineForm::QuerySaveModifiedGame()
{
    const std::optional<std::string> question = GameTable.SaveQuestionText();
    if (!question)
        return true;
    switch (QueryYesNoCancel(*question)) {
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
        LoadGameFrom(GameTable.LastGameTitle());
        LoadGameDialog.FileName = GameTable.LastGameTitle();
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
        if (!GameTable.CanSave())
            return;
        if (SaveGameDialog.Execute(Handle()))
            saved = SaveGameTo(SaveGameDialog.FileName);
    });
    return saved;
}
