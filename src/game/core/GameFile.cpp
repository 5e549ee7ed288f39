/*
 * Turns games and options into ini sections and back. Values are read through a TStoredValueReader
 * with their limits, and the report given to that reader decides what a refusal does: a game read
 * throws at the first one and drops its copies, while an options read notes it and goes on. Both
 * directions share the key builders, so key names, the order of cells and the order of kind
 * letters have to change on both sides together. Sections whose set of keys varies with the data
 * are erased before they are written, so that no key of earlier contents is read back as current.
 */
#include "game/core/GameFile.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The header declares these extern, which gives them external linkage; a const array at namespace
// scope would otherwise be local to this file.
const char GameSection[] = "TessarineGame";
const char MapSection[] = "Map";
const char BestResultsSection[] = "BestResults";
const char WindowSection[] = "Window";
const char StatisticsSection[] = "Statistics";

namespace {

const int32_t MaxCounter = std::numeric_limits<int32_t>::max();

// The board of columns x rows as the map holds it: every cell starts with its
// own piece, unflipped, and takes what the keys hold. False when the cells
// then do not hold each piece exactly once: such a board could never be
// solved.
bool ReadBoardMap(const TStoredValueReader& reader, TBoard& board, int32_t columns, int32_t rows, TTurning turning)
{
    // The reset supplies the default for each missing key. In a 2 x 1 map holding just C0 = 1,
    // cell 1 keeps its own column 1, so that piece lies there twice and the map is turned down at
    // the end.
    board.ResetPieces(columns, rows);
    board.ResultedColumns = columns;
    board.ResultedRows = rows;
    int32_t cell = 0;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c, ++cell) {
            TPiece& piece = board.Pieces[c][r];
            reader.ReadInt(MapSection, MapKey("C", cell), 0, columns - 1, piece.HomeColumn);
            reader.ReadInt(MapSection, MapKey("R", cell), 0, rows - 1, piece.HomeRow);
            // The flips pass through bools for ReadBool and go back as exactly 0 or 1.
            bool flipHorizontal = piece.FlipHorizontal != 0;
            bool flipVertical = piece.FlipVertical != 0;
            reader.ReadBool(MapSection, MapKey("FH", cell), flipHorizontal);
            reader.ReadBool(MapSection, MapKey("FV", cell), flipVertical);
            piece.FlipHorizontal = flipHorizontal ? 1 : 0;
            piece.FlipVertical = flipVertical ? 1 : 0;
            if (turning == TTurning::None)
                continue;
            int32_t turn = 0;
            const std::string key = MapKey("T", cell);
            // In a game of half turns, 1 and 3 pass this range and are refused just below. The
            // report ReadGameFile supplies throws, so such a turn is not stored in the piece.
            reader.ReadInt(MapSection, key, 0, 3, turn);
            // Pieces that turn by halves make no quarter turn.
            if (turning == TTurning::Half && turn % 2 != 0)
                reader.Refuse(TRefusedValue{"TStoredTextList::ReadInt", "Invalid limits.", MapSection, key});
            piece.Turn = static_cast<uint8_t>(turn);
        }
    }
    // Turning pieces are never kept mirrored top to bottom: that is a half turn.
    if (turning != TTurning::None)
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c)
                if (board.Pieces[c][r].FlipVertical)
                    return false;
    // Each home was checked by itself against the board's limits; two cells claiming the same
    // piece show only when all cells are compared.
    return board.HoldsEachPieceOnce(columns, rows);
}

void WriteBoardMap(TMemIniFile& ini, const TBoard& board, TTurning turning)
{
    // The cells are numbered in the same order as in ReadBoardMap, columns running fastest: on a
    // board 3 columns wide, column 1 of row 1 is cell 4. Another order here would scramble boards
    // already saved.
    int32_t cell = 0;
    for (int32_t r = 0; r < board.ResultedRows; ++r) {
        for (int32_t c = 0; c < board.ResultedColumns; ++c, ++cell) {
            const TPiece& piece = board.Pieces[c][r];
            ini.WriteInteger(MapSection, MapKey("C", cell), piece.HomeColumn);
            ini.WriteInteger(MapSection, MapKey("R", cell), piece.HomeRow);
            WriteStoredBool(ini, MapSection, MapKey("FH", cell), piece.FlipHorizontal != 0);
            WriteStoredBool(ini, MapSection, MapKey("FV", cell), piece.FlipVertical != 0);
            if (turning != TTurning::None)
                ini.WriteInteger(MapSection, MapKey("T", cell), piece.Turn);
        }
    }
}

