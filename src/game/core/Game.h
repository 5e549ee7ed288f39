#pragma once

#include "game/core/Board.h"
#include "game/core/GameClock.h"

#include <cstdint>
#include <optional>
#include <vector>

// The numbers of columns and rows a player may choose, and the first choice.
constexpr int32_t MinGridCount = 5;
constexpr int32_t MaxGridCount = 30;
constexpr int32_t DefaultGridCount = 7;

// Five minutes without input: the player is gone, not thinking.
constexpr int64_t IdleAfter = 5 * 60 * 1000;

// Numbers of columns and rows: those the player chose, or a board's.
struct TGridSize {
    int32_t Columns = 0;
    int32_t Rows = 0;

    bool operator==(const TGridSize&) const = default;
};

// A cell of the board, column first, 0-based.
struct TCell {
    int32_t Column = 0;
    int32_t Row = 0;

    bool operator==(const TCell&) const = default;
};

// A few cells, in the order they were added; no allocation.
class TCellList {
public:
    static constexpr int32_t Capacity = 8;

    void Add(TCell cell);
    const TCell* begin() const { return Cells; }
    const TCell* end() const { return Cells + Count; }
    int32_t Size() const { return Count; }
    bool Empty() const { return Count == 0; }

private:
    TCell Cells[Capacity];
    int32_t Count = 0;
};

// What one operation of the game changed, so that the window shows just that.
struct TGameChange {
    // Cells whose piece is drawn again, each with its frames in both views
    // drawn unmarked, in this order. A move changes two, a flip one.
    TCellList Redrawn;
    // Every piece and every frame of both views (a finished game shows no frames).
    bool WholeBoard = false;
    // Frames of one cell to draw unmarked, and of one to draw marked, in this order.
    std::optional<TCell> Unmarked;
    std::optional<TCell> Marked;
    // The moves and the pieces remaining; the wrong moves.
    bool ProgressChanged = false;
    bool WrongMovesChanged = false;
    // The history changed: what can be undone or redone now.
    bool HistoryChanged = false;
    // The player brought the last piece home with this change.
    bool Solved = false;

    // Whether anything changed at all.
    bool Any() const
    {
        return !Redrawn.Empty() || WholeBoard || Unmarked || Marked || ProgressChanged || WrongMovesChanged ||
               HistoryChanged;
    }
};

// The kind of game: the rules it is played by beside the plain game's.
struct TGameRules {
    // A mirrored piece at its home must be mirrored back to be in place.
    bool TurnBack = false;
    TTurning Turning = TTurning::None;
    // The original view is not shown while the game is played.
    bool WithoutGuide = false;

    bool operator==(const TGameRules&) const = default;
};

// Where a game stands.
enum class TGameStage {
    Empty,   // no picture cut into a board yet
    Ordered, // every piece home, nothing played: a new picture, or a solved board loaded
    Playing, // shuffled, or a game loaded with pieces out of place
    Finished // the player brought the last piece home
};

// The game: the board, the chosen and the resulted counts, the counters, the
// marked cell, the modified state and the stage, the history of moves and
// flips, and the playing time. Every change of the
// game goes through it, and each operation tells what it changed. It draws
// nothing and knows no window; an operation the rules do not allow changes
// nothing and says so.
class TGame {
public:
    // Without sources of its own the game draws from the process's generator
    // and times on the system's steady clock.
    explicit TGame(TRandomSource random = {}, TTimeSource time = {});

    // The numbers the player chose: they set the piece size of the next cut.
    int32_t ColumnsCount() const { return ChosenColumns; }
    int32_t RowsCount() const { return ChosenRows; }
    // Counts outside MinGridCount to MaxGridCount are refused with std::out_of_range.
    void ChooseGridSize(int32_t columns, int32_t rows);

    const TBoard& Board() const { return Grid; }
    int32_t ResultedColumns() const { return Grid.ResultedColumns; }
    int32_t ResultedRows() const { return Grid.ResultedRows; }
    // Whether a picture has been cut into a board to play on.
    bool HasBoard() const { return Grid.ResultedColumns > 0 && Grid.ResultedRows > 0; }
    bool IsOnBoard(TCell cell) const { return Grid.IsOnBoard(cell.Column, cell.Row); }
    // False also for a cell off the board.
    bool IsPieceInPlace(TCell cell) const;
    // The piece lying in a cell of the board (std::out_of_range off it).
    const TPiece& PieceAt(TCell cell) const;
    int32_t CountRemainingPieces() const { return Grid.CountRemainingPieces(); }
    bool IsSolved() const { return CountRemainingPieces() == 0; }
    TGameStage Stage() const { return CurrentStage; }

    int32_t MovesCount() const { return Moves; }
    int32_t WrongMoves() const { return Wrong; }
    bool GameModified() const { return Modified; }
    TCell MarkedCell() const { return Mark; }

