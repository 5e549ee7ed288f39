#include "game/GameMap.h"

#include <vector>

const char MapSection[] = "Map";

std::string MapKey(const char* prefix, int32_t cell)
{
    return prefix + std::to_string(cell);
}

bool ReadBoardMap(TBoard& board, int32_t columns, int32_t rows, const TMapIntReader& readInt,
                  const TMapBoolReader& readBool)
{
    board.ResetPieces(columns, rows);
    int32_t cell = 0;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c, ++cell) {
            TPiece& piece = board.Pieces[c][r];
            readInt(MapKey("C", cell), 0, columns - 1, piece.HomeColumn);
            readInt(MapKey("R", cell), 0, rows - 1, piece.HomeRow);
            bool flipHorizontal = piece.FlipHorizontal != 0;
            bool flipVertical = piece.FlipVertical != 0;
            readBool(MapKey("FH", cell), flipHorizontal);
            readBool(MapKey("FV", cell), flipVertical);
            piece.FlipHorizontal = flipHorizontal ? 1 : 0;
            piece.FlipVertical = flipVertical ? 1 : 0;
        }
    }
    if (board.HoldsEachPieceOnce(columns, rows))
        return true;
    board.ResetPieces(columns, rows);
    return false;
}

void WriteBoardMap(const TBoard& board, int32_t columns, int32_t rows, const TMapIntWriter& writeInt,
                   const TMapBoolWriter& writeBool)
{
    int32_t cell = 0;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c, ++cell) {
            const TPiece& piece = board.Pieces[c][r];
            writeInt(MapKey("C", cell), piece.HomeColumn);
            writeInt(MapKey("R", cell), piece.HomeRow);
            writeBool(MapKey("FH", cell), piece.FlipHorizontal != 0);
            writeBool(MapKey("FV", cell), piece.FlipVertical != 0);
        }
    }
}
