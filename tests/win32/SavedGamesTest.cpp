// Games saved to files and loaded back, and the options file, with real files
// and the real game window.
#include "text/AnsiCodePage.h"
#include "game/core/GameFile.h"
#include "gui/Handles.h"
#include "gui/MemIniFile.h"
#include "support/GameWindowFixture.h"
#include "system/File.h"
#include "system/StoredTextList.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SavedGames : public GameWindow {
protected:
    // A 7 x 7 game of the pattern picture with two swaps, a flip and counters.
    void PlayedGame()
    {
        LoadPatternGame();
        // Three pairs exchanged after 11 moves; the move putting one back leaves a game to save.
        Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {6, 6}}, {{3, 3}, {4, 4}}}, 11, 5);
        Ui->DropPiece({4, 4}, {3, 3});
        Ui->Show(Ui->Table().Flip({2, 2}, true));
        SetBox(Ui->LightGridCheckBox(), true);
    }

    // The file written as a game, or an existing one replaced after the question.
    std::string Saved(const std::string& name = "game.tsg")
    {
        const std::string path = Folder.Path() + name;
        Form->SaveGameTo(path);
        return path;
    }

    // A fresh window, as after a new start, with the same puzzle area.
    void NewWindow()
    {
        NewForm();
        SetPuzzleArea(700, 490);
    }

    // A game file of the pattern picture with the given keys beyond its grid settings.
    std::string GameFile(const std::string& name, const std::string& picture, const std::string& more)
    {
        const std::string path = Folder.Path() + name;
        WriteFileBytes(path, "[TessarineGame]\r\nColumnsCount=7\r\nRowsCount=7\r\nLightGrid=FALSE\r\nPictureTitle=" +
                                 picture + "\r\nResultedColumns=7\r\nResultedRows=7\r\n" + more);
        return path;
    }

    std::string PatternPicture() { return Picture("pattern.bmp", 700, 490, &PatternColor); }
};

} // namespace

TEST_F(SavedGames, AGameSavedAndLoadedBackIsTheSameGame)
{
    PlayedGame();
    const TBoard played = Form->Game().Board();
    const int32_t playedPieceWidth = Ui->PieceWidth();
    const int32_t playedPieceHeight = Ui->PieceHeight();
    const std::string path = Saved();
    EXPECT_FALSE(Form->Game().GameModified());
    EXPECT_EQ(Ui->LastGameTitle(), path);

    NewWindow();
    Form->LoadGameFrom(path);
    const TBoard& loaded = Form->Game().Board();
    EXPECT_EQ(loaded.ResultedColumns, 7);
    EXPECT_EQ(loaded.ResultedRows, 7);
    EXPECT_EQ(Ui->PieceWidth(), playedPieceWidth);
    EXPECT_EQ(Ui->PieceHeight(), playedPieceHeight);
    EXPECT_EQ(Form->Game().MovesCount(), 12);
    EXPECT_EQ(Form->Game().WrongMoves(), 5);
    EXPECT_FALSE(Form->Game().GameModified());
    EXPECT_TRUE(Ui->LightGridCheckBox()->GetChecked());
    EXPECT_EQ(Ui->ColumnsCountComboBox()->GetText(), "7");
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            const TPiece& want = played.Pieces[c][r];
            const TPiece& got = loaded.Pieces[c][r];
            EXPECT_EQ(got.HomeColumn, want.HomeColumn) << c << "," << r;
            EXPECT_EQ(got.HomeRow, want.HomeRow) << c << "," << r;
            EXPECT_EQ(got.FlipHorizontal, want.FlipHorizontal) << c << "," << r;
            EXPECT_EQ(got.FlipVertical, want.FlipVertical) << c << "," << r;
            EXPECT_TRUE(CellShowsItsPiece(c, r));
        }
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + path);
    EXPECT_EQ(Ui->LastGameTitle(), path);
    EXPECT_EQ(Ui->SaveGameDialog().FileName, path);
    EXPECT_EQ(Ui->TipsLabel()->GetCaption(), "Drag a piece of the puzzle on another piece, to swap them.");
    EXPECT_EQ(Ui->MovesCountLabel()->GetCaption(), "You have made 12 moves.");
    EXPECT_EQ(Ui->WrongMovesLabel()->GetCaption(), "You have made 5 wrong moves.");
}

