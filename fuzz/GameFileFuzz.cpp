// A game file may come from anyone: whatever bytes it holds, the game's own
// reader must not crash and must leave a board that holds each of its pieces
// once; and what it read, written and read again, must be the same game.

#include "game/GameFile.h"
#include "gui/MemIniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "GameFileFuzz: %s\n", what);
    std::abort();
}

bool SameGame(const TGame& a, const TGame& b)
{
    if (a.ColumnsCount() != b.ColumnsCount() || a.RowsCount() != b.RowsCount() ||
        a.ResultedColumns() != b.ResultedColumns() || a.ResultedRows() != b.ResultedRows() ||
        a.MovesCount() != b.MovesCount() || a.WrongMoves() != b.WrongMoves())
        return false;
    for (int32_t r = 0; r < a.ResultedRows(); ++r)
        for (int32_t c = 0; c < a.ResultedColumns(); ++c)
            if (!(a.PieceAt({c, r}) == b.PieceAt({c, r})))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TMemIniFile file = TMemIniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    TGame game([](int n) { return n / 2; });
    TGameSettings settings;
    ReadGameFile(file, game, settings, {});
    if (!game.Board().HoldsEachPieceOnce(game.ResultedColumns(), game.ResultedRows()))
        Fail("the board read is no arrangement of its pieces");

    TMemIniFile written = TMemIniFile::FromText("");
    try {
        WriteGameFile(written, game, settings);
    } catch (const std::invalid_argument&) {
        // A picture title the file format cannot hold is refused whole; nothing to read back.
        return 0;
    }
    TGame again;
    TGameSettings againSettings;
    ReadGameFile(TMemIniFile::FromText(written.GetText()), again, againSettings, {});
    if (!SameGame(game, again) || !(settings == againSettings))
        Fail("the game written and read again is another game");
    return 0;
}
