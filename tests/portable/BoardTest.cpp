#include "game/core/Board.h"
#include "system/MyMath.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A board of the given size with every piece at home.
TBoard OrderedBoard(int columns, int rows)
{
    TBoard board;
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

} // namespace

TEST(Board, StartsAsAnOrdered30x30GridWithNothingInUse)
{
    TBoard board;
    EXPECT_EQ(board.ResultedColumns, 0);
    EXPECT_EQ(board.ResultedRows, 0);
    EXPECT_EQ(board.Pieces[29][29].HomeColumn, 29);
    EXPECT_EQ(board.Pieces[29][29].HomeRow, 29);
    EXPECT_EQ(board.CountRemainingPieces(), 0);
    EXPECT_FALSE(board.IsOnBoard(0, 0));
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

TEST(Board, SwapCarriesTheFlips)
{
    TBoard board = OrderedBoard(3, 3);
    board.Pieces[0][0].FlipHorizontal = 1;
    board.SwapPieces(0, 0, 2, 1);
    EXPECT_EQ(board.Pieces[2][1].HomeColumn, 0);
    EXPECT_EQ(board.Pieces[2][1].HomeRow, 0);
    EXPECT_EQ(board.Pieces[2][1].FlipHorizontal, 1);
    EXPECT_EQ(board.Pieces[0][0].HomeColumn, 2);
    EXPECT_EQ(board.Pieces[0][0].FlipHorizontal, 0);
    EXPECT_EQ(board.CountRemainingPieces(), 2);
}

TEST(Board, CellsOutsideTheBoardInUseAreRefused)
{
    TBoard board = OrderedBoard(5, 4);
    EXPECT_THROW(board.SwapPieces(0, 0, 5, 0), std::out_of_range);
    EXPECT_THROW(board.SwapPieces(-1, 0, 1, 1), std::out_of_range);
    EXPECT_THROW(board.IsPieceInPlace(0, 4), std::out_of_range);
    EXPECT_THROW(board.FlipPieceVertically(30, 30), std::out_of_range);
    EXPECT_FALSE(board.IsOnBoard(5, 0));
    EXPECT_FALSE(board.IsOnBoard(0, -1));
    EXPECT_TRUE(board.IsOnBoard(4, 3));
}

TEST(Board, RandomizeKeepsAPermutationAndFlipsOnlyPiecesOutOfPlace)
{
    TBoard board = OrderedBoard(30, 30);
    board.RandomizePieces(true, &Random);
    EXPECT_TRUE(IsPermutation(board));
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
    TBoard board = OrderedBoard(3, 2);
    board.RandomizePieces(true, [&](int n) {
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
    board.RandomizePieces(false, &Random);
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(board.Pieces[c][0].HomeRow, 0);
    EXPECT_TRUE(IsPermutation(board));
    EXPECT_EQ(board.Pieces[0][1].HomeColumn, 4);
    EXPECT_EQ(board.Pieces[0][1].FlipVertical, 1);
}

TEST(Board, RandomizeWithoutFlippingClearsEveryFlip)
{
    TBoard board = OrderedBoard(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            board.Pieces[c][r].FlipHorizontal = board.Pieces[c][r].FlipVertical = 1;
    board.RandomizePieces(false, &Random);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(board.Pieces[c][r].FlipHorizontal, 0);
            EXPECT_EQ(board.Pieces[c][r].FlipVertical, 0);
        }
}

TEST(Board, FlipsToggleOneFlagOfTheCell)
{
    TBoard board = OrderedBoard(5, 5);
    board.FlipPieceHorizontally(1, 2);
    board.FlipPieceVertically(1, 2);
    board.FlipPieceVertically(1, 2);
    EXPECT_EQ(board.Pieces[1][2].FlipHorizontal, 1);
    EXPECT_EQ(board.Pieces[1][2].FlipVertical, 0);
}

TEST(Board, HoldsEachPieceOnceOnlyForAPermutationOfItsCells)
{
    TBoard board = OrderedBoard(5, 5);
    EXPECT_TRUE(board.HoldsEachPieceOnce(5, 5));
    board.SwapPieces(0, 0, 4, 4);
    EXPECT_TRUE(board.HoldsEachPieceOnce(5, 5));
    board.Pieces[1][1].HomeColumn = 2; // (2, 1) now twice, (1, 1) never
    EXPECT_FALSE(board.HoldsEachPieceOnce(5, 5));
    board.ResetPieces(5, 5);
    board.Pieces[0][0] = TPiece{5, 0, 0, 0}; // outside the 5 x 5 board
    EXPECT_FALSE(board.HoldsEachPieceOnce(5, 5));
    EXPECT_FALSE(board.HoldsEachPieceOnce(31, 5));
}
