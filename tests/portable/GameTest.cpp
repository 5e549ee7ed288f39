// The rules of the game, as every window and file reaches them: drops, flips,
// the shuffle, a new game, a restored game and the marked cell.
#include "game/Game.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A board given row by row, each cell naming the home of the piece lying there.
TBoard BoardOf(const std::vector<std::vector<TCell>>& rows)
{
    TBoard board;
    board.ResultedRows = static_cast<int32_t>(rows.size());
    board.ResultedColumns = static_cast<int32_t>(rows.front().size());
    for (int32_t r = 0; r < board.ResultedRows; ++r)
        for (int32_t c = 0; c < board.ResultedColumns; ++c)
            board.Pieces[c][r] = TPiece{rows[r][c].Column, rows[r][c].Row, 0, 0};
    return board;
}

TGame GameOf(const TBoard& board, int32_t moves = 0, int32_t wrongMoves = 0)
{
    TGame game;
    game.RestoreGame(board, moves, wrongMoves);
    return game;
}

std::vector<TCell> Redrawn(const TGameChange& change)
{
    return std::vector<TCell>(change.RedrawnCells, change.RedrawnCells + change.RedrawnCount);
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

std::ostream& operator<<(std::ostream& out, const TCell& cell)
{
    return out << "(" << cell.Column << ", " << cell.Row << ")";
}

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
    EXPECT_TRUE(change.Solved);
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