// The kind of game: keys only a game of another kind than the plain one holds.
void ReadGameRules(const TStoredValueReader& reader, TGameRules& rules)
{
    reader.ReadBool(GameSection, "TurnBack", rules.TurnBack);
    int32_t turning = static_cast<int32_t>(rules.Turning);
    reader.ReadInt(GameSection, "Turning", 0, 2, turning);
    // The limits 0 to 2 keep the cast within the known turnings. WriteGameRules stores the same
    // numbers, so reordering TTurning would give saved games another kind.
    rules.Turning = static_cast<TTurning>(turning);
    reader.ReadBool(GameSection, "WithoutGuide", rules.WithoutGuide);
}

// A key of a plain game goes, so that a file written over another game's keeps none of its kind.
void WriteGameRules(TMemIniFile& ini, const TGameRules& rules)
{
    if (rules.TurnBack)
        WriteStoredBool(ini, GameSection, "TurnBack", true);
    else
        ini.DeleteKey(GameSection, "TurnBack");
    if (rules.Turning != TTurning::None)
        ini.WriteInteger(GameSection, "Turning", static_cast<int32_t>(rules.Turning));
    else
        ini.DeleteKey(GameSection, "Turning");
    if (rules.WithoutGuide)
        WriteStoredBool(ini, GameSection, "WithoutGuide", true);
    else
        ini.DeleteKey(GameSection, "WithoutGuide");
}

// The kind of game in a key: nothing for the plain game, else "-" and a
// letter for each rule, in this order.
const char* const KindLetters = "BQHG";

// Quarter and half turns exclude each other, so there are at most three letters: turned back
// without the guide gives "-BG". A new rule needs its letter in KindLetters and a branch in
// BoardOfKey too, or its keys are written but not recognised when read.
std::string KindSuffix(const TGameRules& rules)
{
    std::string letters;
    if (rules.TurnBack)
        letters += 'B';
    if (rules.Turning == TTurning::Quarter)
        letters += 'Q';
    if (rules.Turning == TTurning::Half)
        letters += 'H';
    if (rules.WithoutGuide)
        letters += 'G';
    return letters.empty() ? letters : "-" + letters;
}

// The board of a key: a figure followed by the columns, "x" and the rows
// ("Moves12x7"), and the kind's suffix ("Moves12x7-BQ").
std::string BoardKey(const char* figure, const TBoardKind& board)
{
    return figure + std::to_string(board.Columns) + "x" + std::to_string(board.Rows) + KindSuffix(board.Rules);
}

// A count of 1 to 30 written without leading zeros, from the start of the text; 0 when there is none.
int32_t LeadingCount(const std::string& text, size_t& at)
{
    // Leaves `at` on the first character not taken, where the caller goes on. Two digits at most
    // keep the number from overflowing: "123x7" yields 12 and leaves `at` on the 3, where
    // BoardOfKey expects an "x" and gives up.
    int32_t count = 0;
    const size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 2)
        count = count * 10 + (text[at++] - '0');
    if (at == first || text[first] == '0' || count > MaxBoardColumns)
        return 0;
    return count;
}

// The board a key names, as "Moves12x7" names a plain 12 x 7 game; nothing
// for any other key, a suffix not written as BoardKey writes it too.
std::optional<TBoardKind> BoardOfKey(const std::string& key, const std::string& figure)
{
    // The figure has to stand at the very start, so "TotalMoves7x7" is not taken for a "Moves"
    // key.
    if (key.compare(0, figure.size(), figure) != 0)
        return std::nullopt;
    size_t at = figure.size();
    TBoardKind board;
    board.Columns = LeadingCount(key, at);
    if (board.Columns == 0 || at >= key.size() || key[at] != 'x')
        return std::nullopt;
    ++at;
    board.Rows = LeadingCount(key, at);
    if (board.Rows == 0)
        return std::nullopt;
    if (at == key.size())
        return board;
    if (key[at] != '-' || at + 1 == key.size())
        return std::nullopt;
    // The letters are taken in whatever order they come, repeats included, and a later turning
    // replaces an earlier one; the comparison at the end sorts out such suffixes.
    for (const char letter : key.substr(at + 1)) {
        if (std::string_view(KindLetters).find(letter) == std::string_view::npos)
            return std::nullopt;
        if (letter == 'B')
            board.Rules.TurnBack = true;
        else if (letter == 'Q' || letter == 'H')
            board.Rules.Turning = letter == 'Q' ? TTurning::Quarter : TTurning::Half;
        else
            board.Rules.WithoutGuide = true;
    }
    // Writing the board back gives each board a single spelling. "Moves12x7-QB" parses as turned
    // back with quarter turns, but BoardKey writes "-BQ", so the key is passed over; otherwise two
    // keys could compete for one board.
    return BoardKey(figure.c_str(), board) == key ? std::optional<TBoardKind>(board) : std::nullopt;
}

