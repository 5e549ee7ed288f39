/*
 * Runs one game on the board: its stage, move counters, playing clock and history of steps.
 * NewGame, RestoreGame and Randomize set up the pieces and then go through Begin, which empties
 * the history and resets the clock. Drops, flips and turns are written as a TStep, carried out by
 * ApplyStep and then recorded; Undo and Redo pass recorded steps through the same ApplyStep. The
 * methods that alter the game's pieces return a TGameChange saying what to show anew, and one left
 * empty when a request is refused.
 */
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
    // Stays at the largest value instead of overflowing, which is undefined for signed integers.
    return counter < std::numeric_limits<int32_t>::max() ? counter + 1 : counter;
}

// Room for the steps of a long game, so that playing seldom allocates.
const size_t ExpectedSteps = 1024;

// Whether every piece of the board is turned as far as its game's pieces turn.
bool TurnsFit(const TBoard& board, TTurning turning)
{
    for (int32_t r = 0; r < board.ResultedRows; ++r)
        for (int32_t c = 0; c < board.ResultedColumns; ++c) {
            const TPiece& piece = board.Pieces[c][r];
            // Quarter allows 0 to 3, Half 0 or 2, None just 0. Turn is unsigned, so no lower bound
            // is tested.
            const bool fits = turning == TTurning::Quarter ? piece.Turn < 4
                              : turning == TTurning::Half  ? piece.Turn % 2 == 0 && piece.Turn < 4
                                                           : piece.Turn == 0;
            // Turning pieces keep one form of each look: mirrored left to right at most.
            if (!fits || (turning != TTurning::None && piece.FlipVertical))
                return false;
        }
    return true;
}

} // namespace

void TCellList::Add(TCell cell)
{
    // Looks for the cell before testing the room, so naming a listed cell again does not throw
    // even when the list is full.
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

// Stores the choice alone; the board being played keeps its size.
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
    // Answers false for a cell off the board, where the grid's own method would throw.
    return IsOnBoard(cell) && Grid.IsPieceInPlace(cell.Column, cell.Row);
}

const TPiece& TGame::PieceAt(TCell cell) const
{
    if (!IsOnBoard(cell))
        throw std::out_of_range("The cell (" + std::to_string(cell.Column) + ", " + std::to_string(cell.Row) +
                                ") is not on the board.");
    // The reference is to the cell and not to a copy: after a later swap it shows the piece that
    // lies there then.
    return Grid.Pieces[cell.Column][cell.Row];
}

void TGame::Begin(TGameStage stage, int64_t playingTime)
{
    // PlayerAway and IsIdle are left alone, as they tell of the player and not of the game; a game
    // begun while the player is away starts with its clock standing.
    History.clear();
    History.reserve(ExpectedSteps);
    DoneSteps = 0;
    IsPaused = false;
    Clock.Reset(playingTime);
    // Comes last, because it may start the clock, which must already hold its new time and see the
    // pause lifted.
    SetStage(stage);
}

void TGame::SetStage(TGameStage stage)
{
    CurrentStage = stage;
    UpdateClock();
}

void TGame::UpdateClock()
{
    // Each reason to stand still has its own flag, so they may overlap: ending a pause while the
    // player is away does not start the clock.
    Clock.SetRunning(CurrentStage == TGameStage::Playing && !PlayerAway && !IsPaused && !IsIdle);
}

void TGame::SetPaused(bool paused)
{
    IsPaused = paused;
    UpdateClock();
}

void TGame::SetTimeSinceInput(int64_t milliseconds)
{
    const bool idle = milliseconds >= IdleAfter;
    // Done once, at the change to idle and before UpdateClock stops the clock, passing on how long
    // ago the last input was.
    if (idle && !IsIdle)
        Clock.PauseSince(milliseconds);
    IsIdle = idle;
    UpdateClock();
}

void TGame::SetPlayerAway(bool away)
{
    PlayerAway = away;
    UpdateClock();
}

