#include "gui/UnderWine.h"

#include <windows.h>

bool RunsUnderWine()
{
    // Wine's ntdll has an export of its own that Windows' lacks.
    static const bool underWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}
