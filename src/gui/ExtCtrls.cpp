#include "gui/ExtCtrls.h"

#include "text/WideText.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <windowsx.h>

namespace {

const wchar_t PanelClassName[] = L"TessarinePanel";
const wchar_t ImageClassName[] = L"TessarineImage";
const wchar_t PaintBoxClassName[] = L"TessarinePaintBox";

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

TPaintBox::TPaintBox(TWinControl* parent, int left, int top, int width, int height)
    : TPaintBox(parent, PaintBoxClassName, left, top, width, height)
{
}

TPaintBox::TPaintBox(TWinControl* parent, const wchar_t* className, int left, int top, int width, int height)
    : TWinControl(parent)
{
    RegisterOwnClass(className, CS_DBLCLKS, nullptr);
    CreateOwnWindow(className, WS_CHILD | WS_CLIPSIBLINGS, 0, left, top, width, height);
}

void TPaintBox::Invalidate()
{
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TPaintBox::Invalidate(const RECT& area)
{
    ::InvalidateRect(Handle(), &area, FALSE);
}

void TPaintBox::Invalidate(std::span<const RECT> areas)
{
    // Told once: telling the system is what costs.
    if (areas.size() == 1)
        Invalidate(areas.front());
    if (areas.size() <= 1)
        return;
    UniqueRegion region(::CreateRectRgnIndirect(&areas.front()));
    for (const RECT& area : areas.subspan(1)) {
        UniqueRegion added(::CreateRectRgnIndirect(&area));
        if (region && added)
            ::CombineRgn(region.Get(), region.Get(), added.Get(), RGN_OR);
    }
    if (region)
        ::InvalidateRgn(Handle(), region.Get(), FALSE);
    else
        Invalidate();
}

void TPaintBox::SetTabStop(bool tabStop)
{
    const LONG style = ::GetWindowLongW(Handle(), GWL_STYLE);
    ::SetWindowLongW(Handle(), GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void TPaintBox::Paint(HDC dc, const RECT& area)
{
    if (OnPaint)
        OnPaint(dc, area);
}

void TPaintBox::MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick)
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

void TPaintBox::MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam)
{
    if (::GetCapture() == Handle() && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        ::ReleaseCapture();
    if (OnMouseUp)
        OnMouseUp(this, button, MouseShiftState(wParam, false), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

bool TPaintBox::MouseWheel(WPARAM wParam, LPARAM lParam)
{
    if (!OnMouseWheel)
        return false;
    // Towards the player is a negative delta, as the system gives it.
    WheelRest -= GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = WheelRest / WHEEL_DELTA;
    WheelRest %= WHEEL_DELTA;
    if (notches == 0)
        return true;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(Handle(), &point);
    OnMouseWheel(this, notches, point.x, point.y);
    return true;
}

LRESULT TPaintBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        if (MouseWheel(wParam, lParam))
            return 0;
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PaintDc dc(Handle());
        Paint(dc.Get(), dc.Area());
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        Paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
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

TImage::TImage(TWinControl* parent, int left, int top, int width, int height)
    : TPaintBox(parent, ImageClassName, left, top, width, height),
      Bitmap(std::make_unique<TBitmap>(std::max(width, 0), std::max(height, 0)))
{
    Watch();
}

void TImage::Watch()
{
    Bitmap->Canvas().OnChange = [this](const RECT& changed) { Invalidate(changed); };
}

void TImage::SetBounds(int left, int top, int width, int height)
{
    Bitmap->SetSize(std::max(width, 0), std::max(height, 0));
    TWinControl::SetBounds(left, top, width, height);
    Invalidate();
}

void TImage::TakePicture(std::unique_ptr<TBitmap> picture)
{
    if (!picture)
        throw std::invalid_argument("An image needs a picture to show.");
    Bitmap = std::move(picture);
    Watch();
    TWinControl::SetBounds(GetLeft(), GetTop(), Bitmap->Width(), Bitmap->Height());
    Invalidate();
}

void TImage::Paint(HDC dc, const RECT& area)
{
    ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, Bitmap->Canvas().Handle(),
             area.left, area.top, SRCCOPY);
    TPaintBox::Paint(dc, area);
}