void ReadBestResults(const TStoredValueReader& reader, TBestResults& best)
{
    // A board's moves and seconds come from separate keys in any order, so they are gathered here
    // and handed to Set together.
    std::map<TBoardKind, TBestResult> read;
    for (const std::string& key : reader.Ini().ReadSection(BestResultsSection)) {
        for (const char* figure : {"Moves", "Seconds"}) {
            const auto board = BoardOfKey(key, figure);
            if (!board)
                continue;
            // -1 lies outside the accepted range, so a refused value is told apart from a stored 0
            // and creates no entry for the board.
            int32_t value = -1;
            reader.ReadInt(BestResultsSection, key, 0, MaxCounter, value);
            if (value >= 0)
                (figure[0] == 'M' ? read[*board].Moves : read[*board].Seconds) = value;
        }
    }
    for (const auto& [board, result] : read)
        best.Set(board, result);
}

void WriteBestResults(TMemIniFile& ini, const TBestResults& best)
{
    // Without this, a board no longer among the results would keep its old keys and return at the
    // next read.
    ini.EraseSection(BestResultsSection);
    for (const auto& [board, result] : best.All()) {
        // Either figure may be absent; its key is then left out rather than written as 0, which
        // would read back as a real result.
        if (result.Moves)
            ini.WriteInteger(BestResultsSection, BoardKey("Moves", board), *result.Moves);
        if (result.Seconds)
            ini.WriteInteger(BestResultsSection, BoardKey("Seconds", board), *result.Seconds);
    }
}

// The statistics' figures: the games started and finished, and the moves and
// seconds of the finished ones together.
const char* const StatisticsFigures[] = {"Started", "Finished", "TotalMoves", "TotalSeconds"};

void ReadStatistics(const TStoredValueReader& reader, TStatistics& statistics)
{
    // Up to four keys make up one board's figures, so they are collected before Set is called once
    // for each board.
    std::map<TBoardKind, TPlayedGames> read;
    for (const std::string& key : reader.Ini().ReadSection(StatisticsSection)) {
        for (const char* figure : StatisticsFigures) {
            const auto board = BoardOfKey(key, figure);
            if (!board)
                continue;
            // A missing or refused figure counts as 0, and unlike in the best results the board
            // still gets its entry.
            int32_t value = 0;
            reader.ReadInt(StatisticsSection, key, 0, MaxCounter, value);
            TPlayedGames& games = read[*board];
            const std::string_view name(figure);
            if (name == "Started")
                games.Started = value;
            else if (name == "Finished")
                games.Finished = value;
            else if (name == "TotalMoves")
                games.Moves = value;
            else
                games.Seconds = value;
        }
    }
    for (const auto& [board, games] : read)
        statistics.Set(board, games);
}

void WriteStatistics(TMemIniFile& ini, const TStatistics& statistics)
{
    ini.EraseSection(StatisticsSection);
    // The totals can outgrow what ReadStatistics accepts. 3,000,000,000 is written as
    // 2,147,483,647; a bare cast would make it negative, and the next read would refuse it.
    const auto counter = [](int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, MaxCounter)); };
    for (const auto& [board, games] : statistics.All()) {
        ini.WriteInteger(StatisticsSection, BoardKey("Started", board), games.Started);
        ini.WriteInteger(StatisticsSection, BoardKey("Finished", board), games.Finished);
        ini.WriteInteger(StatisticsSection, BoardKey("TotalMoves", board), counter(games.Moves));
        ini.WriteInteger(StatisticsSection, BoardKey("TotalSeconds", board), counter(games.Seconds));
    }
}

// The window's place as the file keeps it, or none when a key is missing or refused.
std::optional<TWindowPlacement> ReadWindowPlacement(const TStoredValueReader& reader)
{
    const std::vector<std::string> keys = reader.Ini().ReadSection(WindowSection);
    if (keys.empty())
        return std::nullopt;
    // The mark lies below every lower limit used here, so it survives only where a key gave no
    // value. One such key drops the whole placement, since a window cannot be put back from three
    // of its four numbers.
    const int32_t missing = std::numeric_limits<int32_t>::min();
    TWindowPlacement placement{missing, missing, missing, missing};
    reader.ReadInt(WindowSection, "Left", -32768, 32767, placement.Left);
    reader.ReadInt(WindowSection, "Top", -32768, 32767, placement.Top);
    reader.ReadInt(WindowSection, "Width", 1, 32767, placement.Width);
    reader.ReadInt(WindowSection, "Height", 1, 32767, placement.Height);
    if (placement.Left == missing || placement.Top == missing || placement.Width == missing ||
        placement.Height == missing)
        return std::nullopt;
    return placement;
}

} // namespace

