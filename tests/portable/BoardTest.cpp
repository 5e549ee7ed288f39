#include "game/Board.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// A board of the given size with every piece at home.
TBoard OrderedBoard(int columns, int rows, TRandomSource random = {})
{
    TBoard board(std::move(random));
    board.ResultedColumns = columns;
    board.ResultedRows = rows;
    board.ResetPieces(columns, rows);
    return board;
}

bool IsPermutation(const TBoard& board)
{
    std::set<std::pair<int, int>> homes;
    for (int r = 0; r < board.ResultedRows; ++r)
        for (int c = 0; c < board.ResultedColumns; ++c) {
            const TPiece& piece = board.Pieces[c][r];
            if (piece.HomeColumn < 0 || piece.HomeColumn >= board.ResultedColumns || piece.HomeRow < 0 ||
                piece.HomeRow >= board.ResultedRows)
                return false;
            homes.insert({piece.HomeColumn, piece.HomeRow});
        }
    return homes.size() == static_cast<size_t>(board.ResultedColumns * board.ResultedRows);
}

// Answers every draw of the shuffle passes with the cell being visited, so
// each exchange is of a cell with itself; records the n of every draw.
struct SelfSwapSource {
    int Columns;
    std::vector<int>* Draws;
    int Count = 0;
    int operator()(int n)
    {
        Draws->push_back(n);
        const int cell = Count / 2;
        const int value = Count % 2 == 0 ? cell % Columns : (cell / Columns) % n;
        ++Count;
        return value % n;
    }
};

} // namespace

TEST(Board, StartsAsAnOrdered30x30GridWithNothingInUse)
{
    TBoard board;
    EXPECT_EQ(board.ResultedColumns, 0);
    EXPECT_EQ(board.ResultedRows, 0);
    EXPECT_EQ(board.DragColumn, -1);
    EXPECT_EQ(board.DragRow, -1);
    EXPECT_EQ(board.Pieces[29][29].HomeColumn, 29);
    EXPECT_EQ(board.Pieces[29][29].HomeRow, 29);
    EXPECT_TRUE(board.IsSolved());
}

TEST(Board, ResetPiecesOrdersOnlyTheGivenCells)
{
    TBoard board;
    board.Pieces[3][0] = TPiece{7, 8, 1, 1};
    board.Pieces[2][1] = TPiece{5, 5, 1, 0};
    board.ResetPieces(3, 2);
    const TPiece& reset = board.Pieces[2][1];
    EXPECT_EQ(reset.HomeColumn, 2);
    EXPECT_EQ(reset.HomeRow, 1);
    EXPECT_EQ(reset.FlipHorizontal, 0);
    EXPECT_EQ(reset.FlipVertical, 0);
    const TPiece& untouched = board.Pieces[3][0];
    EXPECT_EQ(untouched.HomeColumn, 7);
    EXPECT_EQ(untouched.HomeRow, 8);
    EXPECT_EQ(untouched.FlipHorizontal, 1);
}

TEST(Board, ResetPiecesRefusesABoardLargerThanTheGrid)
{
    TBoard board;
    EXPECT_THROW(board.ResetPieces(31, 5), std::out_of_range);
    EXPECT_THROW(board.ResetPieces(5, 31), std::out_of_range);
}

TEST(Board, ComputePieceSizeTruncatesTheAreaLessItsMargins)
{
    TBoard board;
    board.ColumnsCount = 7;
    board.RowsCount = 6;
    board.ComputePieceSize(425, 515, 20);
    EXPECT_EQ(board.PieceWidth, 415 / 7);
    EXPECT_EQ(board.PieceHeight, 490 / 6);
}

TEST(Board, ComputePieceSizeRefusesNoColumnsOrRows)
{
    TBoard board;
    board.ColumnsCount = 0;
    EXPECT_THROW(board.ComputePieceSize(425, 515, 20), std::invalid_argument);
    board.ColumnsCount = 7;
    board.RowsCount = 0;
    EXPECT_THROW(board.ComputePieceSize(425, 515, 20), std::invalid_argument);
}

TEST(Board, SwapCarriesTheFlipsAndMarksTheGameModified)
{
    TBoard board = OrderedBoard(3, 3);
    board.Pieces[0][0].FlipHorizontal = 1;
    board.SwapPieces(0, 0, 2, 1);
    EXPECT_TRUE(board.GameModified);
    EXPECT_EQ(board.Pieces[2][1].HomeColumn, 0);
    EXPECT_EQ(board.Pieces[2][1].HomeRow, 0);
    EXPECT_EQ(board.Pieces[2][1].FlipHorizontal, 1);
    EXPECT_EQ(board.Pieces[0][0].HomeColumn, 2);
    EXPECT_EQ(board.Pieces[0][0].FlipHorizontal, 0);
    EXPECT_EQ(board.MovesCount, 0);
    EXPECT_EQ(board.CountRemainingPieces(), 2);
}

