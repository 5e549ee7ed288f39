#pragma once

#include "game/core/Game.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A board size (the columns and rows the picture was cut into) and the kind
// of game played on it: what results are kept for.
struct TBoardKind {
    int32_t Columns = 0;
    int32_t Rows = 0;
    TGameRules Rules;

    bool operator==(const TBoardKind&) const = default;
    bool operator<(const TBoardKind& other) const;
};

// The kind of game as the player reads it: "plain", or what it adds
// ("turned back, quarter turns, without the guide").
std::string GameKindText(const TGameRules& rules);

// The best of the solved games of each board size and kind: the fewest moves
// and the shortest playing time, each kept on its own, as they may come from
// different games.
struct TBestResult {
    std::optional<int32_t> Moves;
    std::optional<int32_t> Seconds;

    bool operator==(const TBestResult&) const = default;
};

class TBestResults {
public:
    // What a solved game beat: no result of its size before counts as beaten.
    struct TBeaten {
        bool Moves = false;
        bool Time = false;
    };

    // Nothing for a size never solved; a plain game's unless the kind is given.
    TBestResult For(int32_t columns, int32_t rows, const TGameRules& rules = {}) const;
    // Keeps a solved game's figures where they are better than the best.
    TBeaten Record(int32_t columns, int32_t rows, int32_t moves, int32_t seconds, const TGameRules& rules = {});
    // The best as a file held it.
    void Set(const TBoardKind& board, const TBestResult& best);

    // Every size and kind with a result, by columns, then rows, then kind.
    const std::map<TBoardKind, TBestResult>& All() const { return Results; }

private:
    std::map<TBoardKind, TBestResult> Results;
};

// The games of each board size and kind: how many were started (shuffled)
// and finished, and the moves and seconds of the finished ones, for their average.
struct TPlayedGames {
    int32_t Started = 0;
    int32_t Finished = 0;
    int64_t Moves = 0;
    int64_t Seconds = 0;

    bool operator==(const TPlayedGames&) const = default;
};

class TStatistics {
public:
    void CountStarted(const TBoardKind& board);
    void CountFinished(const TBoardKind& board, int32_t moves, int32_t seconds);
    // The games as a file held them.
    void Set(const TBoardKind& board, const TPlayedGames& games);
    TPlayedGames For(const TBoardKind& board) const;
    const std::map<TBoardKind, TPlayedGames>& All() const { return Games; }

private:
    std::map<TBoardKind, TPlayedGames> Games;
};

// The rows the statistics window shows, one for each board size and kind with
// a game or a best result: the board ("7 x 7"), the kind, the games started
// and finished, the best and the average time, the fewest and the average
// moves (empty where there is none).
std::vector<std::vector<std::string>> StatisticsRows(const TStatistics& statistics, const TBestResults& best);
