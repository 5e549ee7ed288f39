#include "gui/Form.h"

#include "gui/Application.h"
#include "gui/DialogService.h"
#include "gui/Dpi.h"
#include "gui/Menus.h"
#include "gui/OtherWindowsDisabled.h"
#include "gui/StdCtrls.h"
#include "gui/UnderWine.h"
#include "text/WideText.h"

#include <algorithm>
#include <stdexcept>

// The message of Windows 8.1 and later, which the program's target version does not declare.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

const wchar_t FormClassName[] = L"TessarineForm";

DWORD StyleOf(TFormBorderStyle style)
{
    switch (style) {
    case TFormBorderStyle::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
    case TFormBorderStyle::Sizeable:
        return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    case TFormBorderStyle::Single:
        break;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(TFormBorderStyle style)
{
    return WS_EX_CONTROLPARENT | (style == TFormBorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

// The highest scale from dpi (the window's own) down to the design's at which
// the design's client area, framed as the styles say, fits the work area.
// The frame stays at the window's scale, whatever the scale of its controls.
int DpiThatFits(DWORD style, DWORD exStyle, bool menu, int width, int height, int dpi, const RECT& work)
{
    const int frameDpi = dpi;
    for (; dpi > DesignDpi; dpi -= 4) {
        const RECT window = WindowBoundsForClient(RECT{0, 0, ScaledToDpi(width, dpi), ScaledToDpi(height, dpi)},
                                                  style, exStyle, menu, frameDpi);
        if (window.right - window.left <= work.right - work.left && window.bottom - window.top <= work.bottom - work.top)
            break;
    }
    return std::max(dpi, DesignDpi);
}

// The buttons of a form and the one that is to wear the default frame.
struct DefaultFrameSearch {
    TForm* Form;
    TButton* Framed;
};

// As the system's dialog manager does: one push button of the form wears the
// frame, the one that Enter presses.
BOOL CALLBACK FrameButton(HWND wnd, LPARAM data)
{
    const auto& search = *reinterpret_cast<const DefaultFrameSearch*>(data);
    auto* button = dynamic_cast<TButton*>(TWinControl::FromHandle(wnd));
    if (!button || GetParentForm(button) != search.Form)
        return TRUE;
    const DWORD kind = static_cast<DWORD>(::GetWindowLongW(wnd, GWL_STYLE)) & BS_TYPEMASK;
    const DWORD wanted = button == search.Framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) && kind != wanted)
        ::SendMessageW(wnd, BM_SETSTYLE, wanted, TRUE);
    return TRUE;
}

// Wine's default window procedure takes the release of Alt for Alt pressed
// alone when it did not see the key pressed with it, and puts the menu bar in
// its keyboard mode: the next key would go to the menu. Windows does not;
// under Wine the procedure is shown the key that a shortcut took. Not Alt+F4,
// which it would take for a close of its own.
void ShowTakenAltKeyUnderWine(const MSG& message)
{
    if (message.message == WM_SYSKEYDOWN && (message.lParam & (1 << 29)) && message.wParam != VK_F4 &&
        RunsUnderWine())
        ::DefWindowProcW(message.hwnd, message.message, message.wParam, message.lParam);
}

} // namespace

TForm::TForm() : TWinControl(nullptr)
{
    RegisterOwnClass(FormClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CreateOwnWindow(FormClassName, StyleOf(TFormBorderStyle::Single), ExStyleOf(TFormBorderStyle::Single),
                    CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, Application().Handle());
}

TForm::TForm(TLaterWindow) : TWinControl(nullptr)
{
    RegisterOwnClass(FormClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void TForm::CreateFormWindow(TFormShape shape)
{
    if (WindowCreated())
        throw std::logic_error("TForm::CreateFormWindow: the form has made its window already.");
    // As the user's sizing, and a program's, stops at the smallest size.
    const RECT& bounds = shape.Bounds;
    const int width = std::max<int>(bounds.right - bounds.left, shape.MinimumSize.cx);
    const int height = std::max<int>(bounds.bottom - bounds.top, shape.MinimumSize.cy);
    MinimumSize = shape.MinimumSize;
    ShowMaximized = shape.Maximized;
    LastNormalBounds = RECT{bounds.left, bounds.top, bounds.left + width, bounds.top + height};
    Menu = std::move(shape.Menu);
    HMENU menuBar = nullptr;
    if (Menu) {
        Menu->Build();
        menuBar = Menu->Handle();
    }
    const DWORD style = StyleOf(shape.BorderStyle) | (shape.Maximized ? WS_MAXIMIZE : 0);
    try {
        CreateOwnWindow(FormClassName, style, ExStyleOf(shape.BorderStyle) | shape.ExStyle, bounds.left, bounds.top,
                        width, height, Application().Handle(), WideFromUtf8(shape.Caption).c_str(), menuBar);
    } catch (...) {
        // A window that fails to be made takes its menu bar with it.
        if (menuBar && !::IsMenu(menuBar))
            Menu->ForgetDestroyedMenu();
        throw;
    }
    if (shape.ControlsDpi > 0)
        ChangeDpi(shape.ControlsDpi);
}

void TForm::RequireWindow(const char* call) const
{
    if (!WindowCreated())
        throw std::logic_error(std::string("TForm::") + call +
                               ": the form's window is not made yet (CreateFormWindow makes it).");
}

void TForm::SetCaption(const std::string& caption)
{
    RequireWindow("SetCaption");
    TWinControl::SetCaption(caption);
}

TForm::~TForm()
{
    // The derived parts are gone, and the handlers may be theirs: what the
    // window still sends now (a resize as its menu bar goes) must not reach them.
    OnResize = nullptr;
    OnActivate = nullptr;
    OnDeactivate = nullptr;
    OnKeyDown = nullptr;
    OnCloseQuery = nullptr;
    // The window destroys an attached menu bar itself; the menu object does that.
    if (Handle())
        ::SetMenu(Handle(), nullptr);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    RequireWindow("SetBorderStyle");
    const int width = GetClientWidth();
    const int height = GetClientHeight();
    const DWORD visible = ::GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE;
    ::SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(StyleOf(style) | visible));
    ::SetWindowLongW(Handle(), GWL_EXSTYLE, static_cast<LONG>(ExStyleOf(style)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetClientPixels(width, height);
}

void TForm::SetClientSize(int width, int height)
{
    RequireWindow("SetClientSize");
    // A design larger than the work area at the screen's scale is shown at
    // the largest scale at which the whole window fits.
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_EXSTYLE));
    const bool menu = ::GetMenu(Handle()) != nullptr;
    ChangeDpi(DpiThatFits(style, exStyle, menu, width, height, DpiOfWindow(Handle()), work));
    SetClientPixels(Scaled(width), Scaled(height));
}

int TForm::FittingDpi(TFormBorderStyle style, bool menu, int designWidth, int designHeight, int dpi,
                      const RECT& workArea)
{
    return DpiThatFits(StyleOf(style), ExStyleOf(style), menu, designWidth, designHeight, dpi, workArea);
}

void TForm::SetClientPixels(int width, int height)
{
    const RECT r = WindowBoundsForClient(RECT{0, 0, width, height},
                                         static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE)),
                                         static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_EXSTYLE)),
                                         ::GetMenu(Handle()) != nullptr, DpiOfWindow(Handle()));
    ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes client height; give it back.
    const int missing = height - GetClientHeight();
    if (missing > 0)
        ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top + missing,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    RequireWindow("SetBounds");
    ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyPosition()
{
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    RECT area{};
    TForm* mainForm = Application().GetMainForm();
    if (Position == TPosition::MainFormCenter && mainForm && mainForm != this && mainForm->GetVisible())
        ::GetWindowRect(mainForm->Handle(), &area);
    else if (Position != TPosition::Designed)
        area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    else
        return;
    int left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    // Never with the caption off the screen.
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show()
{
    RequireWindow("Show");
    if (!GetVisible())
        ApplyPosition();
    ::ShowWindow(Handle(), ShowMaximized && !GetVisible() ? SW_SHOWMAXIMIZED : SW_SHOW);
    ::SetForegroundWindow(Handle());
    FocusActiveControl();
}

void TForm::SetMinimumSize(int width, int height)
{
    MinimumSize = SIZE{width, height};
}

void TForm::SetFullScreen(bool fullScreen)
{
    RequireWindow("SetFullScreen");
    if (fullScreen == IsFullScreen)
        return;
    if (fullScreen) {
        PlacementBeforeFullScreen.length = sizeof PlacementBeforeFullScreen;
        if (!::GetWindowPlacement(Handle(), &PlacementBeforeFullScreen))
            return;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!::GetMonitorInfoW(::MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        StyleBeforeFullScreen = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE));
        IsFullScreen = true;
        // Not maximised while it covers the screen: the system takes a
        // maximised window to be at its maximised place already, and would
        // not move it there again when it leaves.
        ::SetWindowLongW(Handle(), GWL_STYLE,
                         static_cast<LONG>((StyleBeforeFullScreen & ~(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE)) | WS_POPUP));
        const RECT& screen = monitor.rcMonitor;
        ::SetWindowPos(Handle(), HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                       screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        return;
    }
    IsFullScreen = false;
    // Back as it was, but not yet maximised: the placement maximises it, at
    // the place and with the frame the system gives a maximised window.
    ::SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(StyleBeforeFullScreen & ~WS_MAXIMIZE));
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    ::SetWindowPlacement(Handle(), &PlacementBeforeFullScreen);
}

