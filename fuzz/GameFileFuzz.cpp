// A game file may come from anyone: whatever bytes it holds, the load must
// not crash and must end with one of two games, as the window's load does:
// the game it read, whose board holds each of its pieces once and which,
// written and read again, is the same game; or, the file refused with exactly
// one report, the game shown before, untouched.

#include "game/core/GameFile.h"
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
        a.MovesCount() != b.MovesCount() || a.WrongMoves() != b.WrongMoves() || !(a.Rules() == b.Rules()))
        return false;
    for (int32_t r = 0; r < a.ResultedRows(); ++r)
        for (int32_t c = 0; c < a.ResultedColumns(); ++c)
            if (!(a.PieceAt({c, r}) == b.PieceAt({c, r})))
                return false;
    return true;
}

} // namespace

// The game shown before the load: a shuffled board with counters, other than any a file gives by default.
TGame PreviousGame()
{
    TBoard board;
    board.ResultedColumns = 3;
    board.ResultedRows = 2;
    board.ResetPieces(3, 2);
    board.Pieces[0][0] = TPiece{2, 1, 1, 0};
    board.Pieces[2][1] = TPiece{0, 0, 0, 1};
    TGame game([](int n) { return n / 2; });
    game.ChooseGridSize(11, 9);
    game.RestoreGame(board, 23, 5, 61000);
    // Away, so that the time stays where it is.
    game.SetPlayerAway(true);
    return game;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TMemIniFile file =
        TMemIniFile::FromText(std::string(reinterpret_cast<const char*>(data), size), Latin1CodePage());
    const TGame previous = PreviousGame();
    const TGameSettings previousSettings{true, "C:\\before.bmp"};
    TGame game = previous;
    TGameSettings settings = previousSettings;
    int reports = 0;
    const bool loaded = ReadGameFile(file, game, settings, [&reports](const TRefusedValue&) { ++reports; });
    if (!loaded) {
        if (reports != 1)
            Fail("a refused file was not reported exactly once");
        if (!SameGame(game, previous) || game.PlayingTime() != previous.PlayingTime() ||
            !(settings == previousSettings))
            Fail("a refused file changed the game shown before");
        return 0;
    }
    if (reports != 0)
        Fail("a loaded file reported a refusal");
    if (!game.Board().HoldsEachPieceOnce(game.ResultedColumns(), game.ResultedRows()))
        Fail("the board read is no arrangement of its pieces");

    TMemIniFile written = TMemIniFile::FromText("", Latin1CodePage());
    try {
        WriteGameFile(written, game, settings);
    } catch (const std::invalid_argument&) {
        // A picture title the file format cannot hold is refused whole; nothing to read back.
        return 0;
    }
    TGame again;
    TGameSettings againSettings;
    if (!ReadGameFile(TMemIniFile::FromText(written.GetText(), Latin1CodePage()), again, againSettings, {}))
        Fail("the game written could not be read again");
    if (!SameGame(game, again) || !(settings == againSettings))
        Fail("the game written and read again is another game");
    return 0;
}
