// The baseline of the start-up benchmark: the least a Win32 program does to
// show a window, and then it waits to be closed. Built with
// MINIMAL_WINDOW_SERVICES, it first starts what the game starts before its
// window: the common controls, OLE and GDI+.
#include <windows.h>

#ifdef MINIMAL_WINDOW_SERVICES
#include <commctrl.h>
#include <gdiplus.h>
#include <ole2.h>
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(wnd, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
#ifdef MINIMAL_WINDOW_SERVICES
    const bool oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartupInput gdiplusInput;
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr) != Gdiplus::Ok)
        return 1;
#endif
    WNDCLASSA wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "MinimalWindow";
    ::RegisterClassA(&wc);
    HWND wnd = ::CreateWindowA("MinimalWindow", "Minimal window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                               CW_USEDEFAULT, 760, 540, nullptr, nullptr, instance, nullptr);
    if (!wnd)
        return 1;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
#ifdef MINIMAL_WINDOW_SERVICES
    Gdiplus::GdiplusShutdown(gdiplusToken);
    if (oleStarted)
        ::OleUninitialize();
#endif
    return 0;
}