TEST(Board, CellsOutsideTheBoardInUseAreRefused)
{
    TBoard board = OrderedBoard(5, 4);
    EXPECT_THROW(board.SwapPieces(0, 0, 5, 0), std::out_of_range);
    EXPECT_THROW(board.SwapPieces(-1, 0, 1, 1), std::out_of_range);
    EXPECT_THROW(board.IsPieceInPlace(0, 4), std::out_of_range);
    EXPECT_THROW(board.FlipPieceVertically(30, 30), std::out_of_range);
    EXPECT_FALSE(board.GameModified);
}

TEST(Board, RandomizeKeepsAPermutationAndFlipsOnlyPiecesOutOfPlace)
{
    TBoard board = OrderedBoard(30, 30);
    board.RandomizePieces(true);
    EXPECT_TRUE(IsPermutation(board));
    EXPECT_TRUE(board.GameModified);
    int flipped = 0;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c) {
            const TPiece& piece = board.Pieces[c][r];
            if (board.IsPieceInPlace(c, r)) {
                EXPECT_EQ(piece.FlipHorizontal, 0) << c << "," << r;
                EXPECT_EQ(piece.FlipVertical, 0) << c << "," << r;
            }
            EXPECT_LE(piece.FlipHorizontal, 1);
            EXPECT_LE(piece.FlipVertical, 1);
            flipped += piece.FlipHorizontal + piece.FlipVertical;
        }
    EXPECT_GT(board.CountRemainingPieces(), 800);
    EXPECT_GT(flipped, 0);
}

TEST(Board, RandomizeDrawsColumnThenRowForEveryCellThenTwoFlipsPerPieceOutOfPlace)
{
    std::vector<int> draws;
    int call = 0;
    // Sends every piece of the first pass one column to the right (wrapping),
    // and keeps every later exchange a swap of a cell with itself.
    TBoard board = OrderedBoard(3, 2, [&](int n) {
        draws.push_back(n);
        const int index = call++;
        const int pair = index / 2;
        const int cell = pair % 6;
        int value = cell % 3;
        if (index % 2 == 1)
            value = cell / 3;
        else if (pair < 6)
            value = (cell % 3 + 1) % 3;
        return value % n;
    });
    board.RandomizePieces(true);
    ASSERT_EQ(draws.size(), 5u * 6u * 2u + 2u * static_cast<size_t>(board.CountRemainingPieces()));
    for (size_t i = 0; i < 60; ++i)
        EXPECT_EQ(draws[i], i % 2 == 0 ? 3 : 2) << "draw " << i;
    for (size_t i = 60; i < draws.size(); ++i)
        EXPECT_EQ(draws[i], 2) << "draw " << i;
    EXPECT_TRUE(IsPermutation(board));
}

TEST(Board, RandomizeOfASingleRowOnlyExchangesWithinThatRow)
{
    TBoard board = OrderedBoard(12, 1);
    board.Pieces[0][1] = TPiece{4, 4, 1, 1}; // outside the board in use
    board.RandomizePieces(false);
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(board.Pieces[c][0].HomeRow, 0);
    EXPECT_TRUE(IsPermutation(board));
    EXPECT_EQ(board.Pieces[0][1].HomeColumn, 4);
    EXPECT_EQ(board.Pieces[0][1].FlipVertical, 1);
}

TEST(Board, ShuffleMarksTheGameModifiedEvenWhenEveryPieceCameHome)
{
    std::vector<int> draws;
    TBoard board = OrderedBoard(6, 1, SelfSwapSource{6, &draws});
    board.RandomizePieces(true);
    EXPECT_TRUE(board.GameModified);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(draws.size(), 5u * 6u * 2u); // no flip draws: every piece is in place
}

TEST(Board, RandomizeWithoutFlippingClearsEveryFlip)
{
    TBoard board = OrderedBoard(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            board.Pieces[c][r].FlipHorizontal = board.Pieces[c][r].FlipVertical = 1;
    board.RandomizePieces(false);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(board.Pieces[c][r].FlipHorizontal, 0);
            EXPECT_EQ(board.Pieces[c][r].FlipVertical, 0);
        }
}

