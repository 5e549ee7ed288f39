// Saved games and the options file: what the two stores read and write, and
// the commands that load and save games.
#include "game/TessarineForm.h"

#include "game/GameFileNames.h"
#include "game/GameMap.h"
#include "units/Dialogs.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FilePath.h"
#include "units/MyControls.h"
#include "units/StoredTextList.h"

namespace {

// Saved games and the options share this section name, since both go through ReadGridSettings and
// WriteGridSettings.
const char GameSection[] = "TessarineGame";
const int MaxPathLength = 259;
const int32_t MaxCount = 2147483647;

// Takes item 0 as the count 5, so 12 selects item 7. This holds only while the list starts at 5
// and goes up by one.
void SelectCount(TComboBox* box, int32_t count)
{
    box->SetItemIndex(count - 5);
}

} // namespace

// What a failed game load puts back: everything reading the file changes.
struct TTessarineForm::TGameState {
    TBoard Board;
    // List positions, not counts, so they go back into the boxes without passing through
    // SelectCount.
    int ColumnsItem;
    int RowsItem;
    bool LightGrid;
    std::string PictureTitle;
};

// The values follow the order of the struct's members. Whatever a game load newly changes needs a
// member there, a value here and a line in RestoreGameState.
TTessarineForm::TGameState TTessarineForm::SaveGameState() const
{
    return TGameState{Board, ColumnsCountComboBox->GetItemIndex(), RowsCountComboBox->GetItemIndex(),
                      LightGridCheckBox->GetChecked(), PictureTitle};
}

// Puts back values and controls without redrawing. That is enough because LoadGameFrom draws the
// board only after its last chance to fail into this method.
void TTessarineForm::RestoreGameState(const TGameState& state)
{
    Board = state.Board;
    ColumnsCountComboBox->SetItemIndex(state.ColumnsItem);
    RowsCountComboBox->SetItemIndex(state.RowsItem);
    LightGridCheckBox->SetChecked(state.LightGrid);
    PictureTitle = state.PictureTitle;
}

void TTessarineForm::ReadGridSettings(TStoredTextList& list)
{
    // The field takes the box's current choice before ReadInt gets it by reference, and the result
    // goes back into the box, so the two agree afterwards. The rows below work the same way.
    Board.ColumnsCount = GetIntFromComboBox(ColumnsCountComboBox);
    list.ReadInt(GameSection, "ColumnsCount", 5, 30, Board.ColumnsCount);
    SelectCount(ColumnsCountComboBox, Board.ColumnsCount);
    Board.RowsCount = GetIntFromComboBox(RowsCountComboBox);
    list.ReadInt(GameSection, "RowsCount", 5, 30, Board.RowsCount);
    SelectCount(RowsCountComboBox, Board.RowsCount);
    // Starts from false, not from the box's present state as the counts do.
    bool lightGrid = false;
    list.ReadBool(GameSection, "LightGrid", lightGrid);
    LightGridCheckBox->SetChecked(lightGrid);
    list.ReadText(GameSection, "PictureTitle", MaxPathLength, PictureTitle, true);
}

// The counts come from Board and not from the boxes, so a caller that wants the current choices
// stored must bring Board up to date first.
void TTessarineForm::WriteGridSettings(TStoredTextList& list)
{
    list.WriteInt(GameSection, "ColumnsCount", Board.ColumnsCount);
    list.WriteInt(GameSection, "RowsCount", Board.RowsCount);
    list.WriteBool(GameSection, "LightGrid", LightGridCheckBox->GetChecked());
    list.WriteText(GameSection, "PictureTitle", PictureTitle);
}

// The order matters: the grid settings select the boxes that give the resulted grid its starting
// values, and the resulted grid in turn tells ReadBoardMap how many cells to read.
void TTessarineForm::ReadGame(TStoredTextList& list)
{
    ReadGridSettings(list);
    Board.ResultedColumns = GetIntFromComboBox(ColumnsCountComboBox);
    // The minimum is 1 here against 5 for the chosen count: the grid a picture was really cut into
    // is stored on its own and may differ from the choice.
    list.ReadInt(GameSection, "ResultedColumns", 1, 30, Board.ResultedColumns);
    Board.ResultedRows = GetIntFromComboBox(RowsCountComboBox);
    list.ReadInt(GameSection, "ResultedRows", 1, 30, Board.ResultedRows);
    // Cleared first, so that the count of the game played before is not what ReadInt starts from.
    Board.MovesCount = 0;
    list.ReadInt(GameSection, "MovesCount", 0, MaxCount, Board.MovesCount);
    Board.WrongMoves = 0;
    list.ReadInt(GameSection, "WrongMoves", 0, MaxCount, Board.WrongMoves);
    // The two functions tie the map reader to the map section of this list, so it needs to know
    // only keys, ranges and values.
    const bool arranged = ReadBoardMap(
        Board, Board.ResultedColumns, Board.ResultedRows,
        [&list](const std::string& key, int32_t minimum, int32_t maximum, int32_t& value) {
            list.ReadInt(MapSection, key, minimum, maximum, value);
        },
        [&list](const std::string& key, bool& value) { list.ReadBool(MapSection, key, value); });
    // Reading goes on with the solved board.
    if (!arranged)
        ShowValueError("TTessarineForm::ReadGame", "Invalid map.", list.FileName);
}

