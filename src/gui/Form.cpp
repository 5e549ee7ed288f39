#include "Form.h"

#include "Application.h"

namespace {

const char FormClassName[] = "TessarineForm";

DWORD StyleOf(TFormBorderStyle style)
{
    switch (style) {
    case TFormBorderStyle::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TFormBorderStyle::Single:
        break;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(TFormBorderStyle style)
{
    return style == TFormBorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0;
}

} // namespace

TForm::TForm()
{
    RegisterOwnClass(FormClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CreateOwnWindow(FormClassName, StyleOf(TFormBorderStyle::Single), ExStyleOf(TFormBorderStyle::Single),
                    nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    const int width = GetClientWidth();
    const int height = GetClientHeight();
    const DWORD visible = ::GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE;
    ::SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(StyleOf(style) | visible));
    ::SetWindowLongA(Handle(), GWL_EXSTYLE, static_cast<LONG>(ExStyleOf(style)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetClientSize(width, height);
}

int TForm::GetClientWidth() const
{
    RECT r{};
    ::GetClientRect(Handle(), &r);
    return r.right - r.left;
}

int TForm::GetClientHeight() const
{
    RECT r{};
    ::GetClientRect(Handle(), &r);
    return r.bottom - r.top;
}

void TForm::SetClientSize(int width, int height)
{
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongA(Handle(), GWL_STYLE)), ::GetMenu(Handle()) != nullptr,
                         static_cast<DWORD>(::GetWindowLongA(Handle(), GWL_EXSTYLE)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyPosition()
{
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    RECT area{};
    TForm* mainForm = Application().GetMainForm();
    if (Position == TPosition::MainFormCenter && mainForm && mainForm != this)
        ::GetWindowRect(mainForm->Handle(), &area);
    else if (Position != TPosition::Designed)
        area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    else
        return;
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show()
{
    if (!GetVisible())
        ApplyPosition();
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    SetVisible(false);
    if (Application().GetMainForm() == this)
        Application().Terminate();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        if (Application().GetMainForm() == this)
            Application().Terminate();
        break;
    default:
        break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}
