#pragma once

// Boards as the tests write them, and cells as their messages show them.
#include "game/core/Board.h"
#include "game/core/Game.h"

#include <cstdint>
#include <ostream>
#include <vector>

// A board given row by row, each cell naming the home of the piece lying there.
inline TBoard BoardOf(const std::vector<std::vector<TCell>>& rows)
{
    TBoard board;
    board.ResultedRows = static_cast<int32_t>(rows.size());
    board.ResultedColumns = static_cast<int32_t>(rows.front().size());
    for (int32_t r = 0; r < board.ResultedRows; ++r)
        for (int32_t c = 0; c < board.ResultedColumns; ++c)
            board.Pieces[c][r] = TPiece{rows[r][c].Column, rows[r][c].Row, 0, 0};
    return board;
}

inline std::ostream& operator<<(std::ostream& out, const TCell& cell)
{
    return out << "(" << cell.Column << ", " << cell.Row << ")";
}
