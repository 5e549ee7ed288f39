#pragma once

#include "gui/Handles.h"
#include "gui/Object.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TForm;
class TWinControl;
class TApplicationWindow;

using TExceptionEvent = std::function<void(TObject* Sender, std::exception_ptr E)>;
using THelpEvent = std::function<bool(const std::string& HelpFile, int Context)>;
// Sees a message of the application's window before it does: true when it
// handled the message, with the result to give.
using TWindowHook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

// The one application object. It owns the forms and its own hidden window,
// which carries the title on the task bar and owns every form; it knows the
// main form (the first one created) and runs the message loop until the main
// form closes.
class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // The application's own window, made on first use.
    HWND Handle();
    // The hook of the application's window, which is there before any form:
    // a message for the program can reach it while the forms are being made.
    TWindowHook WindowHook;

    const std::string& GetTitle() const { return Title; }
    void SetTitle(const std::string& title);

    // The application owns the form; the first form created becomes the main form.
    template <typename Form, typename... Args>
    Form* CreateForm(Args&&... args)
    {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* created = form.get();
        AdoptForm(std::move(form));
        return created;
    }
    TForm* GetMainForm() const { return MainForm; }

    // Shows the main form and handles messages until it closes. A quit that
    // the program did not ask for (another program posted it) ends the modal
    // loops inside, but not the run: the main form is closed as the user
    // closes it, which asks what closing asks and may be refused.
    void Run();
    // Ends the message loop of Run (and of every modal loop inside it).
    void Terminate();
    bool Terminated() const { return TerminateRequested; }
    // Handles every message waiting now, without waiting for more.
    void ProcessMessages();
    // Waits for one message and handles it; false once the application is to
    // end. A message the system fails to give (GetMessageW answers -1, or
    // under Wine another negative value, the status of a fault while taking
    // it in) is reported to OnMessageFailure and the loop goes on: only a
    // quit ends it.
    bool HandleMessage();

    // Where the loops wait for their messages: the thread's queue through
    // GetMessageW, unless a test puts a stand-in here.
    std::function<BOOL(MSG& message)> MessageSource;
    // Told what GetMessageW answered and the thread's last error code when no
    // message could be got; the first few failures of a run reach it, so that
    // a queue failing for good does not fill the log. Without it they go to
    // the debugger's output.
    std::function<void(BOOL answer, DWORD error)> OnMessageFailure;

    // Hides every window of the application and minimises it to the task bar.
    void Minimize();
    void Restore();
    bool Minimized() const { return IsMinimized; }

    // Hint timings in milliseconds: before a hint shows, how long it stays,
    // and before the hint of a neighbouring control replaces it.
    void SetHintTimings(int pause, int hidePause, int shortPause);
    int GetHintPause() const { return HintPause; }
    int GetHintHidePause() const { return HintHidePause; }
    int GetHintShortPause() const { return HintShortPause; }
    // Shows the hint of the control at the screen point at once, there. It
    // goes with CancelHint, when the pointer leaves the control, when a key is
    // let go, a form is deactivated, minimised or hidden, or a dialog opens,
    // and after the time a hint stays.
    void ActivateHint(POINT screenPoint);
    void CancelHint();
    // Runs once when the hint shown at once goes, however it goes.
    TNotifyEvent OnHintHidden;
    // Called by a control the pointer has left.
    void PointerLeft(TWinControl* control);
    // The hint window, and the text it shows now (empty when hidden).
    HWND HintWindow();
    std::string ShownHint();
    // Called by a control whose hint text or hint switch changed, or that goes away.
    void UpdateHint(TWinControl* control);
    void ForgetHint(TWinControl* control);

    // Help: the help file of the program and the service that shows a topic of it.
    std::string HelpFile;
    THelpEvent OnHelp;
    // Shows the topic of the help context; false when there is no help service or it failed.
    bool HelpContext(int context);

    // The form that should have the activation: the last active enabled one,
    // or the main form while it is shown; null when there is none.
    HWND ActiveFormHandle();

    // A message box through the dialog service, modal to the owner: the
    // active form unless the caller names one, and the application's window
    // while no form is shown.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags, HWND owner = nullptr);

    // Where an exception that nobody handled ends up (it cannot cross a window procedure).
    TExceptionEvent OnException;
    void HandleException(TObject* sender, std::exception_ptr exception);

    // Destroys every form the application owns, the main form last.
    void DestroyForms();

private:
    friend class TApplicationWindow;

    void AdoptForm(std::unique_ptr<TForm> form);
    void ProcessMessage(MSG& message);
    void ApplyHintTimings();

    std::string Title;
    std::vector<std::unique_ptr<TForm>> Forms;
    TForm* MainForm = nullptr;
    std::unique_ptr<TApplicationWindow> Window;
    void MessageFailed(BOOL answer, DWORD error);

    bool TerminateRequested = false;
    // Terminate was called: a quit that follows is the program's own.
    bool QuitAsked = false;
    int MessageFailures = 0;
    int FailuresInARow = 0;
    bool IsMinimized = false;
    std::vector<HWND> HiddenByMinimize;

    UniqueWindow Tooltip;
    int HintPause = 500;
    int HintHidePause = 2500;
    int HintShortPause = 50;
    TWinControl* TrackedHintControl = nullptr;
    std::string TrackedHintText;
};

// Built on first use, so that objects made before the main routine may already bind to it.
TApplication& Application();
