#pragma once

#include <windows.h>

// The designs give places, sizes and fonts at 96 dots per inch; a window
// shows them at the dots per inch of its screen.
constexpr int DesignDpi = 96;

// The screen's dots per inch, as a program that scales itself sees them.
int SystemDpi();
// The dots per inch of the screen a window is on.
int DpiOfWindow(HWND window);
// The dots per inch a top-level window made at these bounds (screen pixels)
// will have, as DpiOfWindow will then give them: those of the monitor nearest
// the bounds where windows take their monitor's scale, else the system's.
int DpiOfPlace(const RECT& bounds);

// A design length at the dots per inch, and back.
int ScaledToDpi(int value, int dpi);
int UnscaledFromDpi(int value, int dpi);
