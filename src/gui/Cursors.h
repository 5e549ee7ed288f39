#pragma once

#include <windows.h>

// The pointer shapes the game shows.
enum class TCursor { Default, HandPoint, Drag, NoDrop };

HCURSOR CursorHandle(TCursor cursor);