TEST_F(SavedGames, TheFileHoldsItsKeysInOrderRowByRowAndTheBooleansAsTrueAndFalse)
{
    PlayedGame();
    const std::string path = Saved();
    const TMemIniFile file(path, AnsiCodePage());
    EXPECT_EQ(file.ReadSections(), (Names{"TessarineGame", "Map"}));
    EXPECT_EQ(file.ReadSection("TessarineGame"),
              (Names{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "ResultedColumns", "ResultedRows",
                     "MovesCount", "WrongMoves", "PlayingTime"}));
    EXPECT_EQ(file.ReadString("TessarineGame", "LightGrid", ""), "TRUE");
    EXPECT_EQ(file.ReadString("TessarineGame", "PictureTitle", ""), Ui->PictureTitle());
    const Names map = file.ReadSection("Map");
    ASSERT_EQ(map.size(), 7u * 7u * 4u);
    EXPECT_EQ(Names(map.begin(), map.begin() + 4), (Names{"C0", "R0", "FH0", "FV0"}));
    // Cell (2, 2) is number 16: it holds the piece of (6, 6), mirrored.
    EXPECT_EQ(file.ReadString("Map", "C16", ""), "6");
    EXPECT_EQ(file.ReadString("Map", "R16", ""), "6");
    EXPECT_EQ(file.ReadString("Map", "FH16", ""), "TRUE");
    EXPECT_EQ(file.ReadString("Map", "FV16", ""), "FALSE");
    EXPECT_EQ(file.ReadString("Map", "C1", ""), "0");
    EXPECT_EQ(FileText(path).substr(0, 32), "[TessarineGame]\r\nColumnsCount=7\r");
}

TEST_F(SavedGames, ASaveOverALargerGameLeavesNoCellsOfIt)
{
    PlayedGame();
    const std::string path = Folder.Path() + "game.tsg";
    WriteFileBytes(path, "[Map]\r\nC100=3\r\nR100=2\r\n[Notes]\r\nkept=yes\r\n");
    Dialogs.ExpectMessageBox("File \"" + path + "\"already exists.\r\nOverwrite it?", "Query",
                             QueryFlags, IDOK);
    Form->SaveGameTo(path);
    const TMemIniFile file(path, AnsiCodePage());
    EXPECT_EQ(file.ReadString("Map", "C100", "none"), "none");
    EXPECT_EQ(file.ReadSection("Map").size(), 7u * 7u * 4u);
    // The save starts from the file's own content: what the game does not write stays.
    EXPECT_EQ(file.ReadString("Notes", "kept", ""), "yes");
}

TEST_F(SavedGames, AnOverwriteRefusedWritesNothingAndTheGameStaysModified)
{
    PlayedGame();
    const std::string path = Folder.Path() + "game.tsg";
    WriteFileBytes(path, "old");
    Dialogs.ExpectMessageBox("File \"" + path + "\"already exists.\r\nOverwrite it?", "Query",
                             QueryFlags, IDCANCEL);
    Form->SaveGameTo(path);
    EXPECT_EQ(FileText(path), "old");
    EXPECT_TRUE(Form->Game().GameModified());
    EXPECT_NE(Ui->LastGameTitle(), path);
}

TEST_F(SavedGames, AReadOnlyFileIsWritten)
{
    PlayedGame();
    const std::string path = Folder.Path() + "game.tsg";
    WriteFileBytes(path, "old");
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Dialogs.ExpectMessageBox("File \"" + path + "\"already exists.\r\nOverwrite it?", "Query",
                             QueryFlags, IDOK);
    Form->SaveGameTo(path);
    EXPECT_EQ(TMemIniFile(path, AnsiCodePage()).ReadString("TessarineGame", "MovesCount", ""), "12");
    EXPECT_FALSE(Form->Game().GameModified());
}

