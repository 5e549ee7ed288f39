// The table the game is played on, as the window reaches it: how a picture is
// cut into the board and the views, the ending with the best results, the
// load and save transactions, the player's hand, and what each entry says the
// window has to show.
#include "Boards.h"
#include "game/core/PuzzleTable.h"
#include "system/Error.h"
#include "text/TextCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The 3 x 2 board whose top row holds the homes 1, 2, 0; the bottom row is home.
const TBoard Cycle = BoardOf({{{1, 0}, {2, 0}, {0, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
// The 3 x 2 board one move from solved: the pieces of (0, 0) and (1, 0) exchanged.
const TBoard OneSwap = BoardOf({{{1, 0}, {0, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}});

std::vector<TCell> Cells(const TTableChange& change)
{
    return std::vector<TCell>(change.Cells.begin(), change.Cells.end());
}

// A table with a picture cut into the board's size, cells of 10 x 10 in the
// puzzle view and 4 x 4 in the original view, and the board on it.
class Table : public testing::Test {
protected:
    Table() : Played(FirstOptions(), {}, [this] { return Now; }) {}

    static TOptions FirstOptions()
    {
        TOptions options;
        options.Game.PictureTitle = "C:\\Pictures\\*";
        options.LastGameTitle = "C:\\Games\\*.tsg";
        return options;
    }

    static TBoardCut CutOf(const TBoard& board)
    {
        return TBoardCut{TViewCut{board.ResultedColumns, board.ResultedRows, 10, 10},
                         TViewCut{board.ResultedColumns, board.ResultedRows, 4, 4}, ""};
    }

    void Put(const TBoard& board, int32_t moves = 0, int32_t wrongMoves = 0)
    {
        (void)Played.StartNewGame(CutOf(board), {5, 5}, "C:\\Pictures\\cat.bmp");
        (void)Played.RestoreBoard(board, moves, wrongMoves);
    }

    int64_t Now = 0;
    TPuzzleTable Played;
};

} // namespace

// The cut decision: the board's size, each view's cells and the note.
struct CutCase {
    const char* Name;
    int32_t PictureWidth;
    int32_t PictureHeight;
    TViewAreas Areas;
    TGridSize Chosen;
    bool KeepProportions;
    std::optional<TGridSize> Kept;
    TViewCut Puzzle;
    TViewCut Original;
    const char* Note;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.Name;
}

class BoardCuts : public testing::TestWithParam<CutCase> {};

TEST_P(BoardCuts, GiveTheBoardEachViewsCellsAndTheNote)
{
    const CutCase& c = GetParam();
    const TBoardCut cut = CutBoard(c.PictureWidth, c.PictureHeight, c.Areas, c.Chosen, c.KeepProportions, c.Kept);
    EXPECT_EQ(cut.Puzzle, c.Puzzle);
    EXPECT_EQ(cut.Original, c.Original);
    EXPECT_EQ(cut.Note, c.Note);
    EXPECT_EQ(cut.Columns(), c.Puzzle.Columns);
    EXPECT_EQ(cut.Original.Columns, cut.Puzzle.Columns);
}

// The original area is 310 x 250 throughout.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BoardCuts,
    testing::Values(
        // 705 / 7 = 100 by 500 / 7 = 71: the area's own shape gives the counts chosen.
        // The original fits as 310 x 219 (310 x 1000 / 1410), cells 44 x 31.
        CutCase{"OfTheAreasShape", 1410, 1000, {{705, 500}, {310, 250}}, {7, 7}, false, {}, {7, 7, 100, 71},
                {7, 7, 44, 31}, ""},
        // Fitted as 666 x 500: 6 pieces of 100 across, 7 of 71 down. Original 310 x 232.
        CutCase{"TallGetsFewerColumns", 1600, 1200, {{705, 500}, {310, 250}}, {7, 7}, false, {}, {6, 7, 100, 71},
                {6, 7, 51, 33}, "Cut into 6 x 7: the picture is tall."},
        // Pieces 140 x 100; fitted as 700 x 70: never 0 rows. Original 310 x 31.
        CutCase{"WideGetsFewerRows", 1000, 100, {{700, 500}, {310, 250}}, {5, 5}, false, {}, {5, 1, 140, 100},
                {5, 1, 62, 31}, "Cut into 5 x 1: the picture is wide."},
        // The same picture with its proportions kept: 5 x 5 of 140 x 14.
        CutCase{"WideKeepsItsProportions", 1000, 100, {{700, 500}, {310, 250}}, {5, 5}, true, {}, {5, 5, 140, 14},
                {5, 5, 62, 6}, ""},
        // 500 / 28 = 17: 29 pieces fit across and down, more than chosen.
        CutCase{"AnAreaNotAMultipleGivesMore", 1000, 1000, {{500, 500}, {250, 250}}, {28, 28}, false, {},
                {29, 29, 17, 17}, {29, 29, 8, 8}, ""},
        // A game's own board that the piece size gives again is cut by it.
        CutCase{"AGamesBoardByItsPieces", 1600, 1200, {{705, 500}, {310, 250}}, {7, 7}, false, TGridSize{6, 7},
                {6, 7, 100, 71}, {6, 7, 51, 33}, ""},
        // In a larger window the pieces would give 6 x 7: a 5 x 7 board keeps
        // its counts, its cells take the picture's shape (933 x 700 fitted).
        CutCase{"AGamesBoardByItsGrid", 1600, 1200, {{1000, 700}, {310, 250}}, {7, 7}, false, TGridSize{5, 7},
                {5, 7, 186, 100}, {5, 7, 62, 33}, ""}),
    [](const testing::TestParamInfo<CutCase>& test) { return test.param.Name; });

TEST(BoardCut, APictureTooSmallForTheGridIsRefusedAndBadArgumentsThrow)
{
    Err.Clear();
    // 40 x 0 fitted: no pixel for a row.
    EXPECT_THROW(CutBoard(1000, 10, {{40, 40}, {40, 40}}, {30, 30}, true), TRaisedErr);
    EXPECT_EQ(Err.Description, "The picture is too small for the game's grid.");
    EXPECT_EQ(Err.RaisedAt.Function, "TTessarineForm::LoadPicture");
    Err.Clear();
    EXPECT_THROW(CutBoard(0, 100, {{700, 500}, {310, 250}}, {5, 5}, false), std::invalid_argument);
    EXPECT_THROW(CutBoard(100, 100, {{700, 500}, {310, 250}}, {0, 5}, false), std::invalid_argument);
}

TEST(ViewCut, FindsCellsOfPointsAndAreasNeverOffTheBoard)
{
    const TViewCut cut{6, 7, 100, 71};
    EXPECT_EQ(cut.Width(), 600);
    EXPECT_EQ(cut.Height(), 497);
    EXPECT_EQ(cut.CellRect({2, 3}), (TViewRect{200, 213, 300, 284}));
    EXPECT_EQ(cut.CellAt(250, 220), (TCell{2, 3}));
    // Points outside, reported while a button is held, go to the nearest cell.
    EXPECT_EQ(cut.CellAt(-5, -1), (TCell{0, 0}));
    EXPECT_EQ(cut.CellAt(600, 497), (TCell{5, 6}));
    const auto cells = cut.CellsIn(TViewRect{150, 0, 301, 72});
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->first, (TCell{1, 0}));
    EXPECT_EQ(cells->second, (TCell{3, 1}));
    EXPECT_FALSE(cut.CellsIn(TViewRect{600, 0, 700, 100}));
    EXPECT_FALSE(TViewCut{}.CellsIn(TViewRect{0, 0, 10, 10}));
}

TEST_F(Table, BeforeAPictureNothingCanBePlayedAndTheTextsAreTheFirstOnes)
{
    EXPECT_FALSE(Played.HasBoard());
    EXPECT_FALSE(Played.Randomize().Any());
    EXPECT_FALSE(Played.SetLightGrid(true).Any());
    EXPECT_FALSE(Played.SetKeepProportions(true).CutAgain);
    EXPECT_FALSE(Played.CanSave());
    EXPECT_EQ(Played.Caption(), "Tessarine game");
    EXPECT_EQ(Played.TipText(), TipLoad);
    EXPECT_EQ(Played.MovesText(), "");
    EXPECT_EQ(Played.BestText(), "");
    EXPECT_EQ(Played.TimeText(), "");
    EXPECT_FALSE(Played.SaveQuestionText());
}

TEST_F(Table, ANewPictureIsANewGameInOrderWithItsNote)
{
    const TBoardCut cut = Played.CutNewGame(1000, 100, {{700, 500}, {310, 250}}, {5, 5});
    const TTableChange change = Played.StartNewGame(cut, {5, 5}, "C:\\wide.bmp");
    EXPECT_TRUE(change.WholeBoard);
    EXPECT_EQ(change.Texts, TextAll);
    EXPECT_EQ(Played.Game().ResultedColumns(), 5);
    EXPECT_EQ(Played.Game().ResultedRows(), 1);
    EXPECT_TRUE(Played.Game().IsSolved());
    EXPECT_EQ(Played.PictureTitle(), "C:\\wide.bmp");
    EXPECT_EQ(Played.Caption(), "Tessarine");
    EXPECT_EQ(Played.TipText(), TipRandomize);
    EXPECT_EQ(Played.CutNote(), "Cut into 5 x 1: the picture is wide.");
    // The counts stay blank until the shuffle.
    EXPECT_EQ(Played.MovesText(), "");
    EXPECT_EQ(Played.RemainingText(), "");
    EXPECT_EQ(Played.BestText(), "Best: none yet");
    EXPECT_TRUE(Played.CanSave());
}

TEST_F(Table, TheShuffleShowsTheCountsAndAskedNothingBefore)
{
    Put(OneSwap);
    const TTableChange change = Played.Randomize();
    EXPECT_TRUE(change.WholeBoard);
    EXPECT_TRUE(change.Texts & TextCounts);
    EXPECT_TRUE(change.Texts & TextTip);
    EXPECT_EQ(Played.MovesText(), "You have made 0 moves.");
    EXPECT_EQ(Played.WrongMovesText(), "You have made 0 wrong moves.");
    EXPECT_EQ(Played.SaveQuestionText(), std::optional<std::string>(SaveQuestion));
}

// The ending: the picture whole, the figures, and a best result recorded once.
TEST_F(Table, TheLastPieceHomeEndsTheGameWithItsFiguresAndTheBestResults)
{
    Put(OneSwap, 4, 2);
    Now += 65400;
    (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
    const TTableChange end = Played.DropOn({0, 0});
    EXPECT_TRUE(end.WholeBoard);
    EXPECT_TRUE(end.Texts & TextBest);
    ASSERT_TRUE(end.Ending);
    EXPECT_EQ(Played.Results().Summary, "The puzzle is solved: 5 moves, 2 wrong moves, in 1:05.\r\n"
                                        "A new best for 3 x 2: the fewest moves and the shortest time.");
    EXPECT_EQ(Played.Results().BestMoves, "Fewest moves: 5 (new)");
    EXPECT_EQ(Played.Results().BestTime, "Shortest time: 1:05 (new)");
    EXPECT_EQ(Played.Results().Board, "3 x 2, plain");
    EXPECT_EQ(Played.BestText(), "Best: 5 moves, 1:05");
    EXPECT_EQ(Played.Options().Best.For(3, 2), (TBestResult{5, 65}));
    EXPECT_EQ(Played.RemainingText(), "The puzzle is solved.");
    EXPECT_EQ(Played.TipText(), TipLoad);
    EXPECT_EQ(Played.TimeText(), "Time: 1:05");
    // A finished picture shows without its grid, until an undo brings the game back.
    EXPECT_EQ(Played.PuzzleCell({0, 0}).Frame, TFrame::None);
    EXPECT_EQ(Played.OriginalCell({2, 1}).Frame, TFrame::None);
    const TTableChange undone = Played.Undo();
    EXPECT_TRUE(undone.WholeBoard);
    EXPECT_FALSE(undone.Ending);
    EXPECT_EQ(Played.PuzzleCell({2, 1}).Frame, TFrame::InPlace);
}

struct EndingCase {
    const char* Name;
    int32_t MovesBefore;
    int64_t Milliseconds;
    const char* Message;
    const char* Best;
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableEnding : public Table, public testing::WithParamInterface<EndingCase> {};

// After a first game of 5 moves in 1:00, a second game on the same board size.
TEST_P(TableEnding, SaysWhatTheGameBeat)
{
    const EndingCase& c = GetParam();
    auto finish = [this](int32_t movesBefore, int64_t milliseconds) {
        Put(OneSwap, movesBefore, 0);
        // A loaded game's time runs while the player is there.
        (void)Played.SetPlayerAway(false);
        Now += milliseconds;
        (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
        return Played.DropOn({0, 0});
    };
    (void)finish(4, 60000);
    const TTableChange end = finish(c.MovesBefore, c.Milliseconds);
    ASSERT_TRUE(end.Ending);
    EXPECT_EQ(Played.Results().Summary, c.Message);
    EXPECT_EQ(Played.BestText(), c.Best);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, TableEnding,
    testing::Values(EndingCase{"NothingBeaten", 6, 61000, "The puzzle is solved: 7 moves, 0 wrong moves, in 1:01.",
                               "Best: 5 moves, 1:00"},
                    EndingCase{"FewerMoves", 1, 70000,
                               "The puzzle is solved: 2 moves, 0 wrong moves, in 1:10.\r\n"
                               "A new best for 3 x 2: the fewest moves.",
                               "Best: 2 moves, 1:00"},
                    EndingCase{"ShorterTime", 9, 30000,
                               "The puzzle is solved: 10 moves, 0 wrong moves, in 0:30.\r\n"
                               "A new best for 3 x 2: the shortest time.",
                               "Best: 5 moves, 0:30"},
                    EndingCase{"Both", 0, 1000,
                               "The puzzle is solved: 1 moves, 0 wrong moves, in 0:01.\r\n"
                               "A new best for 3 x 2: the fewest moves and the shortest time.",
                               "Best: 1 moves, 0:01"}),
    [](const testing::TestParamInfo<EndingCase>& test) { return test.param.Name; });

// A game file's load, step by step: every step that fails leaves the game on
// the table whole, and only the last one changes it.
class TableLoad : public Table {
protected:
    void SetUp() override
    {
        Err.Clear();
        Put(Cycle, 7, 3);
        (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
        (void)Played.DropOn({2, 0});
        Before = Played.Game().Board();
    }

    void TearDown() override { Err.Clear(); }

    static TMemIniFile File(const std::string& text) { return TMemIniFile::FromText(text, Latin1CodePage()); }

    // A 3 x 2 game with its pieces all home, 12 moves behind it.
    static std::string SolvedGameText(const std::string& picture)
    {
        return "[TessarineGame]\r\nColumnsCount=8\r\nRowsCount=6\r\nLightGrid=TRUE\r\nPictureTitle=" + picture +
               "\r\nResultedColumns=3\r\nResultedRows=2\r\nMovesCount=12\r\nWrongMoves=5\r\n";
    }

    void ExpectTheGameWhole()
    {
        const TGame& game = Played.Game();
        EXPECT_EQ(game.MovesCount(), 8);
        EXPECT_EQ(game.WrongMoves(), 3);
        EXPECT_TRUE(game.GameModified());
        EXPECT_EQ(game.ColumnsCount(), 5);
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 3; ++c)
                EXPECT_EQ(game.Board().Pieces[c][r], Before.Pieces[c][r]) << TCell{c, r};
        EXPECT_EQ(Played.PictureTitle(), "C:\\Pictures\\cat.bmp");
        EXPECT_FALSE(Played.Options().Game.LightGrid);
        EXPECT_EQ(Played.LastGameTitle(), "C:\\Games\\*.tsg");
        EXPECT_EQ(Played.Caption(), "Tessarine");
        EXPECT_EQ(Played.Cut().Puzzle, (TViewCut{3, 2, 10, 10}));
    }

    TBoard Before;
};

struct RefusedFileCase {
    const char* Name;
    const char* Text;
    const char* Description;
};

void PrintTo(const RefusedFileCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableRefusedFile : public TableLoad, public testing::WithParamInterface<RefusedFileCase> {};

TEST_P(TableRefusedFile, IsReportedOnceAndChangesNothing)
{
    std::vector<std::string> reported;
    const std::optional<TLoadedGame> loaded =
        Played.ReadGame(File(GetParam().Text), {7, 7},
                        [&reported](const TRefusedValue& refused) { reported.push_back(refused.Description); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(reported, (std::vector<std::string>{GetParam().Description}));
    ExpectTheGameWhole();
}

INSTANTIATE_TEST_SUITE_P(
    Files, TableRefusedFile,
    testing::Values(RefusedFileCase{"NoGameFile", "[TessarineGame]\r\nColumnsCount=8\r\n", "The file is no game file."},
                    RefusedFileCase{"ValueOutOfRange",
                                    "[TessarineGame]\r\nPictureTitle=C:\\a.bmp\r\nResultedColumns=31\r\n"
                                    "ResultedRows=2\r\n",
                                    "Invalid limits."},
                    RefusedFileCase{"InvalidMap",
                                    "[TessarineGame]\r\nPictureTitle=C:\\a.bmp\r\nResultedColumns=3\r\n"
                                    "ResultedRows=2\r\n[Map]\r\nC0=1\r\n",
                                    "Invalid map."}),
    [](const testing::TestParamInfo<RefusedFileCase>& test) { return test.param.Name; });

TEST_F(TableLoad, AFileReadButNotYetCutChangesNothingAndAPictureTooSmallStopsIt)
{
    const std::optional<TLoadedGame> loaded = Played.ReadGame(File(SolvedGameText("C:\\dog.bmp")), {7, 7}, {});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Game.MovesCount(), 12);
    EXPECT_EQ(loaded->Settings.PictureTitle, "C:\\dog.bmp");
    ExpectTheGameWhole();
    // The grid kept, its proportions wanted, in an area without room for it.
    (void)Played.SetKeepProportions(true);
    EXPECT_THROW(Played.CutLoadedGame(*loaded, 1000, 1, {{30, 30}, {30, 30}}), TRaisedErr);
    (void)Played.SetKeepProportions(false);
    ExpectTheGameWhole();
}

TEST_F(TableLoad, AGameCutWithItsPictureReplacesTheGameWhole)
{
    // The counts the panel shows stand for a file's missing ones.
    std::string text = SolvedGameText("C:\\dog.bmp");
    text.replace(text.find("ColumnsCount=8\r\n"), 16, "");
    std::optional<TLoadedGame> loaded = Played.ReadGame(File(text), {9, 7}, {});
    ASSERT_TRUE(loaded);
    const TBoardCut cut = Played.CutLoadedGame(*loaded, 300, 200, {{300, 200}, {60, 40}});
    EXPECT_EQ(cut.Puzzle.Columns, 3);
    EXPECT_EQ(cut.Puzzle.Rows, 2);
    const TTableChange change = Played.LoadGame(std::move(*loaded), cut, "C:\\Games\\dog.tsg");
    EXPECT_TRUE(change.WholeBoard);
    EXPECT_EQ(change.Texts, TextAll);
    const TGame& game = Played.Game();
    EXPECT_EQ(game.ColumnsCount(), 9);
    EXPECT_EQ(game.RowsCount(), 6);
    EXPECT_EQ(game.MovesCount(), 12);
    EXPECT_FALSE(game.GameModified());
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(Played.PictureTitle(), "C:\\dog.bmp");
    EXPECT_TRUE(Played.Options().Game.LightGrid);
    EXPECT_EQ(Played.LastGameTitle(), "C:\\Games\\dog.tsg");
    EXPECT_EQ(Played.Caption(), "Tessarine - C:\\Games\\dog.tsg");
    EXPECT_EQ(Played.MovesText(), "You have made 12 moves.");
    EXPECT_EQ(Played.WrongMovesText(), "You have made 5 wrong moves.");
    // A solved game asks for the next picture.
    EXPECT_EQ(Played.TipText(), TipLoad);
    EXPECT_EQ(Played.CutNote(), "");
    EXPECT_EQ(Played.PositionText(), "");
    EXPECT_FALSE(Played.HeldCell());
}

TEST_F(TableLoad, AWriteChangesNothingAndOnlyASaveLeavesNothingToSave)
{
    TMemIniFile ini = File("");
    Played.WriteGame(ini);
    EXPECT_EQ(ini.ReadString("TessarineGame", "MovesCount", ""), "8");
    EXPECT_EQ(ini.ReadString("Map", "C0", ""), "1");
    EXPECT_TRUE(Played.Game().GameModified());
    (void)Played.GameSaved("C:\\Games\\saved.tsg");
    EXPECT_FALSE(Played.Game().GameModified());
    EXPECT_EQ(Played.LastGameTitle(), "C:\\Games\\saved.tsg");
    EXPECT_FALSE(Played.SaveQuestionText());
}

TEST_F(Table, TheOptionsComeBackWithTheCountsShownStandingForMissingOnes)
{
    TMemIniFile written = TMemIniFile::FromText("", Latin1CodePage());
    (void)Played.SetAllowFlip(true);
    (void)Played.SetKeepProportions(true);
    Played.WriteOptions(written, {12, 9}, TWindowPlacement{10, 20, 800, 600}, true);
    EXPECT_EQ(written.ReadString("TessarineGame", "ColumnsCount", ""), "12");
    EXPECT_EQ(written.ReadString("Window", "Maximized", ""), "TRUE");

    TPuzzleTable next(FirstOptions());
    const TTableChange change = next.ReadOptions(written, {7, 7}, {});
    EXPECT_TRUE(change.Texts & TextChoices);
    EXPECT_EQ(next.Game().ColumnsCount(), 12);
    EXPECT_EQ(next.Game().RowsCount(), 9);
    EXPECT_TRUE(next.Options().AllowFlip);
    EXPECT_TRUE(next.Options().KeepProportions);
    ASSERT_TRUE(next.Options().Window);
    EXPECT_EQ(next.Options().Window->Width, 800);
    EXPECT_TRUE(next.Options().Maximized);

    // A file without the counts keeps those the panel shows.
    TPuzzleTable empty(FirstOptions());
    (void)empty.ReadOptions(TMemIniFile::FromText("", Latin1CodePage()), {6, 8}, {});
    EXPECT_EQ(empty.Game().ColumnsCount(), 6);
    EXPECT_EQ(empty.Game().RowsCount(), 8);
    EXPECT_EQ(empty.PictureTitle(), "C:\\Pictures\\*");
}

// The keyboard's hand, key by key, on the Cycle board.
struct KeyCase {
    const char* Name;
    enum Key { Left, Right, Up, Down, Enter, Escape, CtrlEnter };
    std::vector<Key> Keys;
    TCell Cursor;
    std::optional<TCell> Held;
    std::vector<int32_t> TopRow;
    int32_t Moves;
    bool FlipOfFirst; // FlipHorizontal of the piece in cell (0, 0)
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableKeyboard : public Table, public testing::WithParamInterface<KeyCase> {};

TEST_P(TableKeyboard, MovesTheCursorPicksCarriesAndDropsPieces)
{
    const KeyCase& c = GetParam();
    Put(Cycle);
    for (KeyCase::Key key : c.Keys) {
        switch (key) {
        case KeyCase::Left: (void)Played.MoveCursor(-1, 0); break;
        case KeyCase::Right: (void)Played.MoveCursor(1, 0); break;
        case KeyCase::Up: (void)Played.MoveCursor(0, -1); break;
        case KeyCase::Down: (void)Played.MoveCursor(0, 1); break;
        case KeyCase::Enter: (void)Played.PickUpOrDropAtCursor(); break;
        case KeyCase::Escape: (void)Played.CancelPickUp(); break;
        case KeyCase::CtrlEnter: (void)Played.FlipAtCursor(true); break;
        }
    }
    EXPECT_EQ(Played.CursorCell(), c.Cursor);
    EXPECT_EQ(Played.HeldCell(), c.Held);
    EXPECT_EQ(Played.KeyboardHolds(), c.Held.has_value());
    std::vector<int32_t> top;
    for (int32_t column = 0; column < 3; ++column)
        top.push_back(Played.Game().PieceAt({column, 0}).HomeColumn);
    EXPECT_EQ(top, c.TopRow);
    EXPECT_EQ(Played.Game().MovesCount(), c.Moves);
    EXPECT_EQ(Played.Game().PieceAt({0, 0}).FlipHorizontal != 0, c.FlipOfFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TableKeyboard,
    testing::Values(
        KeyCase{"StopsAtTheTopLeftEdges", {KeyCase::Left, KeyCase::Up}, {0, 0}, {}, {1, 2, 0}, 0, false},
        KeyCase{"StopsAtTheBottomRightEdges",
                {KeyCase::Right, KeyCase::Right, KeyCase::Right, KeyCase::Down, KeyCase::Down},
                {2, 1},
                {},
                {1, 2, 0},
                0,
                false},
        KeyCase{"PicksUp", {KeyCase::Enter}, {0, 0}, TCell{0, 0}, {1, 2, 0}, 0, false},
        // A piece in place stays where it is.
        KeyCase{"PicksNothingInPlace", {KeyCase::Down, KeyCase::Enter}, {0, 1}, {}, {1, 2, 0}, 0, false},
        KeyCase{"CarriesAndDrops", {KeyCase::Enter, KeyCase::Right, KeyCase::Enter}, {1, 0}, {}, {2, 1, 0}, 1, false},
        KeyCase{"DropsNothingOnAPieceInPlace",
                {KeyCase::Enter, KeyCase::Down, KeyCase::Enter},
                {0, 1},
                TCell{0, 0},
                {1, 2, 0},
                0,
                false},
        KeyCase{"PutsBackWithEscape", {KeyCase::Enter, KeyCase::Right, KeyCase::Escape}, {1, 0}, {}, {1, 2, 0}, 0,
                false},
        KeyCase{"PutsBackOnItsOwnCell", {KeyCase::Enter, KeyCase::Enter}, {0, 0}, {}, {1, 2, 0}, 0, false},
        KeyCase{"Mirrors", {KeyCase::CtrlEnter}, {0, 0}, {}, {1, 2, 0}, 0, true},
        // Mirroring is a change of the board: the piece in hand is put back.
        KeyCase{"MirroringPutsBack", {KeyCase::Enter, KeyCase::CtrlEnter}, {0, 0}, {}, {1, 2, 0}, 0, true}),
    [](const testing::TestParamInfo<KeyCase>& test) { return test.param.Name; });

TEST_F(Table, TheCursorAndTheHandTellWhichCellsToShowAnew)
{
    Put(Cycle);
    (void)Played.SetKeyboardFocus(true);
    const TTableChange moved = Played.MoveCursor(1, 0);
    EXPECT_EQ(Cells(moved), (std::vector<TCell>{{0, 0}, {1, 0}}));
    EXPECT_FALSE(moved.WholeBoard);
    EXPECT_FALSE(Played.MoveCursor(5, -5).Cells.Empty());
    EXPECT_FALSE(Played.MoveCursor(1, -1).Any());
    (void)Played.MoveCursor(-2, 0);
    EXPECT_EQ(Cells(Played.PickUpOrDropAtCursor()), (std::vector<TCell>{{0, 0}}));
    (void)Played.MoveCursor(1, 0);
    // Carried to (1, 0) and dropped there: both cells painted, the move counted.
    const TTableChange dropped = Played.PickUpOrDropAtCursor();
    EXPECT_EQ(Cells(dropped), (std::vector<TCell>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(dropped.Texts & TextCounts);
    EXPECT_TRUE(dropped.Texts & TextHistory);
}

// The pointer's drag and the keyboard's pick-up are one hand.
TEST_F(Table, ThePointerAndTheKeyboardShareOneHand)
{
    Put(Cycle);
    (void)Played.PickUpOrDropAtCursor();
    ASSERT_TRUE(Played.KeyboardHolds());
    // A press of the pointer on another piece puts back what the keyboard held.
    const TTableChange pressed = Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
    EXPECT_EQ(Cells(pressed), (std::vector<TCell>{{0, 0}}));
    EXPECT_FALSE(Played.KeyboardHolds());
    EXPECT_EQ(Played.HeldCell(), (TCell{1, 0}));
    EXPECT_TRUE(Played.CanDrag());
    EXPECT_TRUE(Played.AcceptsDrop({2, 0}));
    EXPECT_FALSE(Played.AcceptsDrop({1, 0}));
    EXPECT_FALSE(Played.AcceptsDrop({0, 1}));
    // The drag frames its target, and a drop there moves from where the pointer took the piece.
    EXPECT_EQ(Cells(Played.DragOver(TCell{2, 0})), (std::vector<TCell>{{2, 0}}));
    EXPECT_TRUE(Played.PuzzleCell({2, 0}).DropTarget);
    (void)Played.DropOn({2, 0});
    EXPECT_EQ(Played.Game().PieceAt({2, 0}).HomeColumn, 2);
    EXPECT_EQ(Played.Game().MovesCount(), 1);
    EXPECT_FALSE(Played.PuzzleCell({2, 0}).DropTarget);
    EXPECT_FALSE(Played.HeldCell());

    // The keyboard's pick-up takes the place of the pointer's.
    (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
    (void)Played.PickUpOrDropAtCursor();
    EXPECT_TRUE(Played.KeyboardHolds());
    EXPECT_FALSE(Played.CanDrag());
    // An undo changes the board: the hand lets go.
    (void)Played.Undo();
    EXPECT_FALSE(Played.HeldCell());
}

struct PressCase {
    const char* Name;
    TCell Cell;
    TPuzzleTable::TPress Press;
    std::optional<TCell> Held;
    bool CanDrag;
    bool FlipHorizontal;
    bool FlipVertical;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TablePress : public Table, public testing::WithParamInterface<PressCase> {};

TEST_P(TablePress, TakesMirrorsOrDoesNothing)
{
    const PressCase& c = GetParam();
    Put(Cycle);
    (void)Played.PressPiece(c.Cell, c.Press);
    EXPECT_EQ(Played.HeldCell(), c.Held);
    EXPECT_EQ(Played.CanDrag(), c.CanDrag);
    const TPiece& piece = Played.Game().PieceAt(c.Cell);
    EXPECT_EQ(piece.FlipHorizontal != 0, c.FlipHorizontal);
    EXPECT_EQ(piece.FlipVertical != 0, c.FlipVertical);
    EXPECT_EQ(Played.Game().MovesCount(), 0);
    EXPECT_FALSE(Played.Game().GameModified());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TablePress,
    testing::Values(PressCase{"Plain", {0, 0}, TPuzzleTable::TPress::Plain, TCell{0, 0}, true, false, false},
                    // The cell of a press on a piece in place is kept, but nothing can be dragged from it.
                    PressCase{"InPlace", {1, 1}, TPuzzleTable::TPress::Plain, TCell{1, 1}, false, false, false},
                    PressCase{"Ctrl", {0, 0}, TPuzzleTable::TPress::Ctrl, {}, false, true, false},
                    PressCase{"Shift", {0, 0}, TPuzzleTable::TPress::Shift, {}, false, false, true},
                    PressCase{"Other", {0, 0}, TPuzzleTable::TPress::Other, {}, false, false, false},
                    PressCase{"CtrlInPlace", {1, 1}, TPuzzleTable::TPress::Ctrl, TCell{1, 1}, false, false, false}),
    [](const testing::TestParamInfo<PressCase>& test) { return test.param.Name; });

// What each cell shows: the piece as it shows, its frame and the marks over it.
TEST_F(Table, ACellShowsItsPieceItsFrameAndTheMarksOverIt)
{
    TBoard board = Cycle;
    board.Pieces[0][0].FlipVertical = 1;
    // A piece at home shows as it is, whatever its flips.
    board.Pieces[1][1].FlipHorizontal = 1;
    Put(board);
    EXPECT_EQ(Played.PuzzleCell({0, 0}).Piece, (TPieceLook{{1, 0}, false, true}));
    EXPECT_EQ(Played.PuzzleCell({1, 1}).Piece, (TPieceLook{{1, 1}, false, false}));
    EXPECT_EQ(Played.PuzzleCell({0, 0}).Frame, TFrame::Dark);
    EXPECT_EQ(Played.PuzzleCell({1, 1}).Frame, TFrame::InPlace);
    (void)Played.SetLightGrid(true);
    EXPECT_EQ(Played.OriginalCell({0, 0}).Frame, TFrame::Light);

    // A marked cell in place stays yellow; the mark goes when its frames are drawn again.
    (void)Played.MarkCell({2, 0});
    EXPECT_EQ(Played.PuzzleCell({2, 0}).Frame, TFrame::Marked);
    EXPECT_EQ(Played.OriginalCell({2, 0}).Frame, TFrame::Marked);
    EXPECT_EQ(Cells(Played.MarkCell({1, 1})), (std::vector<TCell>{{2, 0}, {1, 1}}));
    EXPECT_EQ(Played.PuzzleCell({1, 1}).Frame, TFrame::InPlace);
    (void)Played.MarkCell({2, 0});
    (void)Played.Flip({2, 0}, true);
    EXPECT_EQ(Played.PuzzleCell({2, 0}).Frame, TFrame::Light);

    // The keyboard's piece in hand leaves its place hatched and shows at the cursor.
    (void)Played.SetKeyboardFocus(true);
    (void)Played.PickUpOrDropAtCursor();
    (void)Played.MoveCursor(1, 0);
    const TPuzzleCellLook from = Played.PuzzleCell({0, 0});
    EXPECT_TRUE(from.Hatched);
    EXPECT_FALSE(from.Cursor);
    const TPuzzleCellLook at = Played.PuzzleCell({1, 0});
    EXPECT_EQ(at.Carried, (TPieceLook{{1, 0}, false, true}));
    EXPECT_TRUE(at.Cursor);
    // The cursor shows only with the focus and the keyboard in use, or while it carries.
    (void)Played.CancelPickUp();
    (void)Played.SetKeyboardFocus(false);
    EXPECT_FALSE(Played.PuzzleCell({1, 0}).Cursor);
    (void)Played.SetKeyboardFocus(true);
    (void)Played.SetKeyboardInUse(false);
    EXPECT_FALSE(Played.PuzzleCell({1, 0}).Cursor);

    // The hinted piece's home is framed in the original view.
    EXPECT_EQ(Cells(Played.ShowHintHome(TCell{0, 0})), (std::vector<TCell>{{1, 0}}));
    EXPECT_TRUE(Played.OriginalCell({1, 0}).HintHome);
    EXPECT_EQ(Played.HintText({0, 0}), "Column 2; Row 1; Flip horiz NO; Flip vert YES");
    (void)Played.ShowHintHome(std::nullopt);
    EXPECT_FALSE(Played.OriginalCell({1, 0}).HintHome);
}

TEST_F(Table, AChoiceThatChangesTheViewsSaysSo)
{
    Put(Cycle);
    EXPECT_TRUE(Played.SetLightGrid(true).WholeBoard);
    EXPECT_FALSE(Played.SetAllowFlip(true).Any());
    EXPECT_TRUE(Played.SetKeepProportions(true).CutAgain);
    EXPECT_FALSE(Played.SetKeepProportions(true).Any());
    // A cut made again keeps the board, the hand and the cursor.
    (void)Played.MoveCursor(1, 0);
    (void)Played.PickUpOrDropAtCursor();
    const TTableChange recut = Played.Recut(TBoardCut{TViewCut{3, 2, 20, 15}, TViewCut{3, 2, 5, 5}, ""});
    EXPECT_TRUE(recut.WholeBoard);
    EXPECT_EQ(recut.Texts, 0);
    EXPECT_EQ(Played.Cut().Puzzle.CellWidth, 20);
    EXPECT_EQ(Played.CursorCell(), (TCell{1, 0}));
    EXPECT_TRUE(Played.KeyboardHolds());
    EXPECT_THROW((void)Played.RestoreBoard(BoardOf({{{0, 0}, {1, 0}}}), 0, 0), std::invalid_argument);
}

TEST_F(Table, ThePositionAndTheClockTellTheirTexts)
{
    Put(Cycle);
    EXPECT_EQ(Played.PointAt({2, 1}).Texts, TextPosition);
    EXPECT_EQ(Played.PositionText(), "Column 3. Row 2.");
    (void)Played.SetPlayerAway(false);
    EXPECT_EQ(Played.Tick().Texts, TextTime);
    Now += 65000;
    EXPECT_EQ(Played.TimeText(), "Time: 1:05");
    (void)Played.SetPlayerAway(true);
    EXPECT_FALSE(Played.Tick().Any());
}

// The kind of the next new game: chosen in the options, fixed when a picture is cut into a game.
struct KindCase {
    const char* Name;
    bool TurnBack;
    bool AllowTurning;
    bool KeepProportions;
    bool WithoutGuide;
    TGameRules Rules;
    TViewCut Puzzle;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableKinds : public Table, public testing::WithParamInterface<KindCase> {};

// 1600 x 1200 in 705 x 500 at 7 x 7: pieces of 100 x 71.
TEST_P(TableKinds, ComeFromTheOptionsAndTheCut)
{
    const KindCase& c = GetParam();
    (void)Played.SetTurnBack(c.TurnBack);
    (void)Played.SetAllowTurning(c.AllowTurning);
    (void)Played.SetKeepProportions(c.KeepProportions);
    (void)Played.SetWithoutGuide(c.WithoutGuide);
    const TBoardCut cut = Played.CutNewGame(1600, 1200, {{705, 500}, {310, 250}}, {7, 7});
    EXPECT_EQ(cut.Puzzle, c.Puzzle);
    (void)Played.StartNewGame(cut, {7, 7}, "C:\\cat.bmp");
    EXPECT_EQ(Played.Game().Rules(), c.Rules);
    // Options changed now are for the next game.
    (void)Played.SetAllowTurning(!c.AllowTurning);
    EXPECT_EQ(Played.Game().Rules(), c.Rules);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TableKinds,
    testing::Values(KindCase{"Plain", false, false, false, false, {}, {6, 7, 100, 71}},
                    KindCase{"TurnBack", true, false, false, false, {true, TTurning::None, false}, {6, 7, 100, 71}},
                    // Square pieces turn by quarters: 666 / 71 columns of them.
                    KindCase{"Turning", false, true, false, false, {false, TTurning::Quarter, false}, {9, 7, 71, 71}},
                    // The proportions kept, the pieces take the picture's shape and turn by halves.
                    KindCase{"TurningInProportion", false, true, true, false, {false, TTurning::Half, false},
                             {7, 7, 95, 71}},
                    KindCase{"WithoutTheGuide", false, false, false, true, {false, TTurning::None, true},
                             {6, 7, 100, 71}}),
    [](const testing::TestParamInfo<KindCase>& test) { return test.param.Name; });

TEST_F(Table, WithoutTheGuideTheOriginalViewGoesWhileTheGameIsPlayed)
{
    (void)Played.SetWithoutGuide(true);
    Put(OneSwap);
    (void)Played.StartNewGame(CutOf(OneSwap), {5, 5}, "C:\\cat.bmp");
    EXPECT_TRUE(Played.GuideShown());
    const TTableChange shuffled = Played.Randomize();
    EXPECT_TRUE(shuffled.Guide);
    EXPECT_EQ(Played.GuideShown(), Played.Game().Stage() != TGameStage::Playing);
    (void)Played.RestoreBoard(OneSwap, 0, 0);
    EXPECT_FALSE(Played.GuideShown());
    (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
    const TTableChange end = Played.DropOn({0, 0});
    EXPECT_TRUE(end.Guide);
    EXPECT_TRUE(Played.GuideShown());
}

TEST_F(Table, TurnedPiecesShowTheirTurnAndTurnedBackOnesTheirFlipsAtHome)
{
    (void)Played.SetTurnBack(true);
    (void)Played.SetAllowTurning(true);
    (void)Played.StartNewGame(TBoardCut{TViewCut{3, 2, 10, 10}, TViewCut{3, 2, 4, 4}, ""}, {5, 5}, "C:\\cat.bmp");
    ASSERT_EQ(Played.Game().Rules().Turning, TTurning::Quarter);
    TBoard board = Cycle;
    board.Pieces[0][1].FlipHorizontal = 1; // home, mirrored
    board.Pieces[1][1].Turn = 3;           // home, turned
    (void)Played.RestoreBoard(board, 0, 0);
    EXPECT_EQ(Played.PuzzleCell({0, 1}).Piece, (TPieceLook{{0, 1}, true, false, 0}));
    EXPECT_EQ(Played.PuzzleCell({0, 1}).Frame, TFrame::Dark);
    EXPECT_EQ(Played.PuzzleCell({1, 1}).Piece, (TPieceLook{{1, 1}, false, false, 3}));
    // The wheel and the keys turn the piece of a cell, a quarter a step.
    EXPECT_EQ(Cells(Played.Turn({1, 1}, true)), (std::vector<TCell>{{1, 1}}));
    EXPECT_EQ(Played.PuzzleCell({1, 1}).Frame, TFrame::InPlace);
    (void)Played.MoveCursor(2, 0);
    (void)Played.TurnAtCursor(false);
    EXPECT_EQ(Played.Game().PieceAt({2, 0}).Turn, 3);
    // Turns that take pieces into place or out of it are progress: the counts show it.
    EXPECT_EQ(Played.RemainingText(), "There are 4 pieces remaining to be placed correctly.");
}

// The clock's rules: it runs while the game is played and the player is at
// it; a pause, a window left, or five minutes without input stop it.
struct ClockCase {
    const char* Name;
    enum Event { Run, Pause, Resume, Away, Back, Tick } ;
    std::vector<std::pair<Event, int64_t>> Events; // each event, then so many milliseconds pass
    int64_t Played;
};

void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableClock : public Table, public testing::WithParamInterface<ClockCase> {};

TEST_P(TableClock, CountsOnlyTheTimeOfPlay)
{
    Put(OneSwap);
    for (const auto& [event, milliseconds] : GetParam().Events) {
        switch (event) {
        case ClockCase::Run: break;
        case ClockCase::Pause: (void)Played.Pause(); break;
        case ClockCase::Resume: (void)Played.Resume(); break;
        case ClockCase::Away: (void)Played.SetPlayerAway(true); break;
        case ClockCase::Back: (void)Played.SetPlayerAway(false); break;
        // The tick tells how long ago the last input was: the time just passed.
        case ClockCase::Tick: (void)Played.Tick(milliseconds); break;
        }
        if (event != ClockCase::Tick)
            Now += milliseconds;
    }
    EXPECT_EQ(Played.Game().PlayingTime(), GetParam().Played);
}

const int64_t Minute = 60 * 1000;

INSTANTIATE_TEST_SUITE_P(
    Events, TableClock,
    testing::Values(ClockCase{"Runs", {{ClockCase::Run, 7000}}, 7000},
                    ClockCase{"Paused", {{ClockCase::Run, 2000}, {ClockCase::Pause, 50000}, {ClockCase::Resume, 1000}},
                              3000},
                    ClockCase{"Away", {{ClockCase::Run, 2000}, {ClockCase::Away, 50000}, {ClockCase::Back, 1000}},
                              3000},
                    // Four minutes without input are thinking: they count.
                    ClockCase{"Thinking", {{ClockCase::Run, 4 * Minute}, {ClockCase::Tick, 4 * Minute}}, 4 * Minute},
                    // Five are not: the clock stopped at the last input, and goes on with the next.
                    ClockCase{"Gone",
                              {{ClockCase::Run, 1000},
                               {ClockCase::Run, 5 * Minute},
                               {ClockCase::Tick, 5 * Minute},
                               {ClockCase::Run, 10 * Minute},
                               {ClockCase::Tick, 15 * Minute},
                               {ClockCase::Tick, 0},
                               {ClockCase::Run, 2000}},
                              3000},
                    // A pause ends no idleness: the minutes before it were not played either.
                    ClockCase{"GoneThenPaused",
                              {{ClockCase::Run, 6 * Minute}, {ClockCase::Tick, 6 * Minute}, {ClockCase::Pause, 1000}},
                              0}),
    [](const testing::TestParamInfo<ClockCase>& test) { return test.param.Name; });

TEST_F(Table, APauseCoversTheBoardAndNothingCanBePlayedUntilItGoesOn)
{
    Put(Cycle);
    (void)Played.PickUpOrDropAtCursor();
    const TTableChange paused = Played.Pause();
    EXPECT_TRUE(paused.WholeBoard);
    EXPECT_TRUE(Played.Paused());
    EXPECT_EQ(Played.TipText(), TipPaused);
    EXPECT_FALSE(Played.HeldCell());
    EXPECT_FALSE(Played.PressPiece({0, 0}, TPuzzleTable::TPress::Plain).Any());
    EXPECT_FALSE(Played.CanDrag());
    EXPECT_FALSE(Played.Flip({0, 0}, true).Any());
    EXPECT_FALSE(Played.MoveCursor(1, 0).Any());
    EXPECT_FALSE(Played.PickUpOrDropAtCursor().Any());
    EXPECT_FALSE(Played.Undo().Any());
    EXPECT_FALSE(Played.Pause().Any());
    const TTableChange resumed = Played.Resume();
    EXPECT_TRUE(resumed.WholeBoard);
    EXPECT_FALSE(Played.Paused());
    EXPECT_EQ(Played.TipText(), TipRandomize);
    EXPECT_FALSE(Played.Resume().Any());
    // A game not in play is not paused.
    (void)Played.StartNewGame(CutOf(Cycle), {5, 5}, "C:\\cat.bmp");
    EXPECT_FALSE(Played.Pause().Any());
}
