#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

// The best of the solved games of each board size (the columns and rows the
// picture was cut into): the fewest moves and the shortest playing time, each
// kept on its own, as they may come from different games.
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

    // Nothing for a size never solved.
    TBestResult For(int32_t columns, int32_t rows) const;
    // Keeps a solved game's figures where they are better than the best.
    TBeaten Record(int32_t columns, int32_t rows, int32_t moves, int32_t seconds);
    // The best as a file held it.
    void Set(int32_t columns, int32_t rows, const TBestResult& best);

    // Every size with a result, by columns, then rows.
    const std::map<std::pair<int32_t, int32_t>, TBestResult>& All() const { return Results; }

private:
    std::map<std::pair<int32_t, int32_t>, TBestResult> Results;
};
