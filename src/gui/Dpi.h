#pragma once

#include <windows.h>

// The designs give places, sizes and fonts at 96 dots per inch; a window
// shows them at the dots per inch of its screen.
constexpr int DesignDpi = 96;

// The screen's dots per inch, as a program that scales itself sees them.
int SystemDpi();
// The dots per inch of the screen a window is on.
int DpiOfWindow(HWND window);

// A design length at the dots per inch, and back.
int ScaledToDpi(int value, int dpi);
int UnscaledFromDpi(int value, int dpi);
