#include "gui/Application.h"

#include "gui/DialogService.h"
#include "gui/DragTracker.h"
#include "gui/ExceptionMessage.h"
#include "gui/Form.h"
#include "text/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

const wchar_t ApplicationClassName[] = L"TessarineApplication";

// Windows' tooltips keep a delay in 16 bits, signed in some versions.
const int LongestTooltipDelay = 32767;

// The timer of the application's window that ends a hint shown at once.
const UINT_PTR HintHideTimer = 1;

void InitialiseCommonControls()
{
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof init;
        init.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
        ::InitCommonControlsEx(&init);
        return true;
    }();
    (void)done;
}

TTTOOLINFOW ToolFor(TWinControl* control)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control->GetParent() ? control->GetParent()->Handle() : control->Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
    return tool;
}

// The tool of the hint shown at once at a point; it follows no control.
TTTOOLINFOW TrackingTool(HWND owner)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 0;
    return tool;
}

} // namespace

// The application's hidden window: it carries the title on the task bar, owns
// every form and hands the activation on to them.
class TApplicationWindow : public TWinControl {
public:
    TApplicationWindow() : TWinControl(nullptr)
    {
        RegisterOwnClass(ApplicationClassName, 0, nullptr);
        // No size: only its task bar button shows.
        CreateOwnWindow(ApplicationClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                        0, 0, 0, 0, 0);
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (Application().WindowHook && Application().WindowHook(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
                if (HWND form = Application().ActiveFormHandle())
                    ::SetActiveWindow(form);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_RESTORE && Application().Minimized()) {
                Application().Restore();
                return 0;
            }
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                if (TForm* main = Application().GetMainForm())
                    main->Close();
                return 0;
            }
            break;
        case WM_CLOSE:
            if (TForm* main = Application().GetMainForm())
                main->Close();
            return 0;
        case WM_TIMER:
            if (wParam == HintHideTimer) {
                Application().CancelHint();
                return 0;
            }
            break;
        default:
            break;
        }
        return TWinControl::WndProc(message, wParam, lParam);
    }
};

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize()
{
    InitialiseCommonControls();
    Handle();
}

HWND TApplication::Handle()
{
    if (!Window) {
        InitialiseCommonControls();
        Window = std::make_unique<TApplicationWindow>();
        Window->SetCaption(Title);
    }
    return Window->Handle();
}

void TApplication::SetTitle(const std::string& title)
{
    Title = title;
    if (Window)
        Window->SetCaption(title);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    if (!MainForm)
        MainForm = form.get();
    Forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!MainForm)
        return;
    TerminateRequested = false;
    QuitAsked = false;
    MessageFailures = 0;
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    MainForm->Show();
    while (true) {
        while (HandleMessage()) {
        }
        if (QuitAsked || !MainForm || !MainForm->Handle())
            return;
        TerminateRequested = false;
        MainForm->Close();
    }
}

void TApplication::Terminate()
{
    QuitAsked = true;
    ::PostQuitMessage(0);
}

void TApplication::ProcessMessages()
{
    MSG message;
    while (!TerminateRequested && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            TerminateRequested = true;
            break;
        }
        ProcessMessage(message);
    }
}

bool TApplication::HandleMessage()
{
    if (TerminateRequested)
        return false;
    MSG message{};
    ::SetLastError(0);
    const BOOL got = MessageSource ? MessageSource(message) : ::GetMessageW(&message, nullptr, 0, 0);
    if (got < 0) {
        MessageFailed(got, ::GetLastError());
        return true;
    }
    FailuresInARow = 0;
    if (got == 0) {
        TerminateRequested = true;
        return false;
    }
    ProcessMessage(message);
    return true;
}

void TApplication::MessageFailed(BOOL answer, DWORD error)
{
    const int LoggedFailures = 10;
    if (++MessageFailures <= LoggedFailures) {
        try {
            if (OnMessageFailure)
                OnMessageFailure(answer, error);
            else
                ::OutputDebugStringW(WideFromUtf8("GetMessageW answered " + std::to_string(answer) + ", error " +
                                                  std::to_string(error) + ".\n")
                                         .c_str());
        } catch (...) {
            // A report that fails changes nothing: the loop goes on.
        }
    }
    // A queue that keeps failing is not to take the whole processor.
    if (++FailuresInARow > LoggedFailures)
        ::Sleep(10);
}

void TApplication::ProcessMessage(MSG& message)
{
    // A hint shown at once for the keys held goes when one of them is let go.
    if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP)
        CancelHint();
    if (TDragTracker::HandleKey(message))
        return;
    if (message.hwnd && IsKeyboardMessage(message.message)) {
        HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
        if (auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root)))
            if (form->PreTranslateMessage(message))
                return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void TApplication::Minimize()
{
    if (IsMinimized)
        return;
    IsMinimized = true;
    CancelHint();
    HiddenByMinimize.clear();
    for (const auto& form : Forms)
        if (form->GetVisible()) {
            HiddenByMinimize.push_back(form->Handle());
            form->Hide();
        }
    ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore()
{
    if (!IsMinimized)
        return;
    IsMinimized = false;
    ::ShowWindow(Handle(), SW_RESTORE);
    for (HWND wnd : HiddenByMinimize)
        if (::IsWindow(wnd))
            ::ShowWindow(wnd, SW_SHOW);
    HiddenByMinimize.clear();
    if (MainForm && MainForm->GetVisible())
        ::SetForegroundWindow(MainForm->Handle());
}

HWND TApplication::HintWindow()
{
    if (!Tooltip) {
        InitialiseCommonControls();
        Tooltip.Reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, ::GetModuleHandleW(nullptr),
                                        nullptr));
        if (!Tooltip)
            throw std::runtime_error("The hint window could not be created.");
        TTTOOLINFOW tracking = TrackingTool(Handle());
        tracking.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(Tooltip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tracking));
        ::SendMessageW(Tooltip.Get(), TTM_SETMAXTIPWIDTH, 0, 600);
        ApplyHintTimings();
    }
    return Tooltip.Get();
}

