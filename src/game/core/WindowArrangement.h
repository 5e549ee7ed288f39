#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Where the game window goes on a work area: 95 % of it, at least 760 x 540,
// centred. The products are formed in extended precision with 0.95 taken as
// the nearest double, so 1280 x 0.95 truncates to 1215.
struct TWindowPlacement {
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
};

// The smallest game window: what the arrangement gives on a small work area,
// at the design's 96 dots per inch.
constexpr int32_t MinWindowWidth = 760;
constexpr int32_t MinWindowHeight = 540;

// The smallest window at a scale of the design (minWidth x minHeight): no
// larger than the work area, but never below the design's own smallest.
struct TWindowSize {
    int32_t Width;
    int32_t Height;
};
TWindowSize SmallestWindow(int32_t scaledWidth, int32_t scaledHeight, int32_t workWidth, int32_t workHeight);

TWindowPlacement ArrangedWindowPlacement(int32_t workLeft, int32_t workTop, int32_t workWidth, int32_t workHeight,
                                         TWindowSize smallest = {MinWindowWidth, MinWindowHeight});

// A window's size and place kept from an earlier run, put where it shows
// whole on today's work area: no larger than the area (but never below the
// smallest window), and moved onto it.
TWindowPlacement PlacedOnWorkArea(const TWindowPlacement& kept, int32_t workLeft, int32_t workTop,
                                  int32_t workWidth, int32_t workHeight,
                                  TWindowSize smallest = {MinWindowWidth, MinWindowHeight});

// A monitor as the system lists it: the whole of it and its work area (the
// part that task bars leave free), in the screen's pixels, left and top as
// the desktop has them (negative left of or above the primary monitor).
struct TMonitorArea {
    TWindowPlacement Bounds;
    TWindowPlacement WorkArea;
    bool Primary = false;
};

// The monitor the game window goes on. A window kept from an earlier run
// goes on the monitor it overlaps most, else on the one nearest to it (one
// since unplugged): as the system itself gives a place its monitor. A first
// window goes on the primary monitor, the first listed when none is.
// std::invalid_argument for an empty list.
const TMonitorArea& MonitorForWindow(const std::vector<TMonitorArea>& monitors,
                                     const std::optional<TWindowPlacement>& kept);

// How the client area is shared: the left column (status panel and original
// view) takes 35 % of it but never less than the panel, the puzzle view the
// rest, with 5-pixel gaps.
struct TViewArrangement {
    int32_t OriginalGroupWidth;
    int32_t OriginalGroupHeight;
    int32_t OriginalImageWidth;
    int32_t OriginalImageHeight;
    int32_t PuzzleGroupLeft;
    int32_t PuzzleGroupWidth;
    int32_t PuzzleGroupHeight;
    int32_t PuzzleImageWidth;
    int32_t PuzzleImageHeight;
};

struct TViewDesign {
    int32_t PanelWidth;         // the status panel
    int32_t OriginalGroupLeft;  // the original view's group box
    int32_t OriginalGroupTop;
    int32_t PuzzleGroupTop;     // the puzzle view's group box
    int32_t PuzzleImageTop;     // the puzzle image inside its group box
    int32_t Gap = 5;            // between the boxes, and a view's margin in its box
};

TViewArrangement ArrangedViews(int32_t clientWidth, int32_t clientHeight, const TViewDesign& design);

// A view lies in its group box this far from the box's left and right sides
// and from its bottom (at the design's scale); its top is its own.
constexpr int32_t ViewMargin = 5;

struct TViewArea {
    int32_t Width;
    int32_t Height;
};

// The room for a view whose top is viewTop in a group box of the client size.
TViewArea ViewArea(int32_t groupClientWidth, int32_t groupClientHeight, int32_t viewTop,
                   int32_t margin = ViewMargin);

// The size of a cell of the puzzle view: the view's room divided by the
// chosen counts, truncated. std::invalid_argument for a count of 0 or less.
struct TPieceSize {
    int32_t Width;
    int32_t Height;
};
TPieceSize PieceSizeFor(const TViewArea& area, int32_t columns, int32_t rows);