    // A new game of columns x rows (1 to 30 each), played by the rules:
    // every piece home and unflipped, no moves, no wrong moves, no time
    // played, nothing to save.
    TGameChange NewGame(int32_t columns, int32_t rows, const TGameRules& rules = {});

    // A game as it was saved: its board in use, its counters, its playing
    // time in milliseconds and its rules. Refused with std::invalid_argument
    // (nothing changes) unless the board holds each of its pieces once, every
    // turn is one its pieces can make, and the numbers are not negative.
    // Nothing to save; its time goes on from there.
    TGameChange RestoreGame(const TBoard& board, int32_t movesCount, int32_t wrongMoves, int64_t playingTime = 0,
                            const TGameRules& rules = {});

    const TGameRules& Rules() const { return GameRules; }

    // Shuffles the board and starts counting and timing afresh. Nothing
    // happens without a board. The game counts as modified afterwards, even if
    // every piece happened to come home.
    TGameChange Randomize(bool allowFlip);

    // Mirror the piece of a cell that is out of place, as it shows (a turned
    // piece too); neither a move nor a change to save.
    TGameChange FlipHorizontally(TCell cell);
    TGameChange FlipVertically(TCell cell);
    // Turns the piece of a cell that is out of place by its game's step,
    // clockwise or not; nothing where pieces do not turn. Neither a move nor a
    // change to save.
    TGameChange Turn(TCell cell, bool clockwise);

    // Whether a piece may be picked up from the cell: one out of place.
    bool CanPickUp(TCell cell) const;
    // Whether the piece picked up from one cell may be dropped on another: a
    // cell out of place other than its own.
    bool AcceptsDrop(TCell from, TCell to) const;
    // The move rule: the piece of `from` goes to `to` and the piece there to
    // `from`. It counts a move, and a wrong move when the dragged piece is not
    // in place where it landed (whatever the other piece did).
    TGameChange Drop(TCell from, TCell to);

    // Frames the cell as marked; the cell marked before is framed unmarked.
    TGameChange MarkCell(TCell cell);

    // The moves and flips since the game began (a new picture, a shuffle, a
    // load), taken back one by one and made again. An undo gives back the
    // board and the counters as they were before the step; a new step after
    // undos drops the steps that could have been made again.
    bool CanUndo() const { return DoneSteps > 0; }
    bool CanRedo() const { return DoneSteps < History.size(); }
    TGameChange Undo();
    TGameChange Redo();

    // The playing time in milliseconds. It runs from the shuffle while the
    // game is being played and the player is at it, and stops when the game
    // is finished.
    int64_t PlayingTime() const { return Clock.Elapsed(); }
    bool ClockRunning() const { return Clock.Running(); }
    // The player left the game (its window inactive, minimised or hidden), or came back.
    void SetPlayerAway(bool away);
    // The player paused the game, or goes on.
    void SetPaused(bool paused);
    bool Paused() const { return IsPaused; }
    // The player has given no input for so long: from IdleAfter on the clock
    // stands, and the time since the last input is not counted; it goes on
    // with input again.
    void SetTimeSinceInput(int64_t milliseconds);
    bool Idle() const { return IsIdle; }

    // The game has been saved: nothing is left to save.
    void MarkSaved() { Modified = false; }

private:
    enum class TStepKind : uint8_t { Move, FlipHorizontally, FlipVertically, TurnClockwise, TurnCounterclockwise };
    struct TStep {
        TStepKind Kind;
        TCell From; // the cell flipped, or the cell the piece was dragged from
        TCell To;
        int32_t MovesBefore;
        int32_t WrongBefore;
        int32_t MovesAfter;
        int32_t WrongAfter;
    };

    TGameChange Flip(TCell cell, bool horizontally);
    TGameChange ChangePiece(TCell cell, TStepKind kind);
    void ApplyToPiece(TCell cell, TStepKind kind, bool forward);
    void Record(const TStep& step);
    void ApplyStep(const TStep& step, bool forward, TGameChange& change);
    // A new beginning: nothing to undo.
    void Begin(TGameStage stage, int64_t playingTime);
    void SetStage(TGameStage stage);
    void UpdateClock();

    TRandomSource Random;
    TBoard Grid;
    TGameRules GameRules;
    int32_t ChosenColumns = DefaultGridCount;
    int32_t ChosenRows = DefaultGridCount;
    int32_t Moves = 0;
    int32_t Wrong = 0;
    bool Modified = false;
    TCell Mark;
    TGameStage CurrentStage = TGameStage::Empty;
    std::vector<TStep> History;
    size_t DoneSteps = 0;
    TGameClock Clock;
    bool PlayerAway = false;
    bool IsPaused = false;
    bool IsIdle = false;
};
