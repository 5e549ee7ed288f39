#pragma once

#include "game/core/Game.h"
#include "game/core/WindowArrangement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// A rectangle of a view in its pixels; the right and bottom lie outside it.
struct TViewRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool operator==(const TViewRect&) const = default;
};

// How a view shows the board: cells of one size laid from its top left
// corner, the view exactly as large as they are together. The one place
// where cells and pixels meet.
struct TViewCut {
    int32_t Columns = 0;
    int32_t Rows = 0;
    int32_t CellWidth = 0;
    int32_t CellHeight = 0;

    int32_t Width() const { return Columns * CellWidth; }
    int32_t Height() const { return Rows * CellHeight; }
    TViewRect CellRect(TCell cell) const;
    // The cell of a point of the view. Points outside it (reported while a
    // button is held) go to the nearest cell, never off the board.
    TCell CellAt(int32_t x, int32_t y) const;
    // The cells a rectangle of the view touches, as the first and last
    // column and row; none when it touches no cell.
    std::optional<std::pair<TCell, TCell>> CellsIn(const TViewRect& area) const;

    bool operator==(const TViewCut&) const = default;
};

// The room the window gives the two views, in pixels.
struct TViewAreas {
    TViewArea Puzzle;
    TViewArea Original;
};

// A picture cut into a board: the board's size, how each view shows it, and
// what the status panel says of a grid that came out smaller than chosen.
struct TBoardCut {
    TViewCut Puzzle;
    TViewCut Original;
    std::string Note;

    int32_t Columns() const { return Puzzle.Columns; }
    int32_t Rows() const { return Puzzle.Rows; }
};

// How a picture of the given upright size (in its own pixels) is cut, both
// views fitted into their areas and enlarged to touch them. The pieces take
// the size the chosen counts give the puzzle area, and a picture of another
// shape gets fewer columns or rows, unless the proportions are kept: then the
// counts are met exactly and the pieces take the picture's shape. A game's
// own board (given as kept) keeps its size: it is cut by the piece size only
// where that gives the same board, so every piece lies where it was. Square
// pieces (for quarter turns) are as large as the smaller side of the chosen
// piece, or of a kept board's cell, allows, whatever the proportions.
// "The picture is too small for the game's grid." is raised (Err) when the
// puzzle area cannot give every cell a pixel; std::invalid_argument for a
// picture without pixels or a count outside its range.
TBoardCut CutBoard(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas, TGridSize chosen,
                   bool keepProportions, std::optional<TGridSize> kept = std::nullopt, bool squarePieces = false);
