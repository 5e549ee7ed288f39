#include "game/Game.h"

#include "units/MyMath.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A counter read from a file may stand at the largest value already.
int32_t CountedOnce(int32_t counter)
{
    return counter < std::numeric_limits<int32_t>::max() ? counter + 1 : counter;
}

} // namespace

TGame::TGame(TRandomSource random) : Random(random ? std::move(random) : TRandomSource(&::Random)) {}

void TGame::ChooseGridSize(int32_t columns, int32_t rows)
{
    if (columns < MinGridCount || columns > MaxGridCount || rows < MinGridCount || rows > MaxGridCount)
        throw std::out_of_range("A grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cannot be chosen.");
    ChosenColumns = columns;
    ChosenRows = rows;
}

bool TGame::IsPieceInPlace(TCell cell) const
{
    return IsOnBoard(cell) && Grid.IsPieceInPlace(cell.Column, cell.Row);
}

const TPiece& TGame::PieceAt(TCell cell) const
{
    if (!IsOnBoard(cell))
        throw std::out_of_range("The cell (" + std::to_string(cell.Column) + ", " + std::to_string(cell.Row) +
                                ") is not on the board.");
    return Grid.Pieces[cell.Column][cell.Row];
}

TGameChange TGame::NewGame(int32_t columns, int32_t rows)
{
    if (columns < 1 || columns > MaxBoardColumns || rows < 1 || rows > MaxBoardRows)
        throw std::out_of_range("A board of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells cannot be played.");
    Grid.ResetPieces(columns, rows);
    Grid.ResultedColumns = columns;
    Grid.ResultedRows = rows;
    Moves = 0;
    Wrong = 0;
    Modified = false;
    TGameChange change;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = true;
    return change;
}

TGameChange TGame::RestoreGame(const TBoard& board, int32_t movesCount, int32_t wrongMoves)
{
    if (board.ResultedColumns < 1 || board.ResultedRows < 1 ||
        !board.HoldsEachPieceOnce(board.ResultedColumns, board.ResultedRows))
        throw std::invalid_argument("The board does not hold each of its pieces once.");
    if (movesCount < 0 || wrongMoves < 0)
        throw std::invalid_argument("A counter of the game is negative.");
    Grid = board;
    Moves = movesCount;
    Wrong = wrongMoves;
    Modified = false;
    TGameChange change;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = true;
    change.Solved = IsSolved();
    return change;
}

TGameChange TGame::Randomize(bool allowFlip)
{
    TGameChange change;
    if (!HasBoard())
        return change;
    Grid.RandomizePieces(allowFlip, Random);
    Moves = 0;
    Wrong = 0;
    Modified = true;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = true;
    change.Solved = IsSolved();
    return change;
}

TGameChange TGame::FlipHorizontally(TCell cell)
{
    return Flip(cell, true);
}

TGameChange TGame::FlipVertically(TCell cell)
{
    return Flip(cell, false);
}

TGameChange TGame::Flip(TCell cell, bool horizontally)
{
    TGameChange change;
    if (!CanPickUp(cell))
        return change;
    if (horizontally)
        Grid.FlipPieceHorizontally(cell.Column, cell.Row);
    else
        Grid.FlipPieceVertically(cell.Column, cell.Row);
    change.RedrawnCells[change.RedrawnCount++] = cell;
    return change;
}

bool TGame::CanPickUp(TCell cell) const
{
    return IsOnBoard(cell) && !Grid.IsPieceInPlace(cell.Column, cell.Row);
}

bool TGame::AcceptsDrop(TCell from, TCell to) const
{
    return CanPickUp(from) && CanPickUp(to) && from != to;
}

TGameChange TGame::Drop(TCell from, TCell to)
{
    TGameChange change;
    if (!AcceptsDrop(from, to))
        return change;
    Grid.SwapPieces(to.Column, to.Row, from.Column, from.Row);
    Modified = true;
    Moves = CountedOnce(Moves);
    change.RedrawnCells[change.RedrawnCount++] = to;
    change.RedrawnCells[change.RedrawnCount++] = from;
    change.ProgressChanged = true;
    if (!Grid.IsPieceInPlace(to.Column, to.Row)) {
        Wrong = CountedOnce(Wrong);
        change.WrongMovesChanged = true;
    }
    change.Solved = IsSolved();
    return change;
}

TGameChange TGame::MarkCell(TCell cell)
{
    TGameChange change;
    if (!IsOnBoard(cell))
        return change;
    // The cell marked before may lie outside a smaller board loaded since.
    if (IsOnBoard(Mark))
        change.Unmarked = Mark;
    change.Marked = cell;
    Mark = cell;
    return change;
}
