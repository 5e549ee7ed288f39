#include "game/GameFileNames.h"

#include "units/FilePath.h"
#include "units/Program.h"

#include <windows.h>

std::string GetGamesPath()
{
    return AddPathDelimiter(GetProgramPath()) + "TessarineGames\\";
}

bool IsGameFileExtension(const std::string& extension)
{
    static const char GameExtension[] = ".tsg";
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, extension.data(),
                            static_cast<int>(extension.size()), GameExtension,
                            static_cast<int>(sizeof GameExtension - 1)) == CSTR_EQUAL;
}
