#pragma once

#include "game/Board.h"

#include <cstdint>
#include <functional>
#include <string>

// The arrangement of pieces as a game file keeps it: section "Map", four keys
// for each cell n = row x columns + column, counted row by row from 0: "C" n
// and "R" n the home column and row of the piece in the cell, "FH" n and "FV"
// n its flips.
extern const char MapSection[];
std::string MapKey(const char* prefix, int32_t cell);

// Reads the value of a key, leaving it as it was when the key is missing or
// out of [minimum, maximum] (the reader reports that).
using TMapIntReader = std::function<void(const std::string& key, int32_t minimum, int32_t maximum, int32_t& value)>;
// Reads a flag, leaving it as it was when the key is missing.
using TMapBoolReader = std::function<void(const std::string& key, bool& value)>;

// Reads the columns x rows board in use: every cell starts with its own
// piece, unflipped, and takes what the keys hold. When the cells then do not
// hold each piece exactly once, the board could never be solved: it is reset
// to its solved order and the answer is false.
bool ReadBoardMap(TBoard& board, int32_t columns, int32_t rows, const TMapIntReader& readInt,
                  const TMapBoolReader& readBool);

using TMapIntWriter = std::function<void(const std::string& key, int32_t value)>;
using TMapBoolWriter = std::function<void(const std::string& key, bool value)>;

// Writes the four keys of every cell of the columns x rows board in use, in the numbering above.
void WriteBoardMap(const TBoard& board, int32_t columns, int32_t rows, const TMapIntWriter& writeInt,
                   const TMapBoolWriter& writeBool);
