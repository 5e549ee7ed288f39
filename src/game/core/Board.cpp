/*
 * Lays out, shuffles, swaps, mirrors and turns the pieces of a fixed grid, and tells which of them
 * lie in place. The cells in use are the first ResultedColumns by ResultedRows; swapping, flipping
 * and turning check their cells against that size and throw std::out_of_range outside it.
 * ResetPieces and HoldsEachPieceOnce take a size of their own instead, so they work whatever size
 * is in use.
 */
#include "game/core/Board.h"

#include <stdexcept>
#include <string>
#include <utility>

TBoard::TBoard()
{
    // Fills the whole grid while the size in use is still 0 x 0, so IsOnBoard refuses every cell
    // until that size is set.
    ResetPieces(MaxBoardColumns, MaxBoardRows);
}

void TBoard::ResetPieces(int32_t columns, int32_t rows)
{
    // A size of 0 passes and leaves the grid as it is, since the loops below then do nothing.
    if (columns < 0 || columns > MaxBoardColumns || rows < 0 || rows > MaxBoardRows)
        throw std::out_of_range("A board of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells does not fit the grid.");
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            Pieces[c][r] = TPiece{c, r, 0, 0, 0};
}

bool TBoard::IsOnBoard(int32_t column, int32_t row) const
{
    return column >= 0 && column < ResultedColumns && row >= 0 && row < ResultedRows;
}

bool TBoard::IsAtHome(int32_t column, int32_t row) const
{
    CheckCellInUse(column, row);
    const TPiece& piece = Pieces[column][row];
    return piece.HomeColumn == column && piece.HomeRow == row;
}

bool TBoard::IsPieceInPlace(int32_t column, int32_t row) const
{
    CheckCellInUse(column, row);
    return WouldBeInPlace(Pieces[column][row], column, row);
}

bool TBoard::WouldBeInPlace(const TPiece& piece, int32_t column, int32_t row) const
{
    // With FlipsCount off, a mirrored piece at home with Turn 0 is in place; with Turn 2 it is
    // not, whatever its flips.
    return piece.HomeColumn == column && piece.HomeRow == row && piece.Turn == 0 &&
           (!FlipsCount || (!piece.FlipHorizontal && !piece.FlipVertical));
}

bool TBoard::HoldsEachPieceOnce(int32_t columns, int32_t rows) const
{
    if (columns < 0 || columns > MaxBoardColumns || rows < 0 || rows > MaxBoardRows)
        return false;
    // There are as many cells as homes, so if no home lies outside and none comes twice, none can
    // be missing either. On a 2 x 2 board, four different homes inside it are all four.
    bool seen[MaxBoardColumns][MaxBoardRows] = {};
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const TPiece& piece = Pieces[c][r];
            if (piece.HomeColumn < 0 || piece.HomeColumn >= columns || piece.HomeRow < 0 || piece.HomeRow >= rows ||
                seen[piece.HomeColumn][piece.HomeRow])
                return false;
            seen[piece.HomeColumn][piece.HomeRow] = true;
        }
    }
    return true;
}

void TBoard::SwapPieces(int32_t column1, int32_t row1, int32_t column2, int32_t row2)
{
    CheckCellInUse(column1, row1);
    CheckCellInUse(column2, row2);
    // The whole TPiece changes cells, so its turn travels with it as well.
    std::swap(Pieces[column1][row1], Pieces[column2][row2]);
}

void TBoard::RandomizePieces(bool allowFlip, const TRandomSource& random, TTurning turning)
{
    for (int pass = 0; pass < 5; ++pass)
        for (int32_t r = 0; r < ResultedRows; ++r)
            for (int32_t c = 0; c < ResultedColumns; ++c) {
                // The column is drawn before the row; a source that repeats its values gives the
                // same shuffle only while this order stays.
                const int32_t randomColumn = random(ResultedColumns);
                const int32_t randomRow = random(ResultedRows);
                SwapPieces(c, r, randomColumn, randomRow);
            }
    // Flips wait until the exchanges are over, because whether a piece is at home is known only
    // then.
    for (int32_t r = 0; r < ResultedRows; ++r)
        for (int32_t c = 0; c < ResultedColumns; ++c) {
            TPiece& piece = Pieces[c][r];
            piece.Turn = 0;
            if (!allowFlip || IsAtHome(c, r)) {
                piece.FlipHorizontal = 0;
                piece.FlipVertical = 0;
            } else {
                piece.FlipHorizontal = static_cast<uint8_t>(random(2));
                piece.FlipVertical = static_cast<uint8_t>(random(2));
            }
        }
    if (turning == TTurning::None)
        return;
    // The enum's value is the number of quarter turns in one step: 1 for Quarter, 2 for Half.
    const int step = static_cast<int>(turning);
    for (int32_t r = 0; r < ResultedRows; ++r)
        for (int32_t c = 0; c < ResultedColumns; ++c) {
            // Turning pieces are mirrored left to right at most: mirrored top
            // to bottom is that and a half turn.
            TPiece& piece = Pieces[c][r];
            // A piece mirrored both ways becomes unmirrored with Turn 2; one mirrored top to
            // bottom alone becomes mirrored left to right with Turn 2.
            if (piece.FlipVertical) {
                piece.FlipVertical = 0;
                piece.FlipHorizontal ^= 1;
                piece.Turn = 2;
            }
            // Quarter adds 0, 1, 2 or 3; Half adds 2 * random(2), so 0 or 2, which keeps Turn
            // even. Pieces at home are turned too.
            TurnPiece(c, r, step * random(4 / step));
        }
}

void TBoard::FlipPieceHorizontally(int32_t column, int32_t row)
{
    CheckCellInUse(column, row);
    Pieces[column][row].FlipHorizontal ^= 1;
}

void TBoard::FlipPieceVertically(int32_t column, int32_t row)
{
    CheckCellInUse(column, row);
    Pieces[column][row].FlipVertical ^= 1;
}

void TBoard::TurnPiece(int32_t column, int32_t row, int quarters)
{
    CheckCellInUse(column, row);
    TPiece& piece = Pieces[column][row];
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // Turn 0 with -1 quarters gives -1, then 3.
    piece.Turn = static_cast<uint8_t>(((piece.Turn + quarters) % 4 + 4) % 4);
}

int32_t TBoard::CountRemainingPieces() const
{
    // A board of 0 x 0 gives 0 as well.
    int32_t remaining = 0;
    for (int32_t r = 0; r < ResultedRows; ++r)
        for (int32_t c = 0; c < ResultedColumns; ++c)
            if (!IsPieceInPlace(c, r))
                ++remaining;
    return remaining;
}

void TBoard::CheckCellInUse(int32_t column, int32_t row) const
{
    if (!IsOnBoard(column, row))
        throw std::out_of_range("The cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                ") is not on the board.");
}
