#pragma once

#include <windows.h>

#include <optional>
#include <string>

// A second start of the game hands its file to the game that runs already,
// whose window is found by a property of its own, and the running game comes
// to the front; the second start then ends showing nothing.

// Marks the window as the running game's.
void MarkRunningGameWindow(HWND window);

// Hands the file (empty for none) to the running game; false when no game
// window answered.
bool HandOverToRunningGame(const std::string& fileName);

// The file a WM_COPYDATA of a second start carries; nothing for any other.
std::optional<std::string> HandedOverFile(const COPYDATASTRUCT& data);
