/*
 * Looks for Wine's version export in ntdll once and keeps the answer for later calls.
 */
#include "system/UnderWine.h"

#include <windows.h>

bool RunsUnderWine()
{
    static const bool underWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}