int32_t PlayingSeconds(const TGame& game)
{
    // Whole seconds drop the rest: 61,999 ms is saved as 61 and comes back as 61,000 ms.
    const int64_t seconds = game.PlayingTime() / 1000;
    return seconds < MaxCounter ? static_cast<int32_t>(seconds) : MaxCounter;
}

std::string MapKey(const char* prefix, int32_t cell)
{
    return prefix + std::to_string(cell);
}

void ReadGridSettings(const TStoredValueReader& reader, TGame& game, TGameSettings& settings)
{
    // The counts the game already has stand in for missing keys. The limits match those of
    // ChooseGridSize, so its std::out_of_range is not raised by what was read.
    int32_t columns = game.ColumnsCount();
    reader.ReadInt(GameSection, "ColumnsCount", MinGridCount, MaxGridCount, columns);
    int32_t rows = game.RowsCount();
    reader.ReadInt(GameSection, "RowsCount", MinGridCount, MaxGridCount, rows);
    game.ChooseGridSize(columns, rows);
    // A light grid missing from the file is no light grid, whatever was shown.
    settings.LightGrid = false;
    reader.ReadBool(GameSection, "LightGrid", settings.LightGrid);
    reader.ReadText(GameSection, "PictureTitle", MaxStoredPathLength, settings.PictureTitle, true);
}

void WriteGridSettings(TMemIniFile& ini, TGridSize chosen, const TGameSettings& settings)
{
    ini.WriteInteger(GameSection, "ColumnsCount", chosen.Columns);
    ini.WriteInteger(GameSection, "RowsCount", chosen.Rows);
    WriteStoredBool(ini, GameSection, "LightGrid", settings.LightGrid);
    WriteStoredText(ini, GameSection, "PictureTitle", settings.PictureTitle);
}

bool ReadGameFile(const TMemIniFile& ini, TGame& game, TGameSettings& settings, const TRefusedValueReport& report)
{
    const char* const routine = "TTessarineForm::ReadGame";
    // Only these keys are required. Others that are missing fall back to a default, such as 0
    // moves or the plain game's rules.
    for (const char* key : {"PictureTitle", "ResultedColumns", "ResultedRows"}) {
        if (!ini.ValueExists(GameSection, key)) {
            if (report)
                report(TRefusedValue{routine, "The file is no game file.", ini.FileName(), {}});
            return false;
        }
    }
    // Read aside and stopped at the first refusal: the game changes only when all was read.
    struct TStopped {
        TRefusedValue First;
    };
    // A copy rather than a fresh TGame: it brings along the random and time sources, and the
    // chosen counts that serve as defaults.
    TGame read = game;
    TGameSettings readSettings = settings;
    try {
        // Throwing from the report leaves the nested read functions at once, however deep the
        // refusal occurs, and carries the refused value to the catch below.
        const TStoredValueReader reader(ini, [](const TRefusedValue& refused) { throw TStopped{refused}; });
        ReadGridSettings(reader, read, readSettings);
        int32_t columns = read.ColumnsCount();
        // A board in use may have a single column or row, while the counts a player chooses start
        // at MinGridCount.
        reader.ReadInt(GameSection, "ResultedColumns", 1, MaxBoardColumns, columns);
        int32_t rows = read.RowsCount();
        reader.ReadInt(GameSection, "ResultedRows", 1, MaxBoardRows, rows);
        int32_t moves = 0;
        reader.ReadInt(GameSection, "MovesCount", 0, MaxCounter, moves);
        int32_t wrongMoves = 0;
        reader.ReadInt(GameSection, "WrongMoves", 0, MaxCounter, wrongMoves);
        int32_t seconds = 0;
        reader.ReadInt(GameSection, "PlayingTime", 0, MaxCounter, seconds);
        TGameRules rules;
        // The rules come before the map, because the turning decides whether the cells' "T" keys
        // are read and which turns they may hold.
        ReadGameRules(reader, rules);
        TBoard board;
        if (!ReadBoardMap(reader, board, columns, rows, rules.Turning))
            reader.Refuse(TRefusedValue{routine, "Invalid map.", ini.FileName(), {}});
        // Only TStopped is caught here, so the checks above have to cover what RestoreGame refuses
        // with std::invalid_argument. The seconds are widened before the multiplication, as
        // anything above 2,147,483 would overflow 32 bits in milliseconds.
        read.RestoreGame(board, moves, wrongMoves, int64_t{seconds} * 1000, rules);
    } catch (const TStopped& stopped) {
        if (report)
            report(stopped.First);
        return false;
    }
    // Everything was accepted by now, so the game and the settings change together.
    game = std::move(read);
    settings = std::move(readSettings);
    return true;
}

