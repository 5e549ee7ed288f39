// The rules of the game, as every window and file reaches them: drops, flips,
// the shuffle, a new game, a restored game and the marked cell.
#include "Boards.h"
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TGame GameOf(const TBoard& board, int32_t moves = 0, int32_t wrongMoves = 0)
{
    TGame game;
    game.RestoreGame(board, moves, wrongMoves);
    return game;
}

std::vector<TCell> Redrawn(const TGameChange& change)
{
    return std::vector<TCell>(change.Redrawn.begin(), change.Redrawn.end());
}

// Answers every draw of the shuffle passes with the cell being visited, so
// each exchange is of a cell with itself, and every flip draw with 1.
struct SelfSwapSource {
    int Columns;
    int Passes = 0;
    int operator()(int n)
    {
        if (Passes >= 5 * Columns * 2)
            return 1 % n;
        const int cell = Passes / 2;
        const int value = Passes % 2 == 0 ? cell % Columns : 0;
        ++Passes;
        return value % n;
    }
};

} // namespace

struct DropCase {
    const char* Name;
    TBoard Board;
    TCell From;
    TCell To;
    bool Accepted;
    int32_t Moves;
    int32_t WrongMoves;
    bool Solved;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameDrop : public testing::TestWithParam<DropCase> {};

// Every game starts with 4 moves and 2 wrong moves behind it.
TEST_P(GameDrop, SwapsAndCountsOnlyWhatTheRulesAllow)
{
    const DropCase& c = GetParam();
    TGame game = GameOf(c.Board, 4, 2);
    const TBoard before = game.Board();
    EXPECT_EQ(game.AcceptsDrop(c.From, c.To), c.Accepted);

    const TGameChange change = game.Drop(c.From, c.To);

    EXPECT_EQ(game.MovesCount(), c.Moves);
    EXPECT_EQ(game.WrongMoves(), c.WrongMoves);
    // Only a drop that was made can solve the puzzle.
    EXPECT_EQ(change.Solved, c.Accepted && c.Solved);
    EXPECT_EQ(game.IsSolved(), c.Solved);
    EXPECT_FALSE(change.WholeBoard);
    if (!c.Accepted) {
        EXPECT_FALSE(change.Any());
        EXPECT_FALSE(game.GameModified());
        for (int32_t r = 0; r < before.ResultedRows; ++r)
            for (int32_t col = 0; col < before.ResultedColumns; ++col)
                EXPECT_EQ(game.Board().Pieces[col][r], before.Pieces[col][r]);
        return;
    }
    EXPECT_TRUE(game.GameModified());
    EXPECT_TRUE(change.ProgressChanged);
    EXPECT_EQ(change.WrongMovesChanged, c.WrongMoves != 2);
    // The target first, then the source, as the two cells are drawn.
    EXPECT_EQ(Redrawn(change), (std::vector<TCell>{c.To, c.From}));
    EXPECT_EQ(game.PieceAt(c.To), before.Pieces[c.From.Column][c.From.Row]);
    EXPECT_EQ(game.PieceAt(c.From), before.Pieces[c.To.Column][c.To.Row]);
}

// The 3 x 2 board: the top row holds the homes 1, 2, 0 (all out of place),
// the bottom row the homes 0 and 1 in place and then 2 in place.
const TBoard Cycle = BoardOf({{{1, 0}, {2, 0}, {0, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
// Two pieces of the top row exchanged, the rest home.
const TBoard OneSwapLeft = BoardOf({{{1, 0}, {0, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
const TBoard Solved = BoardOf({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}});

INSTANTIATE_TEST_SUITE_P(
    Rules, GameDrop,
    testing::Values(DropCase{"OntoItsOwnCell", Cycle, {0, 0}, {0, 0}, false, 4, 2, false},
                    DropCase{"OntoACellInPlace", Cycle, {0, 0}, {1, 1}, false, 4, 2, false},
                    DropCase{"FromACellInPlace", Cycle, {2, 1}, {0, 0}, false, 4, 2, false},
                    DropCase{"OutOfTheBoardRight", Cycle, {0, 0}, {3, 0}, false, 4, 2, false},
                    DropCase{"OutOfTheBoardBelow", Cycle, {0, 0}, {0, 2}, false, 4, 2, false},
                    DropCase{"FromNoCell", Cycle, {-1, -1}, {0, 0}, false, 4, 2, false},
                    // the piece of home 1 lands in column 1: right, though the other one is not home
                    DropCase{"RightMove", Cycle, {0, 0}, {1, 0}, true, 5, 2, false},
                    // the piece of home 1 lands in column 2, the other one comes home: still wrong
                    DropCase{"WrongMove", Cycle, {0, 0}, {2, 0}, true, 5, 3, false},
                    DropCase{"TheMoveThatSolves", OneSwapLeft, {1, 0}, {0, 0}, true, 5, 2, true},
                    DropCase{"AfterSolved", Solved, {0, 0}, {1, 0}, false, 4, 2, true}),
    [](const testing::TestParamInfo<DropCase>& test) { return test.param.Name; });

TEST(Game, ACounterAtItsLargestStaysThere)
{
    const int32_t largest = std::numeric_limits<int32_t>::max();
    TGame game = GameOf(Cycle, largest, largest);
    game.Drop({0, 0}, {2, 0});
    EXPECT_EQ(game.MovesCount(), largest);
    EXPECT_EQ(game.WrongMoves(), largest);
}

struct FlipCase {
    const char* Name;
    TCell Cell;
    bool Horizontally;
    bool Flipped;
};

void PrintTo(const FlipCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameFlip : public testing::TestWithParam<FlipCase> {};

TEST_P(GameFlip, MirrorsAPieceOutOfPlaceWithoutAMoveOrAChangeToSave)
{
    const FlipCase& c = GetParam();
    TGame game = GameOf(Cycle, 3, 1);
    const TGameChange change = c.Horizontally ? game.FlipHorizontally(c.Cell) : game.FlipVertically(c.Cell);
    EXPECT_EQ(game.MovesCount(), 3);
    EXPECT_EQ(game.WrongMoves(), 1);
    EXPECT_FALSE(game.GameModified());
    EXPECT_FALSE(change.ProgressChanged);
    EXPECT_FALSE(change.WrongMovesChanged);
    if (!c.Flipped) {
        EXPECT_FALSE(change.Any());
        return;
    }
    EXPECT_EQ(Redrawn(change), std::vector<TCell>{c.Cell});
    EXPECT_EQ(game.PieceAt(c.Cell).FlipHorizontal, c.Horizontally ? 1 : 0);
    EXPECT_EQ(game.PieceAt(c.Cell).FlipVertical, c.Horizontally ? 0 : 1);
    // A second flip puts it back.
    c.Horizontally ? game.FlipHorizontally(c.Cell) : game.FlipVertically(c.Cell);
    EXPECT_EQ(game.PieceAt(c.Cell), Cycle.Pieces[c.Cell.Column][c.Cell.Row]);
}

INSTANTIATE_TEST_SUITE_P(Rules, GameFlip,
                         testing::Values(FlipCase{"HorizontallyOutOfPlace", {1, 0}, true, true},
                                         FlipCase{"VerticallyOutOfPlace", {2, 0}, false, true},
                                         FlipCase{"APieceInPlace", {0, 1}, true, false},
                                         FlipCase{"OffTheBoard", {3, 1}, false, false}),
                         [](const testing::TestParamInfo<FlipCase>& test) { return test.param.Name; });

TEST(Game, RandomizeStartsAModifiedGameWithNoMovesEvenWhenEveryPieceCameHome)
{
    TGame game(SelfSwapSource{6});
    game.NewGame(6, 1);
    const TGameChange change = game.Randomize(true);
    EXPECT_TRUE(game.GameModified());
    EXPECT_TRUE(game.IsSolved());
    // Nothing was played: no ending, no clock.
    EXPECT_FALSE(change.Solved);
    EXPECT_EQ(game.Stage(), TGameStage::Ordered);
    EXPECT_FALSE(game.ClockRunning());
    EXPECT_TRUE(change.WholeBoard);
    EXPECT_TRUE(change.ProgressChanged);
    EXPECT_TRUE(change.WrongMovesChanged);
    // Every piece is in place, so none is flipped.
    for (int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(game.PieceAt({c, 0}), (TPiece{c, 0, 0, 0}));
}

TEST(Game, RandomizeResetsTheCountersAndShufflesEveryCellInUse)
{
    TGame game;
    game.NewGame(30, 30);
    game.RestoreGame(game.Board(), 12, 5);
    const TGameChange change = game.Randomize(true);
    EXPECT_EQ(game.MovesCount(), 0);
    EXPECT_EQ(game.WrongMoves(), 0);
    EXPECT_TRUE(change.WholeBoard);
    EXPECT_GT(game.CountRemainingPieces(), 800);
    EXPECT_TRUE(game.Board().HoldsEachPieceOnce(30, 30));
}

TEST(Game, RandomizeWithoutFlippingClearsTheFlipsOfALoadedGame)
{
    TBoard flipped = Cycle;
    for (int32_t c = 0; c < 3; ++c)
        flipped.Pieces[c][0].FlipHorizontal = flipped.Pieces[c][0].FlipVertical = 1;
    TGame game = GameOf(flipped);
    game.Randomize(false);
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c) {
            EXPECT_EQ(game.PieceAt({c, r}).FlipHorizontal, 0);
            EXPECT_EQ(game.PieceAt({c, r}).FlipVertical, 0);
        }
}

TEST(Game, WithoutABoardNothingCanBePlayed)
{
    TGame game;
    EXPECT_FALSE(game.HasBoard());
    EXPECT_FALSE(game.Randomize(true).Any());
    EXPECT_FALSE(game.GameModified());
    EXPECT_FALSE(game.Drop({0, 0}, {1, 0}).Any());
    EXPECT_FALSE(game.FlipHorizontally({0, 0}).Any());
    EXPECT_FALSE(game.MarkCell({0, 0}).Any());
    EXPECT_FALSE(game.IsPieceInPlace({0, 0}));
    EXPECT_THROW(game.PieceAt({0, 0}), std::out_of_range);
}

TEST(Game, ANewGameIsOrderedWithNothingCountedOrToSave)
{
    TGame game = GameOf(Cycle, 9, 4);
    game.FlipHorizontally({0, 0});
    game.Drop({0, 0}, {2, 0});
    ASSERT_TRUE(game.GameModified());

    const TGameChange change = game.NewGame(4, 2);

    EXPECT_TRUE(change.WholeBoard);
    EXPECT_EQ(game.ResultedColumns(), 4);
    EXPECT_EQ(game.ResultedRows(), 2);
    EXPECT_EQ(game.MovesCount(), 0);
    EXPECT_EQ(game.WrongMoves(), 0);
    EXPECT_FALSE(game.GameModified());
    EXPECT_EQ(game.CountRemainingPieces(), 0);
    EXPECT_EQ(game.PieceAt({0, 0}), (TPiece{0, 0, 0, 0}));
    EXPECT_EQ(game.PieceAt({3, 1}), (TPiece{3, 1, 0, 0}));
    // Nothing can be picked up from an ordered board.
    EXPECT_FALSE(game.CanPickUp({1, 1}));
    EXPECT_THROW(game.NewGame(0, 5), std::out_of_range);
    EXPECT_THROW(game.NewGame(5, 31), std::out_of_range);
}

TEST(Game, ARestoredGameMustHoldEachPieceOnceAndCountsNoNegatives)
{
    TGame game = GameOf(Cycle, 3, 1);
    TBoard twice = Cycle;
    twice.Pieces[1][0] = twice.Pieces[0][0];
    EXPECT_THROW(game.RestoreGame(twice, 0, 0), std::invalid_argument);
    EXPECT_THROW(game.RestoreGame(Solved, -1, 0), std::invalid_argument);
    EXPECT_THROW(game.RestoreGame(Solved, 0, -1), std::invalid_argument);
    EXPECT_THROW(game.RestoreGame(TBoard(), 0, 0), std::invalid_argument);
    // What was there stays.
    EXPECT_EQ(game.MovesCount(), 3);
    EXPECT_EQ(game.ResultedColumns(), 3);
    EXPECT_EQ(game.PieceAt({0, 0}), Cycle.Pieces[0][0]);
}

TEST(Game, MarkingACellUnmarksTheOneBeforeIfItIsStillOnTheBoard)
{
    TGame game = GameOf(Cycle);
    TGameChange first = game.MarkCell({2, 1});
    ASSERT_TRUE(first.Marked);
    EXPECT_EQ(*first.Marked, (TCell{2, 1}));
    // (0, 0), the first mark, is on the board.
    ASSERT_TRUE(first.Unmarked);
    EXPECT_EQ(*first.Unmarked, (TCell{0, 0}));

    const TGameChange second = game.MarkCell({1, 0});
    EXPECT_EQ(*second.Unmarked, (TCell{2, 1}));
    EXPECT_EQ(*second.Marked, (TCell{1, 0}));
    EXPECT_EQ(game.MarkedCell(), (TCell{1, 0}));
    EXPECT_FALSE(game.GameModified());

    EXPECT_FALSE(game.MarkCell({3, 0}).Any());
    EXPECT_EQ(game.MarkedCell(), (TCell{1, 0}));

    game.MarkCell({2, 1});
    game.NewGame(2, 1);
    const TGameChange onSmaller = game.MarkCell({1, 0});
    EXPECT_FALSE(onSmaller.Unmarked);
    EXPECT_TRUE(onSmaller.Marked);
}

TEST(Game, TheChosenGridSizeStaysWithinItsLimits)
{
    TGame game;
    EXPECT_EQ(game.ColumnsCount(), DefaultGridCount);
    EXPECT_EQ(game.RowsCount(), DefaultGridCount);
    game.ChooseGridSize(MinGridCount, MaxGridCount);
    EXPECT_EQ(game.ColumnsCount(), 5);
    EXPECT_EQ(game.RowsCount(), 30);
    EXPECT_THROW(game.ChooseGridSize(4, 7), std::out_of_range);
    EXPECT_THROW(game.ChooseGridSize(7, 31), std::out_of_range);
    EXPECT_EQ(game.ColumnsCount(), 5);
}

TEST(Game, SavingLeavesNothingToSave)
{
    TGame game = GameOf(Cycle);
    game.Drop({0, 0}, {1, 0});
    ASSERT_TRUE(game.GameModified());
    game.MarkSaved();
    EXPECT_FALSE(game.GameModified());
    EXPECT_EQ(game.MovesCount(), 1);
}

// A clock the test moves by hand.
struct TestTime {
    int64_t Now = 1000;
    TTimeSource Source()
    {
        return [this] { return Now; };
    }
};

struct HistoryStep {
    enum Kind { Drop, FlipH, Undo, Redo } What;
    TCell From{};
    TCell To{};
};

struct HistoryCase {
    const char* Name;
    TBoard Board;
    std::vector<HistoryStep> Steps;
    // After the steps: the board's top row (home columns), the counters, and what can be taken back.
    std::vector<int32_t> TopRow;
    int32_t Moves;
    int32_t WrongMoves;
    bool CanUndo;
    bool CanRedo;
    TGameStage Stage;
};

void PrintTo(const HistoryCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameHistory : public testing::TestWithParam<HistoryCase> {};

// Every game starts with 4 moves and 2 wrong moves behind it.
TEST_P(GameHistory, TakesBackAndRedoesMovesAndFlipsWithTheirCounters)
{
    const HistoryCase& c = GetParam();
    TGame game = GameOf(c.Board, 4, 2);
    for (const HistoryStep& step : c.Steps) {
        switch (step.What) {
        case HistoryStep::Drop:
            ASSERT_TRUE(game.Drop(step.From, step.To).Any());
            break;
        case HistoryStep::FlipH:
            ASSERT_TRUE(game.FlipHorizontally(step.From).Any());
            break;
        case HistoryStep::Undo:
            ASSERT_TRUE(game.Undo().Any());
            break;
        case HistoryStep::Redo:
            ASSERT_TRUE(game.Redo().Any());
            break;
        }
    }
    std::vector<int32_t> top;
    for (int32_t column = 0; column < game.ResultedColumns(); ++column)
        top.push_back(game.PieceAt({column, 0}).HomeColumn);
    EXPECT_EQ(top, c.TopRow);
    EXPECT_EQ(game.MovesCount(), c.Moves);
    EXPECT_EQ(game.WrongMoves(), c.WrongMoves);
    EXPECT_EQ(game.CanUndo(), c.CanUndo);
    EXPECT_EQ(game.CanRedo(), c.CanRedo);
    EXPECT_EQ(game.Stage(), c.Stage);
    EXPECT_TRUE(game.Board().HoldsEachPieceOnce(game.ResultedColumns(), game.ResultedRows()));
}

const HistoryStep WrongDrop{HistoryStep::Drop, {0, 0}, {2, 0}};
const HistoryStep RightDrop{HistoryStep::Drop, {0, 0}, {1, 0}};
const HistoryStep UndoStep{HistoryStep::Undo};
const HistoryStep RedoStep{HistoryStep::Redo};

INSTANTIATE_TEST_SUITE_P(
    Sequences, GameHistory,
    testing::Values(
        HistoryCase{"NothingPlayed", Cycle, {}, {1, 2, 0}, 4, 2, false, false, TGameStage::Playing},
        HistoryCase{"AWrongMoveUndone", Cycle, {WrongDrop, UndoStep}, {1, 2, 0}, 4, 2, false, true,
                    TGameStage::Playing},
        HistoryCase{"AWrongMoveRedone", Cycle, {WrongDrop, UndoStep, RedoStep}, {0, 2, 1}, 5, 3, true, false,
                    TGameStage::Playing},
        HistoryCase{"TwoMovesUndoneOneByOne",
                    Cycle,
                    {RightDrop, {HistoryStep::Drop, {0, 0}, {2, 0}}, UndoStep, UndoStep},
                    {1, 2, 0},
                    4,
                    2,
                    false,
                    true,
                    TGameStage::Playing},
        // The second move solved the puzzle; its undo plays on.
        HistoryCase{"AfterSolved",
                    Cycle,
                    {RightDrop, {HistoryStep::Drop, {0, 0}, {2, 0}}, UndoStep},
                    {2, 1, 0},
                    5,
                    2,
                    true,
                    true,
                    TGameStage::Playing},
        HistoryCase{"SolvedAgainByRedo",
                    Cycle,
                    {RightDrop, {HistoryStep::Drop, {0, 0}, {2, 0}}, UndoStep, RedoStep},
                    {0, 1, 2},
                    6,
                    2,
                    true,
                    false,
                    TGameStage::Finished},
        // A new move after an undo drops the step that could have been redone.
        HistoryCase{"RedoDroppedByANewMove", Cycle, {WrongDrop, UndoStep, RightDrop}, {2, 1, 0}, 5, 2, true, false,
                    TGameStage::Playing},
        // A flip is taken back like a move, but counts nothing.
        HistoryCase{"AFlipUndone",
                    Cycle,
                    {{HistoryStep::FlipH, {1, 0}}, WrongDrop, UndoStep, UndoStep},
                    {1, 2, 0},
                    4,
                    2,
                    false,
                    true,
                    TGameStage::Playing}),
    [](const testing::TestParamInfo<HistoryCase>& test) { return test.param.Name; });

TEST(Game, UndoGivesBackTheFlipsAndRedrawsTheCellsOfTheStep)
{
    TGame game = GameOf(Cycle);
    game.FlipHorizontally({1, 0});
    game.Drop({1, 0}, {0, 0});
    const TGameChange undone = game.Undo();
    EXPECT_EQ(Redrawn(undone), (std::vector<TCell>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(undone.ProgressChanged);
    EXPECT_TRUE(undone.HistoryChanged);
    EXPECT_EQ(game.PieceAt({1, 0}), (TPiece{2, 0, 1, 0}));
    const TGameChange flipUndone = game.Undo();
    EXPECT_EQ(Redrawn(flipUndone), (std::vector<TCell>{{1, 0}}));
    EXPECT_FALSE(flipUndone.ProgressChanged);
    EXPECT_EQ(game.PieceAt({1, 0}), (TPiece{2, 0, 0, 0}));
    EXPECT_FALSE(game.Undo().Any());
}

TEST(Game, ANewGameAShuffleAndALoadEachBeginTheHistoryAfresh)
{
    TGame game = GameOf(Cycle);
    game.Drop({0, 0}, {2, 0});
    game.Undo();
    ASSERT_TRUE(game.CanRedo());
    game.Randomize(false);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.CanRedo());
    game.Drop({0, 0}, {1, 0});
    game.RestoreGame(Cycle, 0, 0);
    EXPECT_FALSE(game.CanUndo());
    game.Drop({0, 0}, {2, 0});
    game.NewGame(5, 5);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_EQ(game.Stage(), TGameStage::Ordered);
}

TEST(Game, OnlyTheMoveThatBringsTheLastPieceHomeFinishesTheGame)
{
    TGame game = GameOf(OneSwapLeft);
    const TGameChange solving = game.Drop({1, 0}, {0, 0});
    EXPECT_TRUE(solving.Solved);
    EXPECT_EQ(game.Stage(), TGameStage::Finished);
    // A loaded game that is solved already was not finished by the player.
    EXPECT_EQ(GameOf(Solved).Stage(), TGameStage::Ordered);
    EXPECT_EQ(TGame().Stage(), TGameStage::Empty);
}

TEST(Game, TheClockRunsFromTheShuffleWhileThePlayerIsThereUntilTheEnd)
{
    TestTime time;
    TGame game({}, time.Source());
    game.NewGame(3, 1);
    time.Now += 5000;
    EXPECT_EQ(game.PlayingTime(), 0);
    EXPECT_FALSE(game.ClockRunning());

    game.RestoreGame(Cycle, 0, 0);
    EXPECT_TRUE(game.ClockRunning());
    time.Now += 2500;
    EXPECT_EQ(game.PlayingTime(), 2500);
    // Away: the window inactive, minimised or hidden.
    game.SetPlayerAway(true);
    time.Now += 60000;
    EXPECT_EQ(game.PlayingTime(), 2500);
    game.SetPlayerAway(false);
    time.Now += 500;
    EXPECT_EQ(game.PlayingTime(), 3000);

    game.Drop({0, 0}, {1, 0});
    game.Drop({0, 0}, {2, 0});
    ASSERT_EQ(game.Stage(), TGameStage::Finished);
    time.Now += 9000;
    EXPECT_EQ(game.PlayingTime(), 3000);
    EXPECT_FALSE(game.ClockRunning());
    // Taking the last move back plays on, and the clock with it; the grid comes back.
    EXPECT_TRUE(game.Undo().WholeBoard);
    time.Now += 1000;
    EXPECT_EQ(game.PlayingTime(), 4000);
}

TEST(Game, AShuffleStartsTheClockAtZeroAndALoadGoesOnFromItsTime)
{
    TestTime time;
    TGame game({}, time.Source());
    game.RestoreGame(Cycle, 3, 1, 61000);
    time.Now += 1000;
    EXPECT_EQ(game.PlayingTime(), 62000);
    game.Randomize(false);
    EXPECT_EQ(game.PlayingTime(), 0);
    time.Now += 700;
    EXPECT_EQ(game.PlayingTime(), game.Stage() == TGameStage::Playing ? 700 : 0);
    // A player away at the shuffle starts no clock.
    game.SetPlayerAway(true);
    game.Randomize(false);
    time.Now += 700;
    EXPECT_EQ(game.PlayingTime(), 0);
    EXPECT_THROW(game.RestoreGame(Cycle, 0, 0, -1), std::invalid_argument);
}

TEST(GameClock, ShowsMinutesAndSecondsAndHoursPastAnHour)
{
    EXPECT_EQ(PlayingTimeText(0), "0:00");
    EXPECT_EQ(PlayingTimeText(999), "0:00");
    EXPECT_EQ(PlayingTimeText(65000), "1:05");
    EXPECT_EQ(PlayingTimeText(3599999), "59:59");
    EXPECT_EQ(PlayingTimeText(3600000), "1:00:00");
    EXPECT_EQ(PlayingTimeText(3723000), "1:02:03");
    EXPECT_EQ(PlayingTimeText(-5), "0:00");
}
