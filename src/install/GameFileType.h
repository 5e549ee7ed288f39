#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Game files (".tsg") opened by a double click, under the classes of a root:
// the current user's (HKEY_CURRENT_USER) for an installation for the player
// alone, the machine's (HKEY_LOCAL_MACHINE) for one for all users. The key
// "Software\Classes\.tsg" names the type "Tessarine.Game", whose
// "shell\open\command" starts the installed game with the file, and lists the
// type among its "OpenWithProgids", so that "Open with" still offers the game
// once the player chose another program for the extension.

// Registers the type for the program; a failure is left unsaid, as for the links.
void RegisterGameFileType(HKEY root, const std::wstring& programFile);

// The program the type starts, whether or not the extension still names the
// type; empty when there is none.
std::wstring GameFileTypeProgram(HKEY root = HKEY_CURRENT_USER);

// Whether the extension names the type.
bool GameFilesOpenWithTheType(HKEY root = HKEY_CURRENT_USER);

// Whether the extension's "OpenWithProgids" lists the type.
bool GameFilesOfferTheType(HKEY root = HKEY_CURRENT_USER);

// Removes the type, the extension's tie to it and its place in the
// extension's "OpenWithProgids", and only them: another program that took the
// extension since keeps it. 0 when they are gone, otherwise the system's
// error code of the first that stayed.
uint32_t UnregisterGameFileType(HKEY root);