void WriteGameFile(TMemIniFile& ini, const TGame& game, const TGameSettings& settings)
{
    WriteGridSettings(ini, {game.ColumnsCount(), game.RowsCount()}, settings);
    ini.WriteInteger(GameSection, "ResultedColumns", game.ResultedColumns());
    ini.WriteInteger(GameSection, "ResultedRows", game.ResultedRows());
    ini.WriteInteger(GameSection, "MovesCount", game.MovesCount());
    ini.WriteInteger(GameSection, "WrongMoves", game.WrongMoves());
    ini.WriteInteger(GameSection, "PlayingTime", PlayingSeconds(game));
    WriteGameRules(ini, game.Rules());
    // A 5 x 5 game written over a 10 x 10 one replaces cells 0 to 24 only; the keys of cells 25 to
    // 99 would stay behind.
    ini.EraseSection(MapSection);
    WriteBoardMap(ini, game.Board(), game.Rules().Turning);
}

void ReadOptionsFile(const TMemIniFile& ini, TGame& game, TOptions& options, const TRefusedValueReport& report)
{
    bool reported = false;
    // This report returns instead of throwing, so reading continues after a refusal. The flag is
    // set even when there is no report to call.
    const TStoredValueReader reader(ini, [&report, &reported](const TRefusedValue& refused) {
        if (report && !reported)
            report(refused);
        reported = true;
    });
    ReadGridSettings(reader, game, options.Game);
    // As with the switches below, a missing key means off, not whatever the options held before
    // the read.
    options.AllowFlip = false;
    reader.ReadBool(GameSection, "AllowFlip", options.AllowFlip);
    reader.ReadText(GameSection, "LastGameTitle", MaxStoredPathLength, options.LastGameTitle, false);
    options.KeepProportions = false;
    reader.ReadBool(GameSection, "KeepProportions", options.KeepProportions);
    options.TurnBack = false;
    reader.ReadBool(GameSection, "TurnBack", options.TurnBack);
    options.AllowTurning = false;
    reader.ReadBool(GameSection, "AllowTurning", options.AllowTurning);
    options.WithoutGuide = false;
    reader.ReadBool(GameSection, "WithoutGuide", options.WithoutGuide);
    ReadBestResults(reader, options.Best);
    ReadStatistics(reader, options.Statistics);
    options.Window = ReadWindowPlacement(reader);
    options.Maximized = false;
    // Maximized is taken only along with a complete placement, so a window with no usable place
    // also starts unmaximized.
    if (options.Window)
        reader.ReadBool(WindowSection, "Maximized", options.Maximized);
}

void WriteOptionsFile(TMemIniFile& ini, TGridSize chosen, const TOptions& options)
{
    WriteGridSettings(ini, chosen, options.Game);
    WriteStoredBool(ini, GameSection, "AllowFlip", options.AllowFlip);
    WriteStoredText(ini, GameSection, "LastGameTitle", options.LastGameTitle);
    WriteStoredBool(ini, GameSection, "KeepProportions", options.KeepProportions);
    WriteStoredBool(ini, GameSection, "TurnBack", options.TurnBack);
    WriteStoredBool(ini, GameSection, "AllowTurning", options.AllowTurning);
    WriteStoredBool(ini, GameSection, "WithoutGuide", options.WithoutGuide);
    WriteBestResults(ini, options.Best);
    WriteStatistics(ini, options.Statistics);
    // Without a placement, the window's section stays as the ini already holds it.
    if (options.Window) {
        ini.WriteInteger(WindowSection, "Left", options.Window->Left);
        ini.WriteInteger(WindowSection, "Top", options.Window->Top);
        ini.WriteInteger(WindowSection, "Width", options.Window->Width);
        ini.WriteInteger(WindowSection, "Height", options.Window->Height);
        WriteStoredBool(ini, WindowSection, "Maximized", options.Maximized);
    }
}
