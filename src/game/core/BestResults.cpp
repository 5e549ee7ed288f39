/*
 * Keeps the best results and the played-game counts for each kind of board, and joins them into
 * rows of text. Both stores are maps keyed by TBoardKind, so a grid size under different rules has
 * separate entries. Recording updates an entry in place, lookups return copies, and StatisticsRows
 * reads both stores without changing them.
 */
#include "game/core/BestResults.h"

#include "game/core/GameClock.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Compared from left to right, so boards sort by size first and then by rules. A rule left out
// here would make two kinds share one map entry.
auto Ordered(const TBoardKind& board)
{
    return std::tuple{board.Columns, board.Rows, board.Rules.TurnBack, static_cast<int>(board.Rules.Turning),
                      board.Rules.WithoutGuide};
}

// Limits counts read from a file: a sum never wraps.
int64_t Added(int64_t sum, int64_t value)
{
    const int64_t most = INT64_MAX / 2;
    // Comparing with the room left avoids adding first and overflowing. A sum 10 below the limit
    // plus 25 stays at the limit. Stopping at half the range also leaves room for the rounding
    // term added when averaging.
    return sum > most - value ? most : sum + value;
}

std::string TimeOf(int64_t seconds)
{
    return PlayingTimeText(seconds * 1000);
}

} // namespace

bool TBoardKind::operator<(const TBoardKind& other) const
{
    return Ordered(*this) < Ordered(other);
}

std::string GameKindText(const TGameRules& rules)
{
    std::vector<std::string> parts;
    if (rules.TurnBack)
        parts.push_back("turned back");
    if (rules.Turning == TTurning::Quarter)
        parts.push_back("quarter turns");
    if (rules.Turning == TTurning::Half)
        parts.push_back("half turns");
    if (rules.WithoutGuide)
        parts.push_back("without the guide");
    if (parts.empty())
        return "plain";
    std::string text = parts.front();
    // Turned back with half turns reads "turned back, half turns".
    for (size_t i = 1; i < parts.size(); ++i)
        text += ", " + parts[i];
    return text;
}

TBestResult TBestResults::For(int32_t columns, int32_t rows, const TGameRules& rules) const
{
    // Uses find, because indexing the map would add an entry for a board merely asked about.
    const auto found = Results.find({columns, rows, rules});
    return found == Results.end() ? TBestResult{} : found->second;
}

TBestResults::TBeaten TBestResults::Record(int32_t columns, int32_t rows, int32_t moves, int32_t seconds,
                                           const TGameRules& rules)
{
    // The first game on a board creates an empty entry here, and with no earlier values it beats
    // both records.
    TBestResult& best = Results[{columns, rows, rules}];
    TBeaten beaten;
    // Moves and time are judged apart, and a tie is no record. Against a best of 120 moves and 300
    // seconds, a game of 110 and 320 improves only the moves.
    if (!best.Moves || moves < *best.Moves) {
        best.Moves = moves;
        beaten.Moves = true;
    }
    if (!best.Seconds || seconds < *best.Seconds) {
        best.Seconds = seconds;
        beaten.Time = true;
    }
    return beaten;
}

void TBestResults::Set(const TBoardKind& board, const TBestResult& best)
{
    // An empty result is not stored, so it neither makes a row in the statistics nor wipes an
    // existing entry.
    if (best.Moves || best.Seconds)
        Results[board] = best;
}

void TStatistics::CountStarted(const TBoardKind& board)
{
    TPlayedGames& games = Games[board];
    // The count stops at the largest int32_t instead of overflowing.
    games.Started += games.Started < INT32_MAX ? 1 : 0;
}

void TStatistics::CountFinished(const TBoardKind& board, int32_t moves, int32_t seconds)
{
    TPlayedGames& games = Games[board];
    games.Finished += games.Finished < INT32_MAX ? 1 : 0;
    // A game started elsewhere (a file from another player) was started all the same.
    games.Started = std::max(games.Started, games.Finished);
    games.Moves = Added(games.Moves, moves);
    games.Seconds = Added(games.Seconds, seconds);
}

void TStatistics::Set(const TBoardKind& board, const TPlayedGames& games)
{
    // Counts of zero make no entry, which keeps boards never played out of the rows.
    if (games.Started || games.Finished)
        Games[board] = games;
}

TPlayedGames TStatistics::For(const TBoardKind& board) const
{
    const auto found = Games.find(board);
    return found == Games.end() ? TPlayedGames{} : found->second;
}

std::vector<std::vector<std::string>> StatisticsRows(const TStatistics& statistics, const TBestResults& best)
{
    // Collects the boards of both stores, each once and in sorted order, so a board known to only
    // one of them still gets its row.
    std::set<TBoardKind> boards;
    for (const auto& [board, games] : statistics.All())
        boards.insert(board);
    for (const auto& [board, result] : best.All())
        boards.insert(board);
    std::vector<std::vector<std::string>> rows;
    for (const TBoardKind& board : boards) {
        const TPlayedGames games = statistics.For(board);
        const TBestResult result = best.For(board.Columns, board.Rows, board.Rules);
        // Adding half the divisor rounds to the nearest: 10 moves in 4 games give 12 / 4, that is
        // 3. It divides by the finished games, so it may be called only when there are some.
        const auto average = [&games](int64_t sum) { return (sum + games.Finished / 2) / games.Finished; };
        // A value that does not exist yet is left as empty text, so it cannot be taken for a zero.
        rows.push_back({std::to_string(board.Columns) + " x " + std::to_string(board.Rows), GameKindText(board.Rules),
                        std::to_string(games.Started), std::to_string(games.Finished),
                        result.Seconds ? TimeOf(*result.Seconds) : std::string(),
                        games.Finished > 0 ? TimeOf(average(games.Seconds)) : std::string(),
                        result.Moves ? std::to_string(*result.Moves) : std::string(),
                        games.Finished > 0 ? std::to_string(average(games.Moves)) : std::string()});
    }
    return rows;
}