RECT TForm::NormalBounds() const
{
    if (!IsFullScreen && !::IsZoomed(Handle()) && !::IsIconic(Handle())) {
        RECT bounds{};
        ::GetWindowRect(Handle(), &bounds);
        return bounds;
    }
    return LastNormalBounds;
}

void TForm::RememberNormalBounds()
{
    if (!IsFullScreen && !::IsZoomed(Handle()) && !::IsIconic(Handle()))
        ::GetWindowRect(Handle(), &LastNormalBounds);
}

bool TForm::Maximized() const
{
    if (IsFullScreen)
        return PlacementBeforeFullScreen.showCmd == SW_SHOWMAXIMIZED;
    return ::IsZoomed(Handle()) != FALSE;
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    if (InModalLoop) {
        if (ModalResult == mrNone)
            ModalResult = mrCancel;
        return;
    }
    Hide();
    if (Application().GetMainForm() == this)
        Application().Terminate();
}

int TForm::ShowModal()
{
    RequireWindow("ShowModal");
    return DialogService().ShowModal(*this);
}

int TForm::ExecuteModal()
{
    if (InModalLoop)
        throw std::logic_error("The form is shown modally already.");
    HWND previousActive = ::GetActiveWindow();
    ModalResult = mrNone;
    {
        // The other windows take input again before this one hides, so the
        // system activates one of them rather than some other program's.
        OtherWindowsDisabled others(Handle());
        InModalLoop = true;
        Show();
        while (ModalResult == mrNone && Application().HandleMessage()) {
        }
        InModalLoop = false;
    }
    Hide();
    if (previousActive && ::IsWindow(previousActive))
        ::SetActiveWindow(previousActive);
    const int result = ModalResult == mrNone ? mrCancel : ModalResult;
    ModalResult = mrNone;
    return result;
}