TEST_F(SavedGames, ASaveThatCannotFinishLeavesTheOldFileWhole)
{
    PlayedGame();
    const std::string path = Saved();
    const std::string before = FileText(path);
    Ui->DropPiece({0, 0}, {1, 0});
    ASSERT_TRUE(Form->Game().GameModified());
    {
        // Another program holds the file open without sharing it: it cannot be replaced.
        UniqueFileHandle locked(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(locked.Get(), INVALID_HANDLE_VALUE);
        Dialogs.ExpectMessageBox("File \"" + path + "\"already exists.\r\nOverwrite it?", "Query",
                                 QueryFlags, IDOK);
        Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
        Form->SaveGameTo(path);
        EXPECT_EQ(Err.TrappedAt.Function, "TStoredTextList::Save");
    }
    EXPECT_EQ(FileText(path), before);
    EXPECT_FALSE(FileOrFolderExists(path + ".new"));
    EXPECT_TRUE(Form->Game().GameModified());
}

TEST_F(SavedGames, AGameIsLoadedWithTheGridItWasSavedWithWhateverTheWindowGives)
{
    // Saved from a wide picture with 2 rows, in a window with a smaller puzzle area.
    SetPuzzleArea(700, 490);
    Form->LoadGameFromPicture(Picture("wide.bmp", 700, 200, &PatternColor));
    ASSERT_EQ(Form->Game().ResultedColumns(), 7);
    ASSERT_EQ(Form->Game().ResultedRows(), 2);
    Ui->ArrangePieces({{{0, 0}, {6, 1}}, {{3, 0}, {4, 1}}});
    const TBoard played = Form->Game().Board();
    const std::string path = Saved();

    // A new window whose fit would cut the picture into 10 x 4 pieces.
    NewForm();
    SetPuzzleArea(1000, 490);
    Form->LoadGameFrom(path);
    EXPECT_EQ(Form->Game().ResultedColumns(), 7);
    EXPECT_EQ(Form->Game().ResultedRows(), 2);
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), 7 * Ui->PieceWidth());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(Form->Game().Board().Pieces[c][r].HomeColumn, played.Pieces[c][r].HomeColumn) << c << "," << r;
            EXPECT_TRUE(CellShowsItsPiece(c, r));
        }
    // Solvable as saved: putting the two pairs back solves it.
    ExpectEnding("The puzzle is solved: 2 moves, 0 wrong moves, in 0:00.\r\n"
                 "A new best for 7 x 2: the fewest moves and the shortest time.");
    Ui->DropPiece({0, 0}, {6, 1});
    Ui->DropPiece({3, 0}, {4, 1});
    EXPECT_TRUE(Form->Game().IsSolved());
}

TEST_F(SavedGames, UnsavedChangesAreAskedAboutBeforeTheFileIsRead)
{
    PlayedGame();
    const std::string path = Saved();
    Ui->DropPiece({0, 0}, {1, 0});
    // Saving at the question saves the game played, not the one being loaded.
    const std::string played = Folder.Path() + "played.tsg";
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDYES);
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, played);
    Form->LoadGameFrom(path);
    EXPECT_EQ(TMemIniFile(played, AnsiCodePage()).ReadString("TessarineGame", "MovesCount", ""), "13");
    EXPECT_EQ(Form->Game().MovesCount(), 12);
    EXPECT_FALSE(Form->Game().GameModified());
    EXPECT_EQ(Ui->LastGameTitle(), path);
}

TEST_F(SavedGames, LoadLastGameLoadsTheGameItNamesEvenWhenTheQuestionSavesAnother)
{
    PlayedGame();
    const std::string last = Saved("a.tsg");
    Ui->DropPiece({0, 0}, {1, 0});
    // The question's save names another file the last game.
    const std::string other = Folder.Path() + "b.tsg";
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDYES);
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, other);
    Form->LoadLastGameMenuClick(nullptr);

    EXPECT_EQ(TMemIniFile(other, AnsiCodePage()).ReadString("TessarineGame", "MovesCount", ""), "13");
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + last);
    EXPECT_EQ(Form->Game().MovesCount(), 12);
    EXPECT_EQ(Ui->LastGameTitle(), last);
    EXPECT_EQ(Ui->LoadGameDialog().FileName, last);
}

TEST_F(SavedGames, SaveGameActsOnlyWhileAPictureIsLoaded)
{
    // No dialog is expected: the command does nothing.
    Form->SaveGameMenuClick(nullptr);
    EXPECT_FALSE(FileOrFolderExists(Folder.Path() + "game.tsg"));
}

TEST_F(SavedGames, LoadLastGameAtTheFirstStartFindsNoFile)
{
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadLastGameMenuClick(nullptr);
    EXPECT_EQ(Err.Description, "There is no such file");
    EXPECT_EQ(Err.Parameter1.substr(Err.Parameter1.size() - 5), "*.tsg");
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadLastGameMenuClick");
}

struct GameFileCase {
    const char* Name;
    const char* More; // keys after the grid settings and resulted counts
    int MovesCount;
    bool Solved;
};