void TApplication::SetHintTimings(int pause, int hidePause, int shortPause)
{
    HintPause = pause;
    HintHidePause = hidePause;
    HintShortPause = shortPause;
    if (Tooltip)
        ApplyHintTimings();
}

void TApplication::ApplyHintTimings()
{
    auto delay = [](int milliseconds) {
        return MAKELPARAM(static_cast<WORD>(std::clamp(milliseconds, 0, LongestTooltipDelay)), 0);
    };
    ::SendMessageW(Tooltip.Get(), TTM_SETDELAYTIME, TTDT_INITIAL, delay(HintPause));
    ::SendMessageW(Tooltip.Get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, delay(HintHidePause));
    ::SendMessageW(Tooltip.Get(), TTM_SETDELAYTIME, TTDT_RESHOW, delay(HintShortPause));
}

void TApplication::UpdateHint(TWinControl* control)
{
    if (!control->Handle())
        return;
    HWND tooltip = HintWindow();
    TTTOOLINFOW tool = ToolFor(control);
    ::SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (control->GetShowHint() && !control->GetHint().empty()) {
        std::wstring hint = WideFromUtf8(control->GetHint());
        tool.lpszText = hint.data();
        ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (TrackedHintControl == control) {
        CancelHint();
    }
}

void TApplication::ForgetHint(TWinControl* control)
{
    if (TrackedHintControl == control)
        CancelHint();
    if (Tooltip && control->Handle()) {
        TTTOOLINFOW tool = ToolFor(control);
        ::SendMessageW(Tooltip.Get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TApplication::ActivateHint(POINT screenPoint)
{
    TWinControl* control = nullptr;
    for (HWND wnd = ::WindowFromPoint(screenPoint); wnd && !control; wnd = ::GetParent(wnd)) {
        TWinControl* candidate = TWinControl::FromHandle(wnd);
        if (candidate && candidate->GetShowHint() && !candidate->GetHint().empty())
            control = candidate;
    }
    if (!control) {
        CancelHint();
        return;
    }
    HWND tooltip = HintWindow();
    TrackedHintControl = control;
    TrackedHintText = control->GetHint();
    TTTOOLINFOW tool = TrackingTool(Handle());
    std::wstring hint = WideFromUtf8(TrackedHintText);
    tool.lpszText = hint.data();
    ::SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Below the pointer, as the system places its hints.
    ::SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(screenPoint.x, screenPoint.y + 20));
    ::SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // A tracked hint never hides by itself: it goes when the pointer leaves
    // the control (PointerLeft), and after the time a hint stays.
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, control->Handle(), 0};
    ::TrackMouseEvent(&leave);
    ::SetTimer(Handle(), HintHideTimer, static_cast<UINT>(std::max(HintHidePause, 1)), nullptr);
}

void TApplication::PointerLeft(TWinControl* control)
{
    if (TrackedHintControl == control)
        CancelHint();
}

void TApplication::CancelHint()
{
    const bool shown = TrackedHintControl != nullptr;
    if (Tooltip && TrackedHintControl) {
        TTTOOLINFOW tool = TrackingTool(Handle());
        ::SendMessageW(Tooltip.Get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        ::KillTimer(Handle(), HintHideTimer);
    }
    TrackedHintControl = nullptr;
    TrackedHintText.clear();
    if (shown && OnHintHidden)
        OnHintHidden(this);
}

std::string TApplication::ShownHint()
{
    return TrackedHintControl ? TrackedHintText : std::string();
}

bool TApplication::HelpContext(int context)
{
    return OnHelp ? OnHelp(HelpFile, context) : false;
}

HWND TApplication::ActiveFormHandle()
{
    HWND last = ::GetLastActivePopup(Handle());
    if (last && last != Handle() && ::IsWindowVisible(last) && ::IsWindowEnabled(last))
        return last;
    return MainForm && MainForm->GetVisible() ? MainForm->Handle() : nullptr;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags, HWND owner)
{
    // Owned by the form it belongs to, which it disables: no second command,
    // and no second box, can start behind it.
    if (!owner)
        owner = ActiveFormHandle();
    return DialogService().MessageBox(owner ? owner : Handle(), text, caption, flags);
}

void TApplication::HandleException(TObject* sender, std::exception_ptr exception)
{
    try {
        if (OnException) {
            OnException(sender, exception);
            return;
        }
        MessageBox(ExceptionMessage(exception).value_or("Unknown error."), Title, MB_OK | MB_ICONERROR);
    } catch (...) {
        // A failing report of a failure has nowhere left to go.
    }
}

void TApplication::DestroyForms()
{
    // Later forms may refer to earlier ones (the main form above all); destroy in reverse.
    while (!Forms.empty())
        Forms.pop_back();
    MainForm = nullptr;
}

TApplication& Application()
{
    static TApplication application;
    return application;
}