void TForm::SetActiveControl(TWinControl* control)
{
    ActiveControl = control;
    if (GetVisible() && ::GetActiveWindow() == Handle())
        FocusActiveControl();
}

void TForm::FocusActiveControl()
{
    if (ActiveControl && ActiveControl->Handle() && ActiveControl->GetVisible() && ActiveControl->GetEnabled())
        ActiveControl->SetFocus();
}

void TForm::SetDefaultButton(TButton* button)
{
    DefaultButton = button;
    TButton* focused = dynamic_cast<TButton*>(TWinControl::FromHandle(::GetFocus()));
    ShowDefaultFrameOn(focused && GetParentForm(focused) == this ? focused : DefaultButton);
}

void TForm::ButtonFocusChanged(TButton* button, bool focused, HWND next)
{
    if (focused) {
        ShowDefaultFrameOn(button);
        return;
    }
    // A push button taking the focus frames itself.
    TButton* nextButton = dynamic_cast<TButton*>(TWinControl::FromHandle(next));
    if (!nextButton || GetParentForm(nextButton) != this)
        ShowDefaultFrameOn(DefaultButton);
}

void TForm::ShowDefaultFrameOn(TButton* framed)
{
    DefaultFrameSearch search{this, framed};
    ::EnumChildWindows(Handle(), &FrameButton, reinterpret_cast<LPARAM>(&search));
}

void TForm::SetCancelButton(TButton* button)
{
    CancelButton = button;
}

void TForm::ClickCancelButton()
{
    if (CancelButton && CancelButton->GetVisible() && CancelButton->GetEnabled())
        CancelButton->Click();
}

void TForm::ClickDefaultButton()
{
    if (DefaultButton && DefaultButton->GetVisible() && DefaultButton->GetEnabled())
        DefaultButton->Click();
}

void TForm::SetMenu(std::unique_ptr<TMainMenu> menu)
{
    RequireWindow("SetMenu");
    const int width = GetClientWidth();
    const int height = GetClientHeight();
    if (Menu)
        ::SetMenu(Handle(), nullptr);
    Menu = std::move(menu);
    if (Menu) {
        Menu->Build();
        ::SetMenu(Handle(), Menu->Handle());
    }
    SetClientPixels(width, height);
}

bool IsKeyboardMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == SystemHelpKeyMessage;
}