void TTessarineForm::WriteGame(TStoredTextList& list)
{
    WriteGridSettings(list);
    list.WriteInt(GameSection, "ResultedColumns", Board.ResultedColumns);
    list.WriteInt(GameSection, "ResultedRows", Board.ResultedRows);
    list.WriteInt(GameSection, "MovesCount", Board.MovesCount);
    list.WriteInt(GameSection, "WrongMoves", Board.WrongMoves);
    // Writing the map sets only the keys of the present grid. Without the erasure, cells of a
    // larger board saved earlier in the same list would stay behind.
    list.EraseSection(MapSection);
    WriteBoardMap(
        Board, Board.ResultedColumns, Board.ResultedRows,
        [&list](const std::string& key, int32_t value) { list.WriteInt(MapSection, key, value); },
        [&list](const std::string& key, bool value) { list.WriteBool(MapSection, key, value); });
}

void TTessarineForm::ReadOptions(TStoredTextList& list)
{
    ReadGridSettings(list);
    // The flip choice belongs to the options alone: ReadGame does not touch its box.
    bool allowFlip = false;
    list.ReadBool(GameSection, "AllowFlip", allowFlip);
    AllowFlipCheckBox->SetChecked(allowFlip);
    list.ReadText(GameSection, "LastGameTitle", MaxPathLength, LastGameTitle, false);
    LoadGameDialog.FileName = LastGameTitle;
    SaveGameDialog.FileName = LastGameTitle;
}

void TTessarineForm::WriteOptions(TStoredTextList& list)
{
    // Has to come before WriteGridSettings, which takes the counts from Board.
    ReadChosenGridSize();
    WriteGridSettings(list);
    list.WriteBool(GameSection, "AllowFlip", AllowFlipCheckBox->GetChecked());
    list.WriteText(GameSection, "LastGameTitle", LastGameTitle);
}

void TTessarineForm::LoadGameFrom(const std::string& fileName)
{
    // A file with another extension is passed over silently, while a missing one raises an error.
    if (!IsGameFileExtension(ExtractFileExt(fileName)))
        return;
    if (!FileOrFolderExists(fileName))
        RaiseError("TTessarineForm::LoadGameFrom", "There is no such file", fileName);
    // Asked before the file replaces the game that would be saved.
    QuerySaveModifiedGame();

    // A game loads with its picture or not at all.
    const TGameState previous = SaveGameState();
    // Reading may have changed part of the state before it failed, so a false result puts
    // everything back as an exception does.
    if (!GameList->LoadFrom(fileName)) {
        RestoreGameState(previous);
        return;
    }
    try {
        // PictureTitle now holds the name read from the game file, and it is checked before any
        // decoding starts.
        if (!MatchesPatterns(PictureTitle, PictureExtensions))
            RaiseError("TTessarineForm::LoadGameFrom", "The game's picture is no picture file.", PictureTitle);
        // With false, LoadPicture keeps the board just read instead of starting a new game, and
        // does not ask about saving a second time.
        LoadPicture(PictureTitle, false);
    } catch (...) {
        RestoreGameState(previous);
        throw;
    }
    // Pieces first, then grids, since a piece covers the frame of its cell.
    DrawPieces();
    DrawGrids();
    ShowTip(TipDrag);
    ShowProgress();
    ShowWrongMoves();
    // The board now equals its file, so the next load or save question has nothing to ask about.
    Board.GameModified = false;
    LastGameTitle = fileName;
    // Comes after LoadPicture, which clears the shown title.
    ShowGameTitle(fileName);
    SaveGameDialog.FileName = fileName;
}

void TTessarineForm::SaveGameTo(const std::string& fileName)
{
    // Only a save that succeeded clears the modified mark. After a false result the game still
    // counts as modified and the question will come again.
    if (GameList->SaveAs(fileName, true)) {
        LastGameTitle = fileName;
        Board.GameModified = false;
    }
}

// Asks only about a modified game. The answer is not handed back: after a refusal, or a cancelled
// save dialog, the caller goes on with what it was doing.
void TTessarineForm::QuerySaveModifiedGame()
{
    if (Board.GameModified && Query("The game has been modified. Save it?"))
        SaveGameMenuClick(this);
}

void TTessarineForm::LoadLastGameMenuClick(TObject*)
{
    HandleErrors("TTessarineForm::LoadLastGameMenuClick", "Failed to load last game.", [this] {
        LoadGameFrom(LastGameTitle);
        // Reached only when LoadGameFrom raised no error, so a failed load leaves the dialog's
        // name alone.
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
    HandleErrors("TTessarineForm::SaveGameMenuClick", "Failed to save game.", [this] {
        // Without a picture there is no board to save, and a file without one
        // could not be loaded back.
        if (PictureTitle.empty() || !ViewsShown())
            return;
        if (SaveGameDialog.Execute(Handle()))
            SaveGameTo(SaveGameDialog.FileName);
    });
}
