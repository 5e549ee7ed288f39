#pragma once

#include "system/FileNameCheck.h"

#include <windows.h>

#include <optional>
#include <string>

// A second start of the game hands its file to the game that runs already,
// whose window is found by a property of its own, and the running game comes
// to the front; the second start then ends showing nothing.

// Marks the window as the running game's, or takes the mark off again.
void MarkRunningGameWindow(HWND window);
void UnmarkRunningGameWindow(HWND window);

// Hands the file (empty for none) to the running game as this start was
// given it, in the system's UTF-16; false when no game window answered.
bool HandOverToRunningGame(const std::wstring& fileName);
bool HandOverToRunningGame(const std::string& fileName);

// What a WM_COPYDATA of a second start carries: the name with what is wrong
// with it, an empty name (and no fault) when it brought none; nothing for any
// other message. A name of an odd number of bytes is malformed.
std::optional<TGivenFileName> HandedOverFile(const COPYDATASTRUCT& data);
