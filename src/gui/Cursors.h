#pragma once

#include <windows.h>

// The pointer shapes the game shows.
enum class TCursor { Default, HandPoint, Drag, NoDrop };

// The shape at the dots per inch of the window it shows over: the system's
// own shapes are drawn at that scale by the system, the game's own drag
// pointer is made for it (32 pixels square at 96 dots per inch).
HCURSOR CursorHandle(TCursor cursor, int dpi);