TEST(Board, FlipsToggleWithoutCountingOrModifying)
{
    TBoard board = OrderedBoard(5, 5);
    board.FlipPieceHorizontally(1, 2);
    board.FlipPieceVertically(1, 2);
    board.FlipPieceVertically(1, 2);
    EXPECT_EQ(board.Pieces[1][2].FlipHorizontal, 1);
    EXPECT_EQ(board.Pieces[1][2].FlipVertical, 0);
    EXPECT_FALSE(board.GameModified);
    EXPECT_EQ(board.MovesCount, 0);
}

TEST(Board, AFlippedPieceMovedHomeIsInPlaceAndKeepsItsFlags)
{
    TBoard board = OrderedBoard(5, 5);
    board.SwapPieces(0, 0, 1, 0);
    board.FlipPieceHorizontally(1, 0); // the piece whose home is (0, 0)
    board.DragColumn = 1;
    board.DragRow = 0;
    ASSERT_TRUE(board.MoveDraggedPiece(0, 0));
    EXPECT_TRUE(board.IsPieceInPlace(0, 0));
    EXPECT_EQ(board.Pieces[0][0].FlipHorizontal, 1);
}

struct MoveCase {
    const char* Name;
    int TargetColumn; // the dragged piece, from (0, 0), is dropped here
    int ExpectedWrongMoves;
};

void PrintTo(const MoveCase& m, std::ostream* out)
{
    *out << m.Name;
}

class BoardMove : public testing::TestWithParam<MoveCase> {};

// On a 3 x 1 board holding the homes 1, 2, 0: the piece at (0, 0) belongs in
// column 1; the piece at (2, 0) belongs in column 0.
TEST_P(BoardMove, CountsAMoveAndAWrongMoveUnlessTheDraggedPieceLandsHome)
{
    TBoard board = OrderedBoard(3, 1);
    board.Pieces[0][0] = TPiece{1, 0, 0, 0};
    board.Pieces[1][0] = TPiece{2, 0, 0, 0};
    board.Pieces[2][0] = TPiece{0, 0, 0, 0};
    board.DragColumn = 0;
    board.DragRow = 0;
    ASSERT_TRUE(board.MoveDraggedPiece(GetParam().TargetColumn, 0));
    board.CountWrongMove(GetParam().TargetColumn, 0);
    EXPECT_EQ(board.MovesCount, 1);
    EXPECT_EQ(board.WrongMoves, GetParam().ExpectedWrongMoves);
    EXPECT_TRUE(board.GameModified);
}

INSTANTIATE_TEST_SUITE_P(Rule, BoardMove,
                         testing::Values(MoveCase{"DraggedPieceLandsHome", 1, 0},
                                         // the other piece reaches its home at the source: still wrong
                                         MoveCase{"OnlyTheOtherPieceLandsHome", 2, 1}),
                         [](const testing::TestParamInfo<MoveCase>& test) { return test.param.Name; });

TEST(Board, AMoveOntoItsOwnSourceDoesNothing)
{
    TBoard board = OrderedBoard(3, 3);
    board.SwapPieces(0, 0, 1, 1);
    board.GameModified = false;
    board.DragColumn = 1;
    board.DragRow = 1;
    EXPECT_FALSE(board.MoveDraggedPiece(1, 1));
    EXPECT_EQ(board.MovesCount, 0);
    EXPECT_FALSE(board.GameModified);
}

TEST(Board, TheLastCorrectMoveSolvesThePuzzle)
{
    TBoard board = OrderedBoard(5, 5);
    board.SwapPieces(3, 4, 4, 4);
    ASSERT_EQ(board.CountRemainingPieces(), 2);
    ASSERT_FALSE(board.IsSolved());
    board.DragColumn = 3;
    board.DragRow = 4;
    ASSERT_TRUE(board.MoveDraggedPiece(4, 4));
    EXPECT_FALSE(board.CountWrongMove(4, 4));
    EXPECT_EQ(board.CountRemainingPieces(), 0);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.WrongMoves, 0);
}

TEST(Board, ResetProgressKeepsTheWrongMoves)
{
    TBoard board = OrderedBoard(3, 3);
    board.MovesCount = 4;
    board.WrongMoves = 3;
    board.GameModified = true;
    board.ResetProgress();
    EXPECT_EQ(board.MovesCount, 0);
    EXPECT_EQ(board.WrongMoves, 3);
    EXPECT_FALSE(board.GameModified);
}
