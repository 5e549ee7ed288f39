#pragma once

#include <cstdint>
#include <functional>

// One piece of the picture: which area of the picture it shows, whether it
// is shown mirrored while it is out of place, and by how many quarter turns
// clockwise it is turned (after its mirroring), 0 to 3.
struct TPiece {
    int32_t HomeColumn = 0;
    int32_t HomeRow = 0;
    uint8_t FlipHorizontal = 0;
    uint8_t FlipVertical = 0;
    uint8_t Turn = 0;

    bool operator==(const TPiece&) const = default;
};

// How far the pieces of a game turn: not at all, by quarter turns (square
// pieces), or by half turns only.
enum class TTurning : uint8_t { None = 0, Quarter = 1, Half = 2 };

constexpr int32_t MaxBoardColumns = 30;
constexpr int32_t MaxBoardRows = 30;

// random(n): 0 when n is 0, otherwise a value drawn evenly from 0 to n - 1.
using TRandomSource = std::function<int(int n)>;

// The grid of pieces: which piece lies in which cell of the board in use.
// Cells are (column, row), 0-based. It knows no counters and no rules of play;
// the game (TGame) makes every change through it.
class TBoard {
public:
    TBoard();

    // Pieces[c][r] is the piece lying in cell (c, r). Only the cells of the
    // board in use count; the others keep whatever they last held.
    TPiece Pieces[MaxBoardColumns][MaxBoardRows];

    int32_t ResultedColumns = 0; // the board in use, once a picture is cut
    int32_t ResultedRows = 0;
    // Whether a piece at home is in place only unmirrored ("pieces must be
    // turned back"); otherwise its flips play no part. A turned piece is
    // never in place.
    bool FlipsCount = false;

    // Every piece of a columns x rows board in its home cell, unflipped; other cells untouched.
    void ResetPieces(int32_t columns, int32_t rows);

    bool IsOnBoard(int32_t column, int32_t row) const;
    // The piece of the cell is its own, wherever it is turned.
    bool IsAtHome(int32_t column, int32_t row) const;
    bool IsPieceInPlace(int32_t column, int32_t row) const;
    // Whether the piece would be in place in the cell.
    bool WouldBeInPlace(const TPiece& piece, int32_t column, int32_t row) const;

    // Whether the cells of the columns x rows board hold each of its pieces
    // exactly once, every home inside the board.
    bool HoldsEachPieceOnce(int32_t columns, int32_t rows) const;

    // Exchanges the two pieces with their flips.
    void SwapPieces(int32_t column1, int32_t row1, int32_t column2, int32_t row2);

    // Five passes of random exchanges over the board in use, then random flips
    // for the pieces away from home when flipping is allowed (none otherwise),
    // then, where pieces turn, a random turn for every piece. Turning pieces
    // are mirrored left to right at most: one form for each look.
    void RandomizePieces(bool allowFlip, const TRandomSource& random, TTurning turning = TTurning::None);

    void FlipPieceHorizontally(int32_t column, int32_t row);
    void FlipPieceVertically(int32_t column, int32_t row);
    // By quarter turns, clockwise for a positive count.
    void TurnPiece(int32_t column, int32_t row, int quarters);

    int32_t CountRemainingPieces() const;

private:
    void CheckCellInUse(int32_t column, int32_t row) const;
};
