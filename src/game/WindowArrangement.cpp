#include "game/WindowArrangement.h"

#include <algorithm>

namespace {

// The double constants, multiplied in the extended type.
const long double NinetyFivePercent = static_cast<long double>(0.95);
const long double ThirtyFivePercent = static_cast<long double>(0.35);

int32_t Truncated(long double value)
{
    return static_cast<int32_t>(value);
}

} // namespace

TWindowPlacement ArrangedWindowPlacement(int32_t workLeft, int32_t workTop, int32_t workWidth, int32_t workHeight)
{
    const int32_t width = std::max<int32_t>(Truncated(workWidth * NinetyFivePercent), 760);
    const int32_t height = std::max<int32_t>(Truncated(workHeight * NinetyFivePercent), 540);
    // The work area's own offsets too, so a task bar at the left or top covers nothing.
    return TWindowPlacement{workLeft + (workWidth - width) / 2, workTop + (workHeight - height) / 2, width, height};
}

TViewArrangement ArrangedViews(int32_t clientWidth, int32_t clientHeight, const TViewDesign& design)
{
    const int32_t left =
        std::max(design.PanelWidth, Truncated(clientWidth * ThirtyFivePercent - design.OriginalGroupLeft));
    const int32_t puzzleWidth = clientWidth - left - 2 * design.OriginalGroupLeft - 5;
    TViewArrangement views{};
    views.OriginalGroupWidth = left;
    views.OriginalGroupHeight = clientHeight - design.OriginalGroupTop - 5;
    views.OriginalImageWidth = left - 10;
    views.OriginalImageHeight = views.OriginalGroupHeight - 10;
    views.PuzzleGroupLeft = design.OriginalGroupLeft + left + 5;
    views.PuzzleGroupWidth = puzzleWidth;
    views.PuzzleGroupHeight = clientHeight - design.PuzzleGroupTop - 5;
    views.PuzzleImageWidth = puzzleWidth - 10;
    views.PuzzleImageHeight = views.PuzzleGroupHeight - design.PuzzleImageTop - 5;
    return views;
}
