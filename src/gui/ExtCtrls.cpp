#include "ExtCtrls.h"

namespace {

const char PanelClassName[] = "TessarinePanel";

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
    ::DrawTextA(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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
    case WM_SETTEXT: {
        const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
        ::InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    default:
        return TWinControl::WndProc(message, wParam, lParam);
    }
}
