#include "gui/UnderWine.h"

#include <windows.h>

bool RunsUnderWine()
{
    // Wine's ntdll has an export of its own that Windows' lacks.
    static const bool underWine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return underWine;
}
