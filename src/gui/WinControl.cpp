#include "WinControl.h"

#include "Application.h"

#include <stdexcept>
#include <vector>

TWinControl::~TWinControl()
{
    if (Wnd) {
        // The derived parts are gone: the messages of the destruction must not reach them.
        ::SetWindowLongPtrA(Wnd, GWLP_USERDATA, 0);
        ::DestroyWindow(Wnd);
    }
}

std::string TWinControl::GetCaption() const
{
    const int length = ::GetWindowTextLengthA(Wnd);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(Wnd, text.data(), length + 1);
    return std::string(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void TWinControl::SetCaption(const std::string& caption)
{
    ::SetWindowTextA(Wnd, caption.c_str());
}

bool TWinControl::GetVisible() const
{
    return (::GetWindowLongA(Wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible)
{
    ::ShowWindow(Wnd, visible ? SW_SHOW : SW_HIDE);
}

void TWinControl::CreateOwnWindow(const char* className, DWORD style, DWORD exStyle, HWND parent, int left,
                                  int top, int width, int height)
{
    HWND created = ::CreateWindowExA(exStyle, className, "", style, left, top, width, height, parent, nullptr,
                                     ::GetModuleHandleA(nullptr), this);
    if (!created)
        throw std::runtime_error("The window of class " + std::string(className) + " could not be created (error " +
                                 std::to_string(::GetLastError()) + ").");
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(message, wParam, lParam);
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcA(Wnd, message, wParam, lParam);
}

void TWinControl::RegisterOwnClass(const char* className, UINT classStyle, HBRUSH background)
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (::GetClassInfoExA(instance, className, &existing))
        return;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &TWinControl::OwnClassProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(1));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    if (!::RegisterClassExA(&wc))
        throw std::runtime_error("The window class " + std::string(className) + " could not be registered (error " +
                                 std::to_string(::GetLastError()) + ").");
}

LRESULT CALLBACK TWinControl::OwnClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->Wnd = wnd;
        ::SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TWinControl*>(::GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcA(wnd, message, wParam, lParam);

    LRESULT result = 0;
    try {
        result = self->WndProc(message, wParam, lParam);
    } catch (...) {
        // No exception may cross the system's frames; the application reports it.
        Application().HandleException(self, std::current_exception());
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        self->Wnd = nullptr;
    }
    return result;
}
