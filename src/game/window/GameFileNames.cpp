/*
 * Builds the path of the saved games' folder and recognises a saved game by its extension.
 */
#include "game/window/GameFileNames.h"

#include "text/WideText.h"
#include "system/DataFolder.h"

#include <windows.h>

#include <iterator>

std::string GetGamesPath()
{
    return GetDataPath() + "TessarineGames\\";
}

bool IsGameFileExtension(const std::string& extension)
{
    static const wchar_t GameExtension[] = L".tsg";
    const std::wstring wide = WideFromUtf8(extension);
    // Both lengths are given, so the literal's terminator is left out: 4 characters, not 5.
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wide.data(), static_cast<int>(wide.size()),
                            GameExtension, static_cast<int>(std::size(GameExtension) - 1)) == CSTR_EQUAL;
}
