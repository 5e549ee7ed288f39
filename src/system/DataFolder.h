#pragma once

#include <string>

// Where the program keeps the player's own files: its options
// ("Tessarine.ini"), its saved games ("TessarineGames\") and its error log.
// A program unpacked, or installed for the player alone, keeps them beside
// itself. One installed for all users lies where its players may not write
// (Program Files), so it keeps them in each player's own application data
// folder, "%APPDATA%\Tessarine\". The game, the installer and the
// uninstaller all take the folder from here.

// The file that an installation for all users puts beside the program, and
// that tells it apart.
extern const wchar_t AllUsersMarkName[];

// Whether the program folder holds the mark of an installation for all users.
bool IsInstalledForAllUsers(const std::wstring& programFolder);
// Puts the mark there; raises when it cannot be written.
void MarkInstalledForAllUsers(const std::wstring& programFolder);
// Takes a mark away; raises when one stays.
void RemoveAllUsersMark(const std::wstring& programFolder);

// The player's own folder of the program's files, with a backslash at its
// end, made when missing; empty when the system gives the player no
// application data folder.
std::wstring GetPlayersDataFolder();

// The folder of the player's files of the program in the program folder,
// with a backslash at its end.
std::wstring GetDataFolderOf(const std::wstring& programFolder);

// The running program's, in UTF-8.
std::string GetDataPath();
