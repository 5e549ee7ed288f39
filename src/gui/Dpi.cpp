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

// Windows 10's frames at a window's own scale, where the system has them.
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

TAdjustWindowRectExForDpi AdjustWindowRectExForDpiCall()
{
    static const auto call = reinterpret_cast<TAdjustWindowRectExForDpi>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    return call;
}

} // namespace

int SystemDpi()
{
    const WindowDc screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    return dpi > 0 ? dpi : DesignDpi;
}

namespace {

// The scale of the monitor where the system knows it (Windows 8.1 and later); 0 where it does not.
int DpiOfMonitor(HMONITOR monitor)
{
    if (const TGetDpiForMonitor call = GetDpiForMonitorCall()) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        // The answer follows the process's awareness, as a window's scale does.
        if (SUCCEEDED(call(monitor, EffectiveMonitorDpi, &dpiX, &dpiY)) && dpiX > 0)
            return static_cast<int>(dpiX);
    }
    return 0;
}

} // namespace

int DpiOfWindow(HWND window)
{
    if (!window)
        return SystemDpi();
    if (const TGetDpiForWindow call = GetDpiForWindowCall()) {
        if (const UINT dpi = call(window); dpi > 0)
            return static_cast<int>(dpi);
    } else if (const int dpi = DpiOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); dpi > 0) {
        return dpi;
    }
    return SystemDpi();
}

int DpiOfPlace(const RECT& bounds)
{
    if (const int dpi = DpiOfMonitor(::MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST)); dpi > 0)
        return dpi;
    return SystemDpi();
}

RECT WindowBoundsForClient(const RECT& client, DWORD style, DWORD exStyle, bool menu, int dpi)
{
    RECT bounds = client;
    if (const TAdjustWindowRectExForDpi call = AdjustWindowRectExForDpiCall())
        if (call(&bounds, style, menu, exStyle, static_cast<UINT>(dpi)))
            return bounds;
    bounds = client;
    ::AdjustWindowRectEx(&bounds, style, menu, exStyle);
    return bounds;
}

int ScaledToDpi(int value, int dpi)
{
    return ::MulDiv(value, dpi, DesignDpi);
}

int UnscaledFromDpi(int value, int dpi)
{
    return ::MulDiv(value, DesignDpi, dpi);
}