TGameChange TGame::NewGame(int32_t columns, int32_t rows, const TGameRules& rules)
{
    // Stricter than ResetPieces, which takes 0. It is tested before anything changes, so a refused
    // size leaves the running game whole.
    if (columns < 1 || columns > MaxBoardColumns || rows < 1 || rows > MaxBoardRows)
        throw std::out_of_range("A board of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells cannot be played.");
    Grid.ResetPieces(columns, rows);
    Grid.ResultedColumns = columns;
    Grid.ResultedRows = rows;
    GameRules = rules;
    Grid.FlipsCount = rules.TurnBack;
    Moves = 0;
    Wrong = 0;
    Modified = false;
    // The pieces lie in order, so the clock stands until Randomize begins the play.
    Begin(TGameStage::Ordered, 0);
    TGameChange change;
    change.WholeBoard = true;
    change.ProgressChanged = change.WrongMovesChanged = change.HistoryChanged = true;
    return change;
}

TGameChange TGame::RestoreGame(const TBoard& board, int32_t movesCount, int32_t wrongMoves, int64_t playingTime,
                               const TGameRules& rules)
{
    // This and the next two checks come before the first assignment, so a refused board leaves the
    // current game as it was.
    if (board.ResultedColumns < 1 || board.ResultedRows < 1 ||
        !board.HoldsEachPieceOnce(board.ResultedColumns, board.ResultedRows))
        throw std::invalid_argument("The board does not hold each of its pieces once.");
    if (movesCount < 0 || wrongMoves < 0 || playingTime < 0)
        throw std::invalid_argument("A counter of the game is negative.");
    if (!TurnsFit(board, rules.Turning))
        throw std::invalid_argument("A piece is turned as the game's pieces do not turn.");
    Grid = board;
    GameRules = rules;
    // The copied board brings its own FlipsCount; the rules decide it here, before the stage is
    // chosen by whether the board is solved.
    Grid.FlipsCount = rules.TurnBack;
    Moves = movesCount;
    Wrong = wrongMoves;
    Modified = false;
    // The history starts empty, so steps made before the game was kept cannot be undone. A board
    // restored solved is Ordered, not Finished.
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
    Grid.RandomizePieces(allowFlip, Random, GameRules.Turning);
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
    return ChangePiece(cell, horizontally ? TStepKind::FlipHorizontally : TStepKind::FlipVertically);
}

TGameChange TGame::Turn(TCell cell, bool clockwise)
{
    // Without this a step of zero quarter turns would enter the history and drop the steps that
    // could be redone.
    if (GameRules.Turning == TTurning::None)
        return {};
    return ChangePiece(cell, clockwise ? TStepKind::TurnClockwise : TStepKind::TurnCounterclockwise);
}

TGameChange TGame::ChangePiece(TCell cell, TStepKind kind)
{
    TGameChange change;
    if (!CanPickUp(cell))
        return change;
    // Flips and turns are not counted as moves, so the counters before and after are the same.
    const TStep step{kind, cell, cell, Moves, Wrong, Moves, Wrong};
    ApplyStep(step, true, change);
    Record(step);
    change.HistoryChanged = true;
    return change;
}

void TGame::ApplyToPiece(TCell cell, TStepKind kind, bool forward)
{
    const int32_t c = cell.Column;
    const int32_t r = cell.Row;
    const int step = static_cast<int>(GameRules.Turning);
    switch (kind) {
    case TStepKind::TurnClockwise:
    case TStepKind::TurnCounterclockwise:
        // Undoing turns the other way: a counterclockwise step taken back compares false with
        // false and so turns clockwise.
        Grid.TurnPiece(c, r, (kind == TStepKind::TurnClockwise) == forward ? step : -step);
        return;
    case TStepKind::FlipHorizontally:
    case TStepKind::FlipVertically:
        break;
    case TStepKind::Move:
        return;
    }
    const bool horizontally = kind == TStepKind::FlipHorizontally;
    if (GameRules.Turning == TTurning::None) {
        if (horizontally)
            Grid.FlipPieceHorizontally(c, r);
        else
            Grid.FlipPieceVertically(c, r);
        return;
    }
    // A turning piece is mirrored left to right and then turned: mirrored as
    // it shows, its turn goes the other way (and half round more, top to
    // bottom). Each is its own undoing.
    TPiece& piece = Grid.Pieces[c][r];
    // Left to right, Turn 1 becomes 4 - 1 = 3, and a second time 1 again. Top to bottom, Turn 0
    // becomes 6 % 4 = 2, and then 4 % 4 = 0. That is why the direction is not looked at here.
    piece.FlipHorizontal ^= 1;
    piece.Turn = static_cast<uint8_t>(((horizontally ? 4 : 6) - piece.Turn) % 4);
}

