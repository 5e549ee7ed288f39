#pragma once

#include "game/Board.h"

#include <cstdint>
#include <optional>

// The numbers of columns and rows a player may choose, and the first choice.
constexpr int32_t MinGridCount = 5;
constexpr int32_t MaxGridCount = 30;
constexpr int32_t DefaultGridCount = 7;

// A cell of the board, column first, 0-based.
struct TCell {
    int32_t Column = 0;
    int32_t Row = 0;

    bool operator==(const TCell&) const = default;
};

// What one operation of the game changed, so that the window shows just that.
struct TGameChange {
    // Cells whose piece is drawn again, each with its frames in both views
    // drawn unmarked, in this order. A move changes two, a flip one.
    TCell RedrawnCells[2];
    int32_t RedrawnCount = 0;
    // Every piece and every frame of both views.
    bool WholeBoard = false;
    // Frames of one cell to draw unmarked, and of one to draw marked, in this order.
    std::optional<TCell> Unmarked;
    std::optional<TCell> Marked;
    // The moves and the pieces remaining; the wrong moves.
    bool ProgressChanged = false;
    bool WrongMovesChanged = false;
    // The puzzle became solved by this change.
    bool Solved = false;

    // Whether anything changed at all.
    bool Any() const
    {
        return RedrawnCount > 0 || WholeBoard || Unmarked || Marked || ProgressChanged || WrongMovesChanged;
    }
};

// The game: the board, the chosen and the resulted counts, the counters, the
// marked cell and the modified and solved states. Every change of the game
// goes through it, and each operation tells what it changed. It draws
// nothing and knows no window; an operation the rules do not allow changes
// nothing and says so.
class TGame {
public:
    // Without a source of its own the game draws from the process's generator.
    explicit TGame(TRandomSource random = {});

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

    int32_t MovesCount() const { return Moves; }
    int32_t WrongMoves() const { return Wrong; }
    bool GameModified() const { return Modified; }
    TCell MarkedCell() const { return Mark; }

    // A new game of columns x rows (1 to 30 each): every piece home and
    // unflipped, no moves, no wrong moves, nothing to save.
    TGameChange NewGame(int32_t columns, int32_t rows);

    // A game as it was saved: its board in use and its counters. Refused with
    // std::invalid_argument (nothing changes) unless the board holds each of
    // its pieces once and the counters are not negative. Nothing to save.
    TGameChange RestoreGame(const TBoard& board, int32_t movesCount, int32_t wrongMoves);

    // Shuffles the board and starts counting afresh. Nothing happens without a
    // board. The game counts as modified afterwards, even if every piece
    // happened to come home.
    TGameChange Randomize(bool allowFlip);

    // Mirror the piece of a cell that is out of place; neither a move nor a
    // change to save.
    TGameChange FlipHorizontally(TCell cell);
    TGameChange FlipVertically(TCell cell);

    // Whether a piece may be picked up from the cell: one out of place.
    bool CanPickUp(TCell cell) const;
    // Whether the piece picked up from one cell may be dropped on another: a
    // cell out of place other than its own.
    bool AcceptsDrop(TCell from, TCell to) const;
    // The move rule: the piece of `from` goes to `to` and the piece there to
    // `from`. It counts a move, and a wrong move when the dragged piece did
    // not land home (whatever the other piece did).
    TGameChange Drop(TCell from, TCell to);

    // Frames the cell as marked; the cell marked before is framed unmarked.
    TGameChange MarkCell(TCell cell);

    // The game has been saved: nothing is left to save.
    void MarkSaved() { Modified = false; }

private:
    TGameChange Flip(TCell cell, bool horizontally);

    TRandomSource Random;
    TBoard Grid;
    int32_t ChosenColumns = DefaultGridCount;
    int32_t ChosenRows = DefaultGridCount;
    int32_t Moves = 0;
    int32_t Wrong = 0;
    bool Modified = false;
    TCell Mark;
};
