#pragma once

// Cells as the tests' messages show them.
#include "game/core/Game.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const TCell& cell)
{
    return out << "(" << cell.Column << ", " << cell.Row << ")";
}
