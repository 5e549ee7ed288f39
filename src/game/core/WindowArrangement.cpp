/*
 * Works out where the game window goes and how its inside is shared, as plain arithmetic that
 * keeps no state and asks nothing of the system. MonitorForWindow picks from the caller's list; a
 * work area then becomes a window through ArrangedWindowPlacement for a first window or
 * PlacedOnWorkArea for a kept one. Inside it, ArrangedViews divides the client width between the
 * two group boxes, ViewArea finds the room in a box, and PieceSizeFor cuts that room into cells.
 */
#include "game/core/WindowArrangement.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The double constants, multiplied in the extended type.
const long double NinetyFivePercent = static_cast<long double>(0.95);
const long double ThirtyFivePercent = static_cast<long double>(0.35);

// Drops the fraction towards zero. The nearest double to 0.35 lies just below it, so where long
// double is the wider type, 1000 * 0.35 gives 349.
int32_t Truncated(long double value)
{
    return static_cast<int32_t>(value);
}

} // namespace

TWindowSize SmallestWindow(int32_t scaledWidth, int32_t scaledHeight, int32_t workWidth, int32_t workHeight)
{
    // The minimum is applied last and so wins over the work area: a scaled width of 1140 becomes
    // 1024 on a 1024 wide area, but 760 on a 700 wide one.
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
    // A kept top of 900 for a 600 high window on an area from 0 to 1040 becomes 440.
    const int32_t top = std::max(std::min(kept.Top, workTop + workHeight - height), workTop);
    return TWindowPlacement{left, top, width, height};
}

namespace {

// The overlap of two areas, in pixels; 0 when they do not overlap.
int64_t Overlap(const TWindowPlacement& a, const TWindowPlacement& b)
{
    // Widened before adding, so that a position plus a length cannot overflow 32 bits. Areas lying
    // apart give a negative extent.
    const int64_t width = std::min<int64_t>(int64_t{a.Left} + a.Width, int64_t{b.Left} + b.Width) -
                          std::max<int64_t>(a.Left, b.Left);
    const int64_t height = std::min<int64_t>(int64_t{a.Top} + a.Height, int64_t{b.Top} + b.Height) -
                           std::max<int64_t>(a.Top, b.Top);
    // Both signs are tested, since two negative extents would multiply to a positive overlap.
    return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two areas lie: the square of the shortest distance between them.
int64_t DistanceSquared(const TWindowPlacement& a, const TWindowPlacement& b)
{
    const auto gap = [](int64_t startA, int64_t lengthA, int64_t startB, int64_t lengthB) {
        return std::max<int64_t>({0, startB - (startA + lengthA), startA - (startB + lengthB)});
    };
    const int64_t across = gap(a.Left, a.Width, b.Left, b.Width);
    const int64_t down = gap(a.Top, a.Height, b.Top, b.Height);
    return across * across + down * down;
}

} // namespace

// The result refers into the caller's list, so it is valid only as long as that list is unchanged.
const TMonitorArea& MonitorForWindow(const std::vector<TMonitorArea>& monitors,
                                     const std::optional<TWindowPlacement>& kept)
{
    if (monitors.empty())
        throw std::invalid_argument("There is no monitor to show the window on.");
    if (!kept) {
        for (const TMonitorArea& monitor : monitors)
            if (monitor.Primary)
                return monitor;
        return monitors.front();
    }
    const TMonitorArea* best = &monitors.front();
    for (const TMonitorArea& monitor : monitors)
        if (Overlap(monitor.Bounds, *kept) > Overlap(best->Bounds, *kept))
            best = &monitor;
    // When the best overlap is 0, no monitor overlaps and best is still the first one, where the
    // search by distance starts.
    if (Overlap(best->Bounds, *kept) > 0)
        return *best;
    for (const TMonitorArea& monitor : monitors)
        if (DistanceSquared(monitor.Bounds, *kept) < DistanceSquared(best->Bounds, *kept))
            best = &monitor;
    return *best;
}

TViewArrangement ArrangedViews(int32_t clientWidth, int32_t clientHeight, const TViewDesign& design)
{
    const int32_t left =
        std::max(design.PanelWidth, Truncated(clientWidth * ThirtyFivePercent - design.OriginalGroupLeft));
    const int32_t gap = design.Gap;
    // With a 1250 wide client area, a left and a gap of 5 and a 320 wide panel, the left column is
    // 432 and this 803: the puzzle box runs from 442 to 1245, which leaves 5 on the right as well.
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
    // The remainder stays unused: 415 pixels in 4 columns give cells of 103 and leave 3 over.
    return TPieceSize{area.Width / columns, area.Height / rows};
}
