#include "game/core/WindowArrangement.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The double constants, multiplied in the extended type.
const long double NinetyFivePercent = static_cast<long double>(0.95);
const long double ThirtyFivePercent = static_cast<long double>(0.35);

int32_t Truncated(long double value)
{
    return static_cast<int32_t>(value);
}

} // namespace

TWindowSize SmallestWindow(int32_t scaledWidth, int32_t scaledHeight, int32_t workWidth, int32_t workHeight)
{
    return TWindowSize{std::max(std::min(scaledWidth, workWidth), MinWindowWidth),
                       std::max(std::min(scaledHeight, workHeight), MinWindowHeight)};
}

TWindowPlacement ArrangedWindowPlacement(int32_t workLeft, int32_t workTop, int32_t workWidth, int32_t workHeight,
                                         TWindowSize smallest)
{
    const int32_t width = std::max<int32_t>(Truncated(workWidth * NinetyFivePercent), smallest.Width);
    const int32_t height = std::max<int32_t>(Truncated(workHeight * NinetyFivePercent), smallest.Height);
    // The work area's own offsets too, so a task bar at the left or top covers nothing.
    return TWindowPlacement{workLeft + (workWidth - width) / 2, workTop + (workHeight - height) / 2, width, height};
}

TWindowPlacement PlacedOnWorkArea(const TWindowPlacement& kept, int32_t workLeft, int32_t workTop,
                                  int32_t workWidth, int32_t workHeight, TWindowSize smallest)
{
    const int32_t width = std::max(std::min(kept.Width, workWidth), smallest.Width);
    const int32_t height = std::max(std::min(kept.Height, workHeight), smallest.Height);
    // Moved in from the right and bottom first, so that a window larger than
    // the area keeps its caption on it.
    const int32_t left = std::max(std::min(kept.Left, workLeft + workWidth - width), workLeft);
    const int32_t top = std::max(std::min(kept.Top, workTop + workHeight - height), workTop);
    return TWindowPlacement{left, top, width, height};
}

TViewArrangement ArrangedViews(int32_t clientWidth, int32_t clientHeight, const TViewDesign& design)
{
    const int32_t left =
        std::max(design.PanelWidth, Truncated(clientWidth * ThirtyFivePercent - design.OriginalGroupLeft));
    const int32_t gap = design.Gap;
    const int32_t puzzleWidth = clientWidth - left - 2 * design.OriginalGroupLeft - gap;
    TViewArrangement views{};
    views.OriginalGroupWidth = left;
    views.OriginalGroupHeight = clientHeight - design.OriginalGroupTop - gap;
    views.OriginalImageWidth = left - 2 * gap;
    views.OriginalImageHeight = views.OriginalGroupHeight - 2 * gap;
    views.PuzzleGroupLeft = design.OriginalGroupLeft + left + gap;
    views.PuzzleGroupWidth = puzzleWidth;
    views.PuzzleGroupHeight = clientHeight - design.PuzzleGroupTop - gap;
    views.PuzzleImageWidth = puzzleWidth - 2 * gap;
    views.PuzzleImageHeight = views.PuzzleGroupHeight - design.PuzzleImageTop - gap;
    return views;
}

TViewArea ViewArea(int32_t groupClientWidth, int32_t groupClientHeight, int32_t viewTop, int32_t margin)
{
    return TViewArea{groupClientWidth - 2 * margin, groupClientHeight - viewTop - margin};
}

TPieceSize PieceSizeFor(const TViewArea& area, int32_t columns, int32_t rows)
{
    if (columns <= 0 || rows <= 0)
        throw std::invalid_argument("The numbers of columns and rows must be positive.");
    return TPieceSize{area.Width / columns, area.Height / rows};
}
