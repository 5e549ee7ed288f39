#include "game/GameFileNames.h"

#include "gui/WideText.h"
#include "units/FilePath.h"
#include "units/Program.h"

#include <windows.h>

#include <iterator>

std::string GetGamesPath()
{
    return AddPathDelimiter(GetProgramPath()) + "TessarineGames\\";
}

bool IsGameFileExtension(const std::string& extension)
{
    static const wchar_t GameExtension[] = L".tsg";
    const std::wstring wide = WideFromUtf8(extension);
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wide.data(), static_cast<int>(wide.size()),
                            GameExtension, static_cast<int>(std::size(GameExtension) - 1)) == CSTR_EQUAL;
}
