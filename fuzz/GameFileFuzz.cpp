// A game file may come from anyone: whatever bytes it holds, reading its board
// must not crash and must leave a board that holds each of its pieces once.
// The values are read as the game's store reads them: the current value is the
// default, and a value out of its range leaves it.

#include "game/GameMap.h"
#include "gui/MemIniFile.h"
#include "units/BoolText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void ReadLimited(const TMemIniFile& ini, const std::string& section, const std::string& key, int32_t minimum,
                 int32_t maximum, int32_t& value)
{
    const int32_t read = ini.ReadInteger(section, key, value);
    if (read >= minimum && read <= maximum)
        value = read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TMemIniFile ini = TMemIniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    int32_t columns = 7;
    int32_t rows = 7;
    ReadLimited(ini, "TessarineGame", "ResultedColumns", 1, 30, columns);
    ReadLimited(ini, "TessarineGame", "ResultedRows", 1, 30, rows);
    TBoard board([](int n) { return n / 2; });
    ReadBoardMap(
        board, columns, rows,
        [&ini](const std::string& key, int32_t minimum, int32_t maximum, int32_t& value) {
            ReadLimited(ini, MapSection, key, minimum, maximum, value);
        },
        [&ini](const std::string& key, bool& value) {
            value = TextToBool(ini.ReadString(MapSection, key, BoolToText(value)));
        });
    if (!board.HoldsEachPieceOnce(columns, rows)) {
        std::fprintf(stderr, "GameFileFuzz: the board read is no arrangement of its pieces\n");
        std::abort();
    }
    return 0;
}