bool TForm::PreTranslateMessage(MSG& message)
{
    // The form asks for help at F1 itself (below); the system's own message
    // for the key would ask a second time, and its help would open twice.
    if (message.message == SystemHelpKeyMessage)
        return true;
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (keyDown && KeyPreview && OnKeyDown) {
        WORD key = static_cast<WORD>(message.wParam);
        OnKeyDown(this, key, KeyboardShiftState());
        if (key == 0) {
            ShowTakenAltKeyUnderWine(message);
            return true;
        }
        message.wParam = key;
    }
    if (Menu && Menu->Accelerators() && ::TranslateAcceleratorW(Handle(), Menu->Accelerators(), &message)) {
        ShowTakenAltKeyUnderWine(message);
        return true;
    }
    // F1 asks for help about what has the focus, as the system's WM_HELP does,
    // when the menu has not taken the key.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1 && KeyboardShiftState().Empty()) {
        HWND focus = ::GetFocus();
        if (!focus || (focus != Handle() && !::IsChild(Handle(), focus)))
            focus = message.hwnd;
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = ::GetDlgCtrlID(focus);
        info.hItemHandle = focus;
        info.dwContextId = ::GetWindowContextHelpId(focus);
        ::GetCursorPos(&info.MousePos);
        ::SendMessageW(Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return true;
    }
    // Alt+F4 closes the form whatever has the focus; a drop-down list would
    // otherwise hand it to its list, which is a window of its own.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && (message.lParam & (1 << 29))) {
        ::PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return ::IsDialogMessageW(Handle(), &message) != FALSE;
}

int TForm::HelpContextOf(HWND wnd) const
{
    for (HWND around = wnd; around && around != Handle(); around = ::GetParent(around))
        if (const TWinControl* control = TWinControl::FromHandle(around); control && control->HelpContext != 0)
            return control->HelpContext;
    return HelpContext;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HELP: {
        // A menu, or anything but a window of the form, has the form's context.
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        HWND item = info && info->iContextType == HELPINFO_WINDOW ? static_cast<HWND>(info->hItemHandle) : nullptr;
        const int context =
            item && (item == Handle() || ::IsChild(Handle(), item)) ? HelpContextOf(item) : HelpContext;
        if (context != 0)
            Application().HelpContext(context);
        return TRUE;
    }
    case WM_CLOSE:
        Close();
        return 0;
    case WM_COMMAND:
        if (lParam == 0 || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            const WORD command = LOWORD(wParam);
            if (command == IDCANCEL)
                ClickCancelButton();
            else if (command == IDOK)
                ClickDefaultButton();
            else if (Menu)
                if (TMenuItem* item = Menu->FindCommand(command))
                    item->Click();
            return 0;
        }
        break;
    case WM_NEXTDLGCTL: {
        // A multi-line text box passes Tab on by asking its parent for the next
        // control, which only a dialog's own procedure would give.
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : ::GetNextDlgTabItem(Handle(), ::GetFocus(), wParam != 0);
        if (next)
            ::SetFocus(next);
        return 0;
    }
    case DM_GETDEFID:
        if (DefaultButton)
            return MAKELRESULT(::GetDlgCtrlID(DefaultButton->Handle()), DC_HASDEFID);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            Application().CancelHint();
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            Application().CancelHint();
            break;
        }
        RememberNormalBounds();
        SizedInMove = SizedInMove || InSizeMove;
        if (OnResize)
            OnResize(this);
        break;
    case WM_MOVE:
        RememberNormalBounds();
        break;
    case WM_DPICHANGED: {
        // Moved to a screen of another scale: the design at the new dots per
        // inch, in the place the system proposes.
        ChangeDpi(HIWORD(wParam));
        const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(Handle(), nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                       proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ENTERSIZEMOVE:
        InSizeMove = true;
        SizedInMove = false;
        break;
    case WM_EXITSIZEMOVE:
        InSizeMove = false;
        if (SizedInMove && OnResize)
            OnResize(this);
        SizedInMove = false;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // A hint over an inactive window would stay over whatever comes to the front.
            Application().CancelHint();
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(Handle(), focus))
                FocusBeforeDeactivation = focus;
            if (OnDeactivate)
                OnDeactivate(this);
        } else {
            if (FocusBeforeDeactivation && ::IsWindow(FocusBeforeDeactivation) &&
                ::IsChild(Handle(), FocusBeforeDeactivation))
                ::SetFocus(FocusBeforeDeactivation);
            else
                FocusActiveControl();
            if (OnActivate)
                OnActivate(this);
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // A user who sizes the form stops at its smallest size.
        limits->ptMinTrackSize = POINT{std::max<LONG>(limits->ptMinTrackSize.x, MinimumSize.cx),
                                       std::max<LONG>(limits->ptMinTrackSize.y, MinimumSize.cy)};
        AllowAnySize(*limits);
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && Application().GetMainForm() == this) {
            Application().Minimize();
            return 0;
        }
        break;
    case WM_DESTROY:
        if (Application().GetMainForm() == this)
            Application().Terminate();
        break;
    default:
        break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

TForm* GetParentForm(TWinControl* control)
{
    for (TWinControl* c = control; c; c = c->GetParent())
        if (auto* form = dynamic_cast<TForm*>(c))
            return form;
    return nullptr;
}
