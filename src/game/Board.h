#pragma once

#include <cstdint>
#include <functional>

// One piece of the picture: which area of the picture it shows, and whether it
// is shown mirrored while it is out of place.
struct TPiece {
    int32_t HomeColumn = 0;
    int32_t HomeRow = 0;
    uint8_t FlipHorizontal = 0;
    uint8_t FlipVertical = 0;
};

constexpr int32_t MaxBoardColumns = 30;
constexpr int32_t MaxBoardRows = 30;

// random(n): 0 when n is 0, otherwise a value drawn evenly from 0 to n - 1.
using TRandomSource = std::function<int(int n)>;

// The board model: which piece lies in which cell, the counters and the rules.
// Cells are (column, row), 0-based. It draws nothing; the game window draws
// and writes the texts around each rule.
class TBoard {
public:
    // Without a source of its own the board draws from the process's generator.
    explicit TBoard(TRandomSource random = {});

    // Pieces[c][r] is the piece lying in cell (c, r).
    TPiece Pieces[MaxBoardColumns][MaxBoardRows];

    int32_t ColumnsCount = 7; // chosen counts: they set the piece size
    int32_t RowsCount = 7;
    int32_t ResultedColumns = 0; // counts in use, once a picture is cut
    int32_t ResultedRows = 0;
    int32_t PieceWidth = 0;
    int32_t PieceHeight = 0;
    int32_t MovesCount = 0;
    int32_t WrongMoves = 0;
    bool GameModified = false;
    int32_t DragColumn = -1; // where a drag started; -1 when none
    int32_t DragRow = -1;

    // The piece size for the puzzle area: the group box's client size less the
    // image's margins (5 left and right, the image's top above, 5 below).
    void ComputePieceSize(int32_t groupClientWidth, int32_t groupClientHeight, int32_t imageTop);

    // Every piece of a columns x rows board in its home cell, unflipped; other cells untouched.
    void ResetPieces(int32_t columns, int32_t rows);

    bool IsPieceInPlace(int32_t column, int32_t row) const;

    // Whether the cells of the columns x rows board hold each of its pieces
    // exactly once, every home inside the board.
    bool HoldsEachPieceOnce(int32_t columns, int32_t rows) const;

    // Exchanges the two pieces with their flips; the game counts as modified.
    void SwapPieces(int32_t column1, int32_t row1, int32_t column2, int32_t row2);

    // Five passes of random exchanges over the board in use, then random flips
    // for the pieces out of place when flipping is allowed (none otherwise).
    void RandomizePieces(bool allowFlip);

    void FlipPieceHorizontally(int32_t column, int32_t row);
    void FlipPieceVertically(int32_t column, int32_t row);

    // One move: the piece of the drag source goes to (column, row) and the piece
    // there to the source. False (and nothing changes) for the source itself.
    bool MoveDraggedPiece(int32_t column, int32_t row);

    // After a move onto (column, row): the move was wrong when the dragged
    // piece did not land home. True when it counted a wrong move.
    bool CountWrongMove(int32_t column, int32_t row);

    int32_t CountRemainingPieces() const;
    bool IsSolved() const { return CountRemainingPieces() == 0; }

    // A new start of the counting: not modified, no moves. Wrong moves stay.
    void ResetProgress();

private:
    void CheckCellInUse(int32_t column, int32_t row) const;

    TRandomSource RandomSource;
};
