#pragma once

#include <windows.h>

// The designs give places, sizes and fonts at 96 dots per inch; a window
// shows them at the dots per inch of its screen.
constexpr int DesignDpi = 96;

// The screen's dots per inch, as a program that scales itself sees them.
int SystemDpi();
// The dots per inch of the screen a window is on: the window's own where the
// system gives it (Windows 10), else those of its monitor (Windows 8.1, where
// a window made on a monitor of another scale than the system's starts at the
// system's and the program scales it itself), else the system's.
int DpiOfWindow(HWND window);
// The dots per inch a top-level window made at these bounds (screen pixels)
// will have, as DpiOfWindow will then give them: those of the monitor nearest
// the bounds where the system knows a monitor's scale, else the system's.
int DpiOfPlace(const RECT& bounds);

// The outer bounds of a window of the styles (with a menu bar or not) whose
// client area is the rectangle: its frame, caption and menu bar as the
// system draws them at the dots per inch of the window. Where the system has
// no answer for a scale of its own (before Windows 10's Anniversary Update)
// they are those of the system's scale, which it then draws them at.
RECT WindowBoundsForClient(const RECT& client, DWORD style, DWORD exStyle, bool menu, int dpi);

// A design length at the dots per inch, and back.
int ScaledToDpi(int value, int dpi);
int UnscaledFromDpi(int value, int dpi);
