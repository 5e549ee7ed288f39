#include "gui/ExtCtrls.h"

#include "text/WideText.h"

#include <algorithm>
#include <utility>

#include <windowsx.h>

namespace {

const wchar_t PanelClassName[] = L"TessarinePanel";
const wchar_t ImageClassName[] = L"TessarineImage";

} // namespace

TPanel::TPanel(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    RegisterOwnClass(PanelClassName, 0, nullptr);
    CreateOwnWindow(PanelClassName, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                    height);
}

void TPanel::SetCaption(const std::string& caption)
{
    TWinControl::SetCaption(caption);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetBevel(TBevel bevel)
{
    Bevel = bevel;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::Paint(HDC dc)
{
    RECT r{};
    ::GetClientRect(Handle(), &r);
    HBRUSH background = ControlColor(dc);
    ::FillRect(dc, &r, background ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    if (Bevel == TBevel::Lowered)
        ::DrawEdge(dc, &r, BDR_SUNKENINNER, BF_RECT);
    const std::string caption = GetCaption();
    if (caption.empty())
        return;
    ObjectSelection font(dc, GetFont()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = WideFromUtf8(caption);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT TPanel::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PaintDc dc(Handle());
        Paint(dc.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT:
    case WM_SETFONT: {
        // The caption is drawn here, in the control's font.
        const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
        ::InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    default:
        return TWinControl::WndProc(message, wParam, lParam);
    }
}

TImage::TImage(TWinControl* parent, int left, int top, int width, int height)
    : TWinControl(parent), Bitmap(std::max(width, 0), std::max(height, 0))
{
    RegisterOwnClass(ImageClassName, CS_DBLCLKS, nullptr);
    CreateOwnWindow(ImageClassName, WS_CHILD | WS_CLIPSIBLINGS, 0, left, top, width, height);
    Bitmap.Canvas().OnChange = [this](const RECT& changed) { Invalidate(changed); };
}

void TImage::SetBounds(int left, int top, int width, int height)
{
    Bitmap.SetSize(std::max(width, 0), std::max(height, 0));
    TWinControl::SetBounds(left, top, width, height);
    Invalidate();
}

void TImage::Invalidate()
{
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TImage::Invalidate(const RECT& area)
{
    if (UpdateDepth == 0) {
        ::InvalidateRect(Handle(), &area, FALSE);
        return;
    }
    UniqueRegion added(::CreateRectRgnIndirect(&area));
    if (!Pending)
        Pending = std::move(added);
    else if (added)
        ::CombineRgn(Pending.Get(), Pending.Get(), added.Get(), RGN_OR);
}

void TImage::BeginUpdate()
{
    ++UpdateDepth;
}

void TImage::EndUpdate()
{
    if (UpdateDepth == 0 || --UpdateDepth > 0)
        return;
    if (Pending)
        ::InvalidateRgn(Handle(), Pending.Get(), FALSE);
    Pending.Reset();
}

void TImage::SetTabStop(bool tabStop)
{
    const LONG style = ::GetWindowLongW(Handle(), GWL_STYLE);
    ::SetWindowLongW(Handle(), GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void TImage::Paint(HDC dc, const RECT& area)
{
    ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, Bitmap.Canvas().Handle(),
             area.left, area.top, SRCCOPY);
    if (OnPaintOverlay)
        OnPaintOverlay(dc);
}

void TImage::MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick)
{
    // A view that takes the keyboard takes it with a click, as other controls do.
    if ((::GetWindowLongW(Handle(), GWL_STYLE) & WS_TABSTOP) && ::GetFocus() != Handle())
        ::SetFocus(Handle());
    // Keeps the mouse while a button is held, unless a drag took it on the press.
    if (!::GetCapture())
        ::SetCapture(Handle());
    if (OnMouseDown)
        OnMouseDown(this, button, MouseShiftState(wParam, doubleClick), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void TImage::MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam)
{
    if (::GetCapture() == Handle() && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        ::ReleaseCapture();
    if (OnMouseUp)
        OnMouseUp(this, button, MouseShiftState(wParam, false), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT TImage::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PaintDc dc(Handle());
        Paint(dc.Get(), dc.Area());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam), RECT{0, 0, Bitmap.Width(), Bitmap.Height()});
        return 0;
    case WM_GETDLGCODE:
        // The dialog keys stay with the view: the arrows move over it, Enter and Escape act on it.
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (OnKeyDown) {
            WORD key = static_cast<WORD>(wParam);
            OnKeyDown(this, key, KeyboardShiftState());
            if (key == 0)
                return 0;
        }
        break;
    case WM_SETFOCUS:
        if (OnEnter)
            OnEnter(this);
        return 0;
    case WM_KILLFOCUS:
        if (OnExit)
            OnExit(this);
        return 0;
    case WM_MOUSEMOVE:
        if (OnMouseMove)
            OnMouseMove(this, MouseShiftState(wParam, false), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(TMouseButton::Left, wParam, lParam, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MouseDown(TMouseButton::Right, wParam, lParam, message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        MouseDown(TMouseButton::Middle, wParam, lParam, message == WM_MBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(TMouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        MouseUp(TMouseButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONUP:
        MouseUp(TMouseButton::Middle, wParam, lParam);
        return 0;
    default:
        break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}
