#pragma once

#include "gui/FormShape.h"
#include "gui/WinControl.h"

#include <functional>
#include <memory>

class TButton;

enum class TPosition {
    Designed,       // where the form was placed
    ScreenCenter,   // centred on the screen
    MainFormCenter, // centred over the main form
};

// Modal results, as the buttons and the message boxes give them.
enum : int {
    mrNone = 0,
    mrOk = IDOK,
    mrCancel = IDCANCEL,
    mrAbort = IDABORT,
    mrRetry = IDRETRY,
    mrIgnore = IDIGNORE,
    mrYes = IDYES,
    mrNo = IDNO,
};

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window, owned by the application's window. It is created hidden;
// Show, ShowModal or the application's Run shows it.
class TForm : public TWinControl {
public:
    // Made at once, 400 x 300 with the Single border style, for the derived
    // form to restyle and fill.
    TForm();
    ~TForm() override;

    // The highest scale, from dpi down to the design's 96 dots per inch, at
    // which a window of the border style (with a menu bar or not) whose client
    // area is the design's size fits the work area: the scale SetClientSize
    // shows such a design at.
    static int FittingDpi(TFormBorderStyle style, bool menu, int designWidth, int designHeight, int dpi,
                          const RECT& workArea);

    void SetBorderStyle(TFormBorderStyle style);
    // The size of the client area in the design's units, at 96 dots per inch.
    void SetClientSize(int width, int height);
    // The left and top of a form are screen coordinates.
    void SetBounds(int left, int top, int width, int height) override;

    TPosition Position = TPosition::Designed;

    void Show();
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery; when the form may close it is hidden. Closing the main
    // form ends the application; closing a modal form ends its modal loop with
    // mrCancel unless a result is set already.
    void Close();

    // Shows the form modally (through the dialog service) and gives its modal result.
    int ShowModal();
    // The modal loop itself, as the system's dialog service runs it.
    int ExecuteModal();
    bool IsModal() const { return InModalLoop; }
    // Setting a result other than mrNone ends the modal loop.
    int ModalResult = mrNone;

    // The control that gets the focus when the form is shown or activated.
    void SetActiveControl(TWinControl* control);
    TWinControl* GetActiveControl() const { return ActiveControl; }

    // Enter clicks the push button that has the focus, else the default
    // button; Escape clicks the cancel button.
    void SetDefaultButton(TButton* button);
    TButton* GetDefaultButton() const { return DefaultButton; }
    void SetCancelButton(TButton* button);
    TButton* GetCancelButton() const { return CancelButton; }
    // Called by a push button when the focus comes to it or leaves it for the
    // given window: the one Enter presses wears the default frame.
    void ButtonFocusChanged(TButton* button, bool focused, HWND next);

    // The form's menu bar, with its shortcuts.
    void SetMenu(std::unique_ptr<TMainMenu> menu);
    TMainMenu* GetMenu() const { return Menu.get(); }

    // The client area changed its size. While the user drags the frame,
    // Sizing() is true; when the drag ends, a last call comes with it false.
    TNotifyEvent OnResize;
    bool Sizing() const { return InSizeMove; }
    // The smallest window the user can size the form to.
    void SetMinimumSize(int width, int height);
    // The first Show shows the form maximised.
    bool ShowMaximized = false;
    // The whole screen the form is on, without frame or caption; leaving it
    // puts the form back as it was.
    void SetFullScreen(bool fullScreen);
    bool FullScreen() const { return IsFullScreen; }
    // The size and place of the window on the screen when it is neither
    // maximised nor full screen, and whether it is maximised (or was, before
    // it went full screen).
    RECT NormalBounds() const;
    bool Maximized() const;

    // With key preview the form sees every key before the focused control does;
    // a handler that sets the key to 0 keeps it from going further.
    bool KeyPreview = false;
    TKeyEvent OnKeyDown;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    // The form is no longer the active window: another one is, or it was hidden or minimised.
    TNotifyEvent OnDeactivate;

    // Keyboard handling of the message loop: key preview, menu shortcuts, F1
    // and the dialog keys (Tab, Enter, Escape, mnemonics). True when it took the message.
    bool PreTranslateMessage(MSG& message);

    // The help context of a window of the form: that of the control or of the
    // first control around it that has one, else the form's; 0 for none.
    int HelpContextOf(HWND wnd) const;

    void SetCaption(const std::string& caption) override;

protected:
    // Makes no window yet: the derived form makes it with CreateFormWindow
    // once it knows the shape (DpiOfPlace gives the scale at a place). Until
    // then Handle() is null, and what needs the window throws
    // std::logic_error: making controls on it, Dpi and Scaled, SetCaption,
    // SetBorderStyle, SetClientSize, SetBounds, SetMenu, Show, ShowModal and
    // SetFullScreen.
    explicit TForm(TLaterWindow);
    // Makes the window, once, as the shape says: nothing restyles, moves or
    // sizes it, or changes its menu bar, before it is first shown. The window's
    // messages reach the derived form's WndProc from the first on. Throws
    // std::logic_error when the form has had a window, std::runtime_error
    // when the system makes none.
    void CreateFormWindow(TFormShape shape);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RequireWindow(const char* call) const;
    void SetClientPixels(int width, int height);
    void ApplyPosition();
    void RememberNormalBounds();
    void FocusActiveControl();
    void ClickCancelButton();
    void ClickDefaultButton();
    void ShowDefaultFrameOn(TButton* framed);

    TWinControl* ActiveControl = nullptr;
    TButton* DefaultButton = nullptr;
    TButton* CancelButton = nullptr;
    std::unique_ptr<TMainMenu> Menu;
    bool InModalLoop = false;
    HWND FocusBeforeDeactivation = nullptr;
    bool InSizeMove = false;
    bool SizedInMove = false;
    SIZE MinimumSize{0, 0};
    bool IsFullScreen = false;
    RECT LastNormalBounds{};
    DWORD StyleBeforeFullScreen = 0;
    WINDOWPLACEMENT PlacementBeforeFullScreen{};
};

// What the system posts besides the key's own messages when F1 is pressed
// (WM_KEYF1, which the headers leave out); the default window procedure
// turns it into WM_HELP.
constexpr UINT SystemHelpKeyMessage = 0x004D;

// The messages a form's PreTranslateMessage sees: the keys' own and the system's F1 message.
bool IsKeyboardMessage(UINT message);

// The form a control lies on; null when it lies on none.
TForm* GetParentForm(TWinControl* control);