void PrintTo(const GameFileCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SavedGameFiles : public SavedGames, public testing::WithParamInterface<GameFileCase> {};

TEST_P(SavedGameFiles, LoadWithTheirValuesChecked)
{
    SetPuzzleArea(700, 490);
    const std::string path = GameFile("game.tsg", PatternPicture(), GetParam().More);
    Form->LoadGameFrom(path);
    EXPECT_EQ(Form->Game().MovesCount(), GetParam().MovesCount);
    EXPECT_EQ(Form->Game().IsSolved(), GetParam().Solved);
    EXPECT_TRUE(Form->Game().Board().HoldsEachPieceOnce(7, 7));
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + path);
    EXPECT_TRUE(Ui->PuzzlePictureImage()->GetVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedGameFiles,
    testing::Values(GameFileCase{"MissingMap", "MovesCount=4\r\nWrongMoves=1\r\n", 4, true},
                    GameFileCase{"Swapped", "MovesCount=4\r\n[Map]\r\nC0=1\r\nC1=0\r\n", 4, false}),
    [](const testing::TestParamInfo<GameFileCase>& test) { return test.param.Name; });

namespace {

// Files that are no game, or whose values are bad. The same bytes each run.
std::string RandomBytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 2024;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Utf16(const std::string& text)
{
    std::string wide = "\xFF\xFE";
    for (const char c : text) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

// A game of 7 x 7 of the picture with more keys.
std::string GameText(const std::string& picture, const std::string& more)
{
    return "[TessarineGame]\r\nColumnsCount=7\r\nRowsCount=7\r\nLightGrid=FALSE\r\nPictureTitle=" + picture +
           "\r\nResultedColumns=7\r\nResultedRows=7\r\n" + more;
}

// Every cell of a 30 x 30 board out of its range: 1800 bad values.
std::string StormText(const std::string& picture)
{
    std::string text =
        "[TessarineGame]\r\nPictureTitle=" + picture + "\r\nResultedColumns=30\r\nResultedRows=30\r\n[Map]\r\n";
    for (int cell = 0; cell < 900; ++cell)
        text += "C" + std::to_string(cell) + "=30\r\nR" + std::to_string(cell) + "=30\r\n";
    return text;
}

struct RefusedCase {
    const char* Name;
    std::string (*Content)(const std::string& picture);
    const char* Description;
    const char* Key; // the bad value's key, empty for the file
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RefusedGameFiles : public SavedGames, public testing::WithParamInterface<RefusedCase> {};

} // namespace

TEST_P(RefusedGameFiles, AreReportedOnceAndLeaveThePreviousGameAndItsNames)
{
    PlayedGame();
    const std::string saved = Saved();
    const TBoard before = Form->Game().Board();
    const std::string caption = Form->GetCaption();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    Ui->LoadGameDialog().FileName = saved;
    const std::string saveName = Ui->SaveGameDialog().FileName;

    const std::string path = Folder.Path() + "refused.tsg";
    WriteFileBytes(path, GetParam().Content(Ui->PictureTitle()));
    Dialogs.ExpectOpenFile(Ui->LoadGameDialog().Filter, saved, path);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadGameMenuClick(nullptr);

    EXPECT_EQ(Err.Description, GetParam().Description);
    if (*GetParam().Key) {
        EXPECT_EQ(Err.Parameter2, GetParam().Key);
    } else {
        EXPECT_EQ(Err.Parameter1, path);
    }
    EXPECT_EQ(Err.TrappedAt.Function, "TStoredTextList::Load");
    EXPECT_EQ(Form->Game().MovesCount(), 12);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(Form->Game().Board().Pieces[c][r].HomeColumn, before.Pieces[c][r].HomeColumn);
    EXPECT_EQ(Ui->PuzzlePictureImage(), puzzle);
    EXPECT_EQ(Form->GetCaption(), caption);
    EXPECT_EQ(Ui->LastGameTitle(), saved);
    // Save offers the game's own file, never the refused one, and writes none of its keys.
    EXPECT_EQ(Ui->SaveGameDialog().FileName, saveName);
    const std::string again = Saved("again.tsg");
    EXPECT_EQ(TMemIniFile(again, AnsiCodePage()).ReadSections(), (Names{"TessarineGame", "Map"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedGameFiles,
    testing::Values(
        RefusedCase{"RandomBytes", [](const std::string&) { return RandomBytes(100 * 1024); },
                    "The file is no game file.", ""},
        RefusedCase{"Empty", [](const std::string&) { return std::string(); }, "The file is no game file.", ""},
        RefusedCase{"HeaderOnly", [](const std::string&) { return std::string("[TessarineGame]\r\n"); },
                    "The file is no game file.", ""},
        RefusedCase{"AnotherProgramsSettings",
                    [](const std::string&) { return std::string("[Settings]\r\nColour=blue\r\n"); },
                    "The file is no game file.", ""},
        RefusedCase{"Utf16", [](const std::string& picture) { return Utf16(GameText(picture, "")); },
                    "The file is no game file.", ""},
        RefusedCase{"NegativeMoves", [](const std::string& picture) { return GameText(picture, "MovesCount=-5\r\n"); },
                    "Invalid limits.", "MovesCount"},
        RefusedCase{"MovesBeyondEveryInteger",
                    [](const std::string& picture) {
                        return GameText(picture, "MovesCount=99999999999999999999999\r\n");
                    },
                    "Invalid limits.", "MovesCount"},
        RefusedCase{"ColumnsBeyond32Bits",
                    [](const std::string& picture) {
                        return "[TessarineGame]\r\nPictureTitle=" + picture +
                               "\r\nResultedColumns=4294967303\r\nResultedRows=7\r\n";
                    },
                    "Invalid limits.", "ResultedColumns"},
        RefusedCase{"CellOutOfRange",
                    [](const std::string& picture) { return GameText(picture, "[Map]\r\nC0=7\r\n"); },
                    "Invalid limits.", "C0"},
        RefusedCase{"HomeTwice", [](const std::string& picture) { return GameText(picture, "[Map]\r\nC0=1\r\n"); },
                    "Invalid map.", ""},
        // 1800 bad values, and one message: not one box after another.
        RefusedCase{"EveryCellOutOfRange", &StormText, "Invalid limits.", "C0"},
        RefusedCase{"LargerThanAnyGame",
                    [](const std::string& picture) {
                        std::string text = GameText(picture, "[Notes]\r\n");
                        text.resize(LargestGameFile + 1, 'x');
                        return text;
                    },
                    "The file is too large.", ""}),
    [](const testing::TestParamInfo<RefusedCase>& test) { return test.param.Name; });

// A file of gigabytes is refused from its size: nothing of it is read,
// which would take the time and memory of reading it.
TEST_F(SavedGames, AGameFileOfGigabytesIsRefusedAtOnceWithoutBeingRead)
{
    PlayedGame();
    Saved();
    const std::string caption = Form->GetCaption();
    const std::string path = Folder.Path() + "huge.tsg";
    {
        // Its length set without writing it: the system keeps it sparse.
        UniqueFileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER size{};
        size.QuadPart = 1536LL << 20;
        ASSERT_TRUE(::SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(file.Get()));
    }
    Dialogs.ExpectOpenFile(Ui->LoadGameDialog().Filter, Ui->LoadGameDialog().FileName, path);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    const DWORD start = ::GetTickCount();
    Form->LoadGameMenuClick(nullptr);
    EXPECT_LT(::GetTickCount() - start, 5000u);
    EXPECT_EQ(Err.Description, "The file is too large.");
    EXPECT_EQ(Err.Parameter1, path);
    EXPECT_EQ(Err.Parameter2, "1610612736 bytes, of at most 1048576");
    EXPECT_EQ(Form->GetCaption(), caption);
    EXPECT_EQ(Form->Game().MovesCount(), 12);
}

namespace {

// Names the system gives to devices: in any folder, with any extension.
class DeviceGameFiles : public SavedGames, public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(DeviceGameFiles, AreNeitherReadNorWrittenAndTheGameStays)
{
    PlayedGame();
    Ui->DropPiece({0, 0}, {1, 0});
    const std::string device = Folder.Path() + GetParam();
    const std::string caption = Form->GetCaption();

    // Refused before the question about the modified game: there is nothing to load.
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Ui->ReadTitle("LastGameTitle", device);
    Form->LoadLastGameMenuClick(nullptr);
    EXPECT_EQ(Err.Description, "The name is reserved for a device.");
    EXPECT_EQ(Err.Parameter1, device);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadLastGameMenuClick");
    EXPECT_EQ(Form->Game().MovesCount(), 13);
    EXPECT_TRUE(Form->Game().GameModified());
    EXPECT_EQ(Form->GetCaption(), caption);

    // Refused before the overwrite question: the device "exists" under any name.
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, device);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->SaveGameMenuClick(nullptr);
    EXPECT_EQ(Err.Description, "The name is reserved for a device.");
    EXPECT_TRUE(Err.TrappedAt.Function.starts_with("TStoredTextList::Save")) << Err.TrappedAt.Function;
    EXPECT_TRUE(Form->Game().GameModified());

    // Nor is a picture of such a name decoded.
    const std::string name = GetParam();
    const std::string picture = Folder.Path() + name.substr(0, name.find('.')) + ".bmp";
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadGameFromPicture(picture);
    EXPECT_EQ(Err.Description, "The name is reserved for a device.");
    EXPECT_EQ(Err.Parameter1, picture);
    EXPECT_EQ(Form->Game().MovesCount(), 13);
}

INSTANTIATE_TEST_SUITE_P(Names, DeviceGameFiles,
                         testing::Values("COM1.tsg", "AUX.tsg", "NUL.tsg", "LPT1.tsg", "PRN.tsg", "con.TSG"),
                         [](const testing::TestParamInfo<const char*>& test) {
                             return std::string(test.param).substr(0, std::string(test.param).find('.'));
                         });

TEST_F(SavedGames, OnlyFilesEndingInTsgInAnyCaseAreLoaded)
{
    SetPuzzleArea(700, 490);
    const std::string picture = PatternPicture();
    const std::string upper = GameFile("GAME.TSG", picture, "MovesCount=8\r\n");
    Form->LoadGameFrom(upper);
    EXPECT_EQ(Form->Game().MovesCount(), 8);

    const std::string backup = GameFile("game.tsg.bak", picture, "MovesCount=9\r\n");
    Form->LoadGameFrom(backup); // ignored: no dialog, nothing changes
    EXPECT_EQ(Form->Game().MovesCount(), 8);
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + upper);
}

struct UnloadableCase {
    const char* Name;
    const char* Picture; // "" for the missing picture of the test's folder
    const char* Description;
};

void PrintTo(const UnloadableCase& c, std::ostream* out)
{
    *out << c.Name;
}

class UnloadableGames : public SavedGames, public testing::WithParamInterface<UnloadableCase> {};

TEST_P(UnloadableGames, AreReportedAndLeaveThePreviousGameAsItWas)
{
    PlayedGame();
    const std::string saved = Saved();
    const TBoard before = Form->Game().Board();
    const int32_t moves = Form->Game().MovesCount();
    const std::string caption = Form->GetCaption();
    const std::string title = Ui->PictureTitle();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();

    const std::string picture = *GetParam().Picture ? GetParam().Picture : Folder.Path() + "gone.bmp";
    const std::string path =
        GameFile("other.tsg", picture, "MovesCount=40\r\n[Map]\r\nC0=1\r\nC1=0\r\n[Extra]\r\nForeign=1\r\n");
    Dialogs.ExpectOpenFile(Ui->LoadGameDialog().Filter, saved, path);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Ui->LoadGameDialog().FileName = saved;
    Form->LoadGameMenuClick(nullptr);

    EXPECT_EQ(Err.Description, GetParam().Description);
    // Which file is missing, or is none, is said.
    EXPECT_EQ(Err.Parameter1, picture);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadGameMenuClick");
    EXPECT_EQ(Form->Game().MovesCount(), moves);
    EXPECT_EQ(Form->Game().Board().Pieces[2][2].HomeColumn, 6);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].HomeColumn, before.Pieces[0][0].HomeColumn);
    EXPECT_EQ(Ui->PictureTitle(), title);
    EXPECT_EQ(Ui->LastGameTitle(), saved);
    EXPECT_EQ(Form->GetCaption(), caption);
    EXPECT_TRUE(Ui->LightGridCheckBox()->GetChecked());
    EXPECT_EQ(Ui->PuzzlePictureImage(), puzzle);
    EXPECT_TRUE(CellShowsItsPiece(2, 2));

    // The refused file's content is not the game's: the next save carries none of its keys.
    const TMemIniFile next(Saved("next.tsg"), AnsiCodePage());
    EXPECT_EQ(next.ReadSections(), (Names{"TessarineGame", "Map"}));
    EXPECT_EQ(next.ReadString("TessarineGame", "MovesCount", ""), std::to_string(moves));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableGames,
    testing::Values(UnloadableCase{"MissingPicture", "", "There is no such file."},
                    UnloadableCase{"NoPicture", "C:\\windows\\notepad.exe", "The game's picture is no picture file."}),
    [](const testing::TestParamInfo<UnloadableCase>& test) { return test.param.Name; });
