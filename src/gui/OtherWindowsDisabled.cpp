#include "gui/OtherWindowsDisabled.h"

OtherWindowsDisabled::OtherWindowsDisabled(HWND owner) : Owner(owner ? ::GetAncestor(owner, GA_ROOT) : nullptr)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(this));
}

OtherWindowsDisabled::~OtherWindowsDisabled()
{
    for (HWND wnd : Disabled) {
        if (::IsWindow(wnd))
            ::EnableWindow(wnd, TRUE);
    }
}

BOOL CALLBACK OtherWindowsDisabled::DisableWindow(HWND wnd, LPARAM param)
{
    auto* self = reinterpret_cast<OtherWindowsDisabled*>(param);
    if (wnd == self->Owner || !::IsWindowVisible(wnd) || !::IsWindowEnabled(wnd))
        return TRUE;
    // Nothing may be thrown through the system's enumeration; a window that
    // cannot be remembered stays enabled.
    try {
        self->Disabled.push_back(wnd);
    } catch (...) {
        return FALSE;
    }
    ::EnableWindow(wnd, FALSE);
    return TRUE;
}
