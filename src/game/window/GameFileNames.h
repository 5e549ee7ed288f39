#pragma once

#include <string>

// The folder of saved games: "TessarineGames\" in the program's folder.
std::string GetGamesPath();

// True for ".tsg" in any letter case under the user's locale.
bool IsGameFileExtension(const std::string& extension);
