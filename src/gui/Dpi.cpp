#include "gui/Dpi.h"

#include "gui/GdiHandles.h"

namespace {

// Windows 10's per-window answer, where the system has it.
using TGetDpiForWindow = UINT(WINAPI*)(HWND);

TGetDpiForWindow GetDpiForWindowCall()
{
    static const auto call = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return call;
}

} // namespace

int SystemDpi()
{
    const WindowDc screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    return dpi > 0 ? dpi : DesignDpi;
}

int DpiOfWindow(HWND window)
{
    if (window)
        if (const TGetDpiForWindow call = GetDpiForWindowCall())
            if (const UINT dpi = call(window); dpi > 0)
                return static_cast<int>(dpi);
    return SystemDpi();
}

int ScaledToDpi(int value, int dpi)
{
    return ::MulDiv(value, dpi, DesignDpi);
}

int UnscaledFromDpi(int value, int dpi)
{
    return ::MulDiv(value, DesignDpi, dpi);
}