bool TGame::CanPickUp(TCell cell) const
{
    // A piece in place is locked: it cannot be dragged, flipped or turned.
    return IsOnBoard(cell) && !Grid.IsPieceInPlace(cell.Column, cell.Row);
}

bool TGame::AcceptsDrop(TCell from, TCell to) const
{
    // The target's piece must be out of place too, so a drop never pushes a placed piece away.
    return CanPickUp(from) && CanPickUp(to) && from != to;
}

TGameChange TGame::Drop(TCell from, TCell to)
{
    TGameChange change;
    if (!AcceptsDrop(from, to))
        return change;
    // Wrong when the dragged piece is not in place where it lands.
    const bool wrong = !Grid.WouldBeInPlace(Grid.Pieces[from.Column][from.Row], to.Column, to.Row);
    // With 4 moves and 1 wrong, a wrong drop keeps 4 and 1 as before, 5 and 2 as after. Keeping
    // both lets Undo restore them exactly, even where a counter has stopped at its largest value.
    const TStep step{TStepKind::Move, from, to, Moves, Wrong, CountedOnce(Moves), wrong ? CountedOnce(Wrong) : Wrong};
    ApplyStep(step, true, change);
    Record(step);
    change.HistoryChanged = true;
    return change;
}

void TGame::Record(const TStep& step)
{
    // Drops the undone steps, which no longer fit the board: of 5 steps with 2 undone, 3 stay and
    // the new one becomes the fourth.
    History.resize(DoneSteps);
    History.push_back(step);
    DoneSteps = History.size();
}

void TGame::ApplyStep(const TStep& step, bool forward, TGameChange& change)
{
    if (step.Kind == TStepKind::Move) {
        // An exchange is its own undoing, so both directions share it; just the counters depend on
        // forward.
        Grid.SwapPieces(step.To.Column, step.To.Row, step.From.Column, step.From.Row);
        Modified = true;
        const int32_t moves = forward ? step.MovesAfter : step.MovesBefore;
        const int32_t wrong = forward ? step.WrongAfter : step.WrongBefore;
        change.ProgressChanged = true;
        // Compared before Wrong takes its new value below.
        change.WrongMovesChanged = wrong != Wrong;
        Moves = moves;
        Wrong = wrong;
        change.Redrawn.Add(step.To);
        change.Redrawn.Add(step.From);
    } else {
        // Under some rules a piece at home is in place only the right way round.
        const bool wasInPlace = Grid.IsPieceInPlace(step.From.Column, step.From.Row);
        ApplyToPiece(step.From, step.Kind, forward);
        change.ProgressChanged = Grid.IsPieceInPlace(step.From.Column, step.From.Row) != wasInPlace;
        change.Redrawn.Add(step.From);
    }
    if (IsSolved()) {
        // Read before the stage changes, so solving is reported once, on reaching Finished. A redo
        // that solves the board again reports it again.
        change.Solved = CurrentStage != TGameStage::Finished;
        SetStage(TGameStage::Finished);
    } else if (CurrentStage == TGameStage::Finished) {
        // The finished picture showed without its grid: the grid comes back.
        change.WholeBoard = true;
        // Undoing the last step of a finished game lands here, and the clock may run again.
        SetStage(TGameStage::Playing);
    }
}

TGameChange TGame::Undo()
{
    TGameChange change;
    if (!CanUndo())
        return change;
    // The step stays in the history, where DoneSteps now points at it as the next one for Redo.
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
    // Marking the same cell again names it as both unmarked and marked.
    change.Marked = cell;
    Mark = cell;
    return change;
}
