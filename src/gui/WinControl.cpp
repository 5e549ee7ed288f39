#include "gui/WinControl.h"

#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/DragTracker.h"
#include "text/WideText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Marks a window of a system class as one of ours; the object is in its user data.
const wchar_t StandardOwnerProperty[] = L"TessarineControl";

// Child window identifiers: never 1 (IDOK) or 2 (IDCANCEL), which the dialog keys send.
int NextControlId()
{
    static int next = 1000;
    return next++;
}

std::runtime_error CreationError(const wchar_t* className)
{
    return std::runtime_error("The window of class " + Utf8FromWide(className) + " could not be created (error " +
                              std::to_string(::GetLastError()) + ").");
}

// A control made on a form that makes its window later, before it has made it.
std::logic_error NoParentWindowError(const wchar_t* className)
{
    return std::logic_error("A control of class " + Utf8FromWide(className) +
                            " is made on a window that is not made yet.");
}

} // namespace

TWinControl::TWinControl(TWinControl* parent) : Parent(parent)
{
    CurrentDpi = parent ? parent->CurrentDpi : SystemDpi();
    Font = parent ? parent->Font : MakeFont(TFontStyle{}, CurrentDpi);
}

TWinControl::~TWinControl()
{
    TDragTracker::Forget(this);
    Application().ForgetHint(this);
    // Children first, while this object is whole.
    Children.clear();
    if (Wnd) {
        HWND wnd = Wnd;
        // The derived parts are gone: the messages of the destruction must not reach them.
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        if (StandardClass) {
            ::RemovePropW(wnd, StandardOwnerProperty);
            // Unless another procedure was put in front of ours since: it hands on to ours, which hands on.
            if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(wnd, GWLP_WNDPROC)) == &TWinControl::StandardClassProc)
                ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardProc));
        }
        Wnd = nullptr;
        ::DestroyWindow(wnd);
    }
}

TWinControl* TWinControl::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    if (::GetPropW(wnd, StandardOwnerProperty))
        return reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    // The class's procedure, not the window's: others (tooltips) may subclass our windows too.
    if (reinterpret_cast<WNDPROC>(::GetClassLongPtrW(wnd, GCLP_WNDPROC)) == &TWinControl::OwnClassProc)
        return reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    return nullptr;
}

void TWinControl::DestroyChild(TWinControl* child)
{
    auto found = std::find_if(Children.begin(), Children.end(),
                              [child](const std::unique_ptr<TWinControl>& c) { return c.get() == child; });
    if (found == Children.end())
        throw std::invalid_argument("The control to destroy is no child of this one.");
    // Taken out of the list before it goes, so nothing reaches it half destroyed.
    std::unique_ptr<TWinControl> doomed = std::move(*found);
    Children.erase(found);
}

std::string TWinControl::GetCaption() const
{
    const int length = ::GetWindowTextLengthW(Wnd);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(Wnd, text.data(), length + 1);
    return Utf8FromWide(std::wstring_view(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0));
}

void TWinControl::SetCaption(const std::string& caption)
{
    ::SetWindowTextW(Wnd, WideFromUtf8(caption).c_str());
}

