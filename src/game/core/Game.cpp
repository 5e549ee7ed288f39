#include "game/core/Game.h"

#include "system/MyMath.h"

#include <algorithm>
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

// Room for the steps of a long game, so that playing seldom allocates.
const size_t ExpectedSteps = 1024;

} // namespace

void TCellList::Add(TCell cell)
{
    for (const TCell& listed : *this)
        if (listed == cell)
            return;
    if (Count == Capacity)
        throw std::length_error("A change names more cells than it can hold.");
    Cells[Count++] = cell;
}

TGame::TGame(TRandomSource random, TTimeSource time)
    : Random(random ? std::move(random) : TRandomSource(&::Random)), Clock(std::move(time))
{
}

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

void TGame::Begin(TGameStage stage, int64_t playingTime)
{
    History.clear();
    History.reserve(ExpectedSteps);
    DoneSteps = 0;
    Clock.Reset(playingTime);
    SetStage(stage);
}

void TGame::SetStage(TGameStage stage)
{
    CurrentStage = stage;
    UpdateClock();
}

void TGame::UpdateClock()
{
    Clock.SetRunning(CurrentStage == TGameStage::Playing && !PlayerAway);
}

void TGame::SetPlayerAway(bool away)
{
    PlayerAway = away;
    UpdateClock();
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
    Begin(TGameStage::Ordered, 0);
    TGameChange change;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = change.HistoryChanged = true;
    return change;
}

TGameChange TGame::RestoreGame(const TBoard& board, int32_t movesCount, int32_t wrongMoves, int64_t playingTime)
{
    if (board.ResultedColumns < 1 || board.ResultedRows < 1 ||
        !board.HoldsEachPieceOnce(board.ResultedColumns, board.ResultedRows))
        throw std::invalid_argument("The board does not hold each of its pieces once.");
    if (movesCount < 0 || wrongMoves < 0 || playingTime < 0)
        throw std::invalid_argument("A counter of the game is negative.");
    Grid = board;
    Moves = movesCount;
    Wrong = wrongMoves;
    Modified = false;
    Begin(IsSolved() ? TGameStage::Ordered : TGameStage::Playing, playingTime);
    TGameChange change;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = change.HistoryChanged = true;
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
    // A shuffle that left every piece home has nothing to play.
    Begin(IsSolved() ? TGameStage::Ordered : TGameStage::Playing, 0);
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = change.HistoryChanged = true;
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
    const TStep step{horizontally ? TStepKind::FlipHorizontally : TStepKind::FlipVertically,
                     cell, cell, Moves, Wrong, Moves, Wrong};
    ApplyStep(step, true, change);
    Record(step);
    change.HistoryChanged = true;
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
    // The dragged piece lands home when its home is the target cell.
    const TPiece& dragged = Grid.Pieces[from.Column][from.Row];
    const bool wrong = dragged.HomeColumn != to.Column || dragged.HomeRow != to.Row;
    const TStep step{TStepKind::Move, from, to, Moves, Wrong, CountedOnce(Moves), wrong ? CountedOnce(Wrong) : Wrong};
    ApplyStep(step, true, change);
    Record(step);
    change.HistoryChanged = true;
    return change;
}

void TGame::Record(const TStep& step)
{
    History.resize(DoneSteps);
    History.push_back(step);
    DoneSteps = History.size();
}

void TGame::ApplyStep(const TStep& step, bool forward, TGameChange& change)
{
    if (step.Kind == TStepKind::Move) {
        Grid.SwapPieces(step.To.Column, step.To.Row, step.From.Column, step.From.Row);
        Modified = true;
        const int32_t moves = forward ? step.MovesAfter : step.MovesBefore;
        const int32_t wrong = forward ? step.WrongAfter : step.WrongBefore;
        change.ProgressChanged = true;
        change.WrongMovesChanged = wrong != Wrong;
        Moves = moves;
        Wrong = wrong;
        change.Redrawn.Add(step.To);
        change.Redrawn.Add(step.From);
    } else {
        if (step.Kind == TStepKind::FlipHorizontally)
            Grid.FlipPieceHorizontally(step.From.Column, step.From.Row);
        else
            Grid.FlipPieceVertically(step.From.Column, step.From.Row);
        change.Redrawn.Add(step.From);
    }
    if (IsSolved()) {
        change.Solved = CurrentStage != TGameStage::Finished;
        SetStage(TGameStage::Finished);
    } else if (CurrentStage == TGameStage::Finished) {
        // The finished picture showed without its grid: the grid comes back.
        change.WholeBoard = true;
        SetStage(TGameStage::Playing);
    }
}

TGameChange TGame::Undo()
{
    TGameChange change;
    if (!CanUndo())
        return change;
    const TStep step = History[--DoneSteps];
    ApplyStep(step, false, change);
    change.HistoryChanged = true;
    return change;
}

TGameChange TGame::Redo()
{
    TGameChange change;
    if (!CanRedo())
        return change;
    const TStep step = History[DoneSteps++];
    ApplyStep(step, true, change);
    change.HistoryChanged = true;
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
