#include "gui/Dpi.h"

#include "gui/GdiHandles.h"
#include "gui/SystemLibraries.h"

namespace {

// Windows 10's per-window answer, where the system has it.
using TGetDpiForWindow = UINT(WINAPI*)(HWND);

TGetDpiForWindow GetDpiForWindowCall()
{
    static const auto call = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return call;
}

// Windows 8.1's answer for a monitor; shcore.dll is no part of older systems.
using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
// MDT_EFFECTIVE_DPI: the scale the user chose for the monitor.
const int EffectiveMonitorDpi = 0;

TGetDpiForMonitor GetDpiForMonitorCall()
{
    static const auto call = [] {
        HMODULE shcore = ::GetModuleHandleW(L"shcore.dll");
        if (!shcore)
            shcore = LoadSystemLibrary(L"shcore.dll").Release();
        return shcore ? reinterpret_cast<TGetDpiForMonitor>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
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

int DpiOfPlace(const RECT& bounds)
{
    // Without the per-window answer, DpiOfWindow gives the system's scale
    // for every window, wherever it lies.
    if (GetDpiForWindowCall())
        if (const TGetDpiForMonitor call = GetDpiForMonitorCall()) {
            UINT dpiX = 0;
            UINT dpiY = 0;
            // The answer follows the process's awareness, as a new window's scale does.
            if (SUCCEEDED(call(::MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), EffectiveMonitorDpi, &dpiX,
                               &dpiY)) &&
                dpiX > 0)
                return static_cast<int>(dpiX);
        }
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