bool TWinControl::GetVisible() const
{
    return (::GetWindowLongW(Wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible)
{
    ::ShowWindow(Wnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::GetEnabled() const
{
    return ::IsWindowEnabled(Wnd) != FALSE;
}

void TWinControl::SetEnabled(bool enabled)
{
    ::EnableWindow(Wnd, enabled ? TRUE : FALSE);
}

void TWinControl::SetFocus()
{
    ::SetFocus(Wnd);
}

bool TWinControl::Focused() const
{
    return Wnd && ::GetFocus() == Wnd;
}

namespace {

RECT BoundsInParent(HWND wnd)
{
    RECT r{};
    ::GetWindowRect(wnd, &r);
    HWND parent = (::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(wnd) : nullptr;
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

int TWinControl::GetLeft() const
{
    return BoundsInParent(Wnd).left;
}

int TWinControl::GetTop() const
{
    return BoundsInParent(Wnd).top;
}

int TWinControl::GetWidth() const
{
    RECT r{};
    ::GetWindowRect(Wnd, &r);
    return r.right - r.left;
}

int TWinControl::GetHeight() const
{
    RECT r{};
    ::GetWindowRect(Wnd, &r);
    return r.bottom - r.top;
}

int TWinControl::GetClientWidth() const
{
    RECT r{};
    ::GetClientRect(Wnd, &r);
    return r.right - r.left;
}

int TWinControl::GetClientHeight() const
{
    RECT r{};
    ::GetClientRect(Wnd, &r);
    return r.bottom - r.top;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Layouts are applied again on every resize, mostly to the bounds the controls have.
    const RECT now = BoundsInParent(Wnd);
    if (now.left != left || now.top != top || now.right - now.left != std::max(width, 0) ||
        now.bottom - now.top != std::max(height, 0))
        ::SetWindowPos(Wnd, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    DesignBounds = RECT{UnscaledFromDpi(left, CurrentDpi), UnscaledFromDpi(top, CurrentDpi),
                        UnscaledFromDpi(std::max(width, 0), CurrentDpi), UnscaledFromDpi(std::max(height, 0), CurrentDpi)};
}

int TWinControl::Dpi() const
{
    // A form that makes its window later learns its scale with the window.
    if (!Created && !Parent)
        throw std::logic_error("The window is not made yet: its scale is not known (DpiOfPlace gives the scale "
                               "a window made at a place will have).");
    return CurrentDpi;
}

int TWinControl::Scaled(int designValue) const
{
    return ScaledToDpi(designValue, Dpi());
}

RECT TWinControl::ScaledBounds(const RECT& design, int dpi)
{
    // The edges are scaled, not the sizes: controls side by side in the design stay so.
    const int left = ScaledToDpi(design.left, dpi);
    const int top = ScaledToDpi(design.top, dpi);
    return RECT{left, top, ScaledToDpi(design.left + design.right, dpi) - left,
                ScaledToDpi(design.top + design.bottom, dpi) - top};
}

void TWinControl::ChangeDpi(int dpi)
{
    if (dpi <= 0 || dpi == CurrentDpi)
        return;
    CurrentDpi = dpi;
    // Each control its own font again: the shared one was made for the old dots per inch.
    Font = MakeFont(Font->Style(), dpi);
    ::SendMessageW(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font->Handle()), FALSE);
    if (Parent) {
        const RECT scaled = ScaledBounds(DesignBounds, dpi);
        ::SetWindowPos(Wnd, nullptr, scaled.left, scaled.top, scaled.right, scaled.bottom,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const auto& child : Children)
        child->ChangeDpi(dpi);
    DpiChanged();
    ::InvalidateRect(Wnd, nullptr, TRUE);
}

void TWinControl::SetFont(const TFontStyle& style)
{
    Font = MakeFont(style, CurrentDpi);
    ::SendMessageW(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font->Handle()), TRUE);
}

void TWinControl::SetFontSize(int points)
{
    TFontStyle style = Font->Style();
    style.Height = FontHeightOfSize(points);
    SetFont(style);
}

void TWinControl::SetColor(COLORREF color)
{
    BackgroundColor = color;
    Background.Reset(::CreateSolidBrush(color));
    ::InvalidateRect(Wnd, nullptr, TRUE);
}

HBRUSH TWinControl::ControlColor(HDC dc)
{
    if (!Background)
        return nullptr;
    ::SetBkColor(dc, BackgroundColor);
    return Background.Get();
}

void TWinControl::SetCursor(TCursor cursor)
{
    if (cursor == Cursor)
        return;
    Cursor = cursor;
    // The shape changes at once when the pointer is over the control already.
    POINT p{};
    if (::GetCursorPos(&p) && ::WindowFromPoint(p) == Wnd && !Dragging())
        ::SetCursor(CursorHandle(cursor, CurrentDpi));
}

void TWinControl::SetHint(const std::string& hint)
{
    HintText = hint;
    Application().UpdateHint(this);
}

void TWinControl::SetShowHint(bool show)
{
    ShowHintFlag = show;
    Application().UpdateHint(this);
}

void TWinControl::SetTabOrder(int position)
{
    // The Tab key follows the z-order of the siblings.
    HWND after = HWND_TOP;
    int index = 0;
    for (HWND sibling = ::GetWindow(Wnd, GW_HWNDFIRST); sibling && index < position;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == Wnd)
            continue;
        after = sibling;
        ++index;
    }
    ::SetWindowPos(Wnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::BeginDrag(const TBitmap* image, POINT hotSpot)
{
    TDragTracker::Begin(this, image, hotSpot);
}

bool TWinControl::Dragging() const
{
    return TDragTracker::Source() == this;
}

void TWinControl::CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle, int left, int top, int width,
                                  int height, HWND owner, const wchar_t* caption, HMENU menu)
{
    if (Parent && !Parent->Created)
        throw NoParentWindowError(className);
    HWND parent = Parent ? Parent->Handle() : owner;
    HMENU id = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())) : menu;
    if (Parent) {
        DesignBounds = RECT{left, top, width, height};
        const RECT scaled = ScaledBounds(DesignBounds, CurrentDpi);
        left = scaled.left;
        top = scaled.top;
        width = scaled.right;
        height = scaled.bottom;
    }
    if (!::CreateWindowExW(exStyle, className, caption, style, left, top, width, height, parent, id,
                           ::GetModuleHandleW(nullptr), this))
        throw CreationError(className);
    if (!Parent && DpiOfWindow(Wnd) != CurrentDpi) {
        CurrentDpi = DpiOfWindow(Wnd);
        Font = MakeFont(Font->Style(), CurrentDpi);
    }
    ::SendMessageW(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font->Handle()), FALSE);
}

void TWinControl::CreateStandardWindow(const wchar_t* className, DWORD style, DWORD exStyle, int left, int top,
                                       int width, int height)
{
    if (Parent && !Parent->Created)
        throw NoParentWindowError(className);
    DesignBounds = RECT{left, top, width, height};
    const RECT scaled = ScaledBounds(DesignBounds, CurrentDpi);
    UniqueWindow created(::CreateWindowExW(exStyle, className, L"", WS_CHILD | style, scaled.left, scaled.top,
                                           scaled.right, scaled.bottom,
                                           Parent->Handle(),
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                                           ::GetModuleHandleW(nullptr), nullptr));
    if (!created)
        throw CreationError(className);
    // Our procedure in front of the class's, reaching this object through the
    // window's user data: the common controls' subclassing asks the system for
    // its data at every message, and the windows of a form get hundreds.
    ::SetLastError(0);
    if (!::SetPropW(created.Get(), StandardOwnerProperty, reinterpret_cast<HANDLE>(this)) ||
        (!::SetWindowLongPtrW(created.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this)) && ::GetLastError()))
        throw CreationError(className);
    StandardProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(created.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinControl::StandardClassProc)));
    if (!StandardProc)
        throw CreationError(className);
    Wnd = created.Release();
    Created = true;
    StandardClass = true;
    ::SendMessageW(Wnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font->Handle()), FALSE);
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                child->CommandNotify(HIWORD(wParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_MOUSELEAVE:
        Application().PointerLeft(this);
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == Wnd && LOWORD(lParam) == HTCLIENT && Cursor != TCursor::Default) {
            ::SetCursor(CursorHandle(Cursor, CurrentDpi));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (StandardClass)
        return ::CallWindowProcW(StandardProc, Wnd, message, wParam, lParam);
    return ::DefWindowProcW(Wnd, message, wParam, lParam);
}

void TWinControl::RegisterOwnClass(const wchar_t* className, UINT classStyle, HBRUSH background)
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExW(instance, className, &existing))
        return;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &TWinControl::OwnClassProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    if (!::RegisterClassExW(&wc))
        throw std::runtime_error("The window class " + Utf8FromWide(className) + " could not be registered (error " +
                                 std::to_string(::GetLastError()) + ").");
}

