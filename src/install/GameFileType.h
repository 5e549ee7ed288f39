#pragma once

#include <string>

// Game files (".tsg") opened by a double click, for the current user: the
// key "Software\Classes\.tsg" names the type "Tessarine.Game", whose
// "shell\open\command" starts the installed game with the file.

// Registers the type for the program; a failure is left unsaid, as for the links.
void RegisterGameFileType(const std::wstring& programFile);

// The program the type starts, whether or not the extension still names the
// type; empty when there is none.
std::wstring GameFileTypeProgram();

// Whether the extension names the type.
bool GameFilesOpenWithTheType();

// Removes the type and the extension's tie to it, and only them: another
// program that took the extension since keeps it.
void UnregisterGameFileType();
