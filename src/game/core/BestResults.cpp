#include "game/core/BestResults.h"

TBestResult TBestResults::For(int32_t columns, int32_t rows) const
{
    const auto found = Results.find({columns, rows});
    return found == Results.end() ? TBestResult{} : found->second;
}

TBestResults::TBeaten TBestResults::Record(int32_t columns, int32_t rows, int32_t moves, int32_t seconds)
{
    TBestResult& best = Results[{columns, rows}];
    TBeaten beaten;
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

void TBestResults::Set(int32_t columns, int32_t rows, const TBestResult& best)
{
    if (best.Moves || best.Seconds)
        Results[{columns, rows}] = best;
}