void TWinControl::AllowAnySize(MINMAXINFO& limits)
{
    limits.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
}

LRESULT TWinControl::GuardedWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (TDragTracker::HandleMessage(this, message, wParam, lParam))
            return 0;
        return WndProc(message, wParam, lParam);
    } catch (...) {
        // No exception may cross the system's frames; the application reports it.
        Application().HandleException(this, std::current_exception());
        return 0;
    }
}

LRESULT CALLBACK TWinControl::OwnClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->Wnd = wnd;
        self->Created = true;
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!self) {
        const LRESULT result = ::DefWindowProcW(wnd, message, wParam, lParam);
        // A new window asks its limits before its object is known, and the
        // system would cut a window made larger than the screen.
        if (message == WM_GETMINMAXINFO)
            AllowAnySize(*reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    const LRESULT result = self->GuardedWndProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        self->Wnd = nullptr;
    }
    return result;
}

LRESULT CALLBACK TWinControl::StandardClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!self) {
        // The object is gone, but a procedure put in front of ours still hands on to it.
        return ::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(wnd, GCLP_WNDPROC)), wnd, message,
                                 wParam, lParam);
    }
    const LRESULT result = self->GuardedWndProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemovePropW(wnd, StandardOwnerProperty);
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        self->Wnd = nullptr;
    }
    return result;
}

TShiftState KeyboardShiftState()
{
    TShiftState state;
    if (::GetKeyState(VK_SHIFT) < 0)
        state.Add(TShiftMember::Shift);
    if (::GetKeyState(VK_MENU) < 0)
        state.Add(TShiftMember::Alt);
    if (::GetKeyState(VK_CONTROL) < 0)
        state.Add(TShiftMember::Ctrl);
    return state;
}

TShiftState MouseShiftState(WPARAM wParam, bool doubleClick)
{
    TShiftState state;
    if (wParam & MK_SHIFT)
        state.Add(TShiftMember::Shift);
    if (::GetKeyState(VK_MENU) < 0)
        state.Add(TShiftMember::Alt);
    if (wParam & MK_CONTROL)
        state.Add(TShiftMember::Ctrl);
    if (wParam & MK_LBUTTON)
        state.Add(TShiftMember::Left);
    if (wParam & MK_RBUTTON)
        state.Add(TShiftMember::Right);
    if (wParam & MK_MBUTTON)
        state.Add(TShiftMember::Middle);
    if (doubleClick)
        state.Add(TShiftMember::Double);
    return state;
}
