#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Plays the user at a real system dialog that the test's own thread shows.
// A helper thread waits for the next dialog window of the thread that made
// the driver, hands it to the actions (run on the helper thread: they record
// what they see, the test checks it after Finish) and waits for it to close.
// Nothing can hang the test: every wait has a time-out, a dialog that does not
// close in time is cancelled, and so is any dialog that shows up until Finish.
class DialogDriver {
public:
    using Actions = std::function<void(HWND dialog)>;

    explicit DialogDriver(Actions actions);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Stops the helper thread; call it when the dialog call has returned.
    void Finish();

    // After Finish: what went wrong, empty when the dialog was found, the
    // actions closed it and no other dialog was shown.
    const std::string& Problems() const { return Trouble; }

private:
    void Run(Actions actions);
    void Note(const std::string& problem);

    DWORD Thread;
    std::atomic<bool> Stopping{false};
    std::string Trouble;
    std::thread Helper;
};

// Every wait of these helpers gives up after this many milliseconds.
const DWORD DialogTimeout = 10000;

// The next visible dialog window (class "#32770") of the thread other than
// except, once it has finished its set-up; null when none came in time.
HWND WaitForDialog(DWORD thread, HWND except = nullptr, DWORD milliseconds = DialogTimeout);
// Waits until the window is gone; false when it is still there after the time.
bool WaitUntilClosed(HWND wnd, DWORD milliseconds = DialogTimeout);

std::string WindowText(HWND wnd);
// Types the text into an edit control as the keyboard would, replacing what it holds.
void TypeText(HWND edit, const std::string& text);
// Clicks the dialog's button with this id (IDOK, IDCANCEL).
void PressButton(HWND dialog, int id);

// The parts of the system's open and save dialogs.
HWND FileNameEdit(HWND dialog);
std::string FileDialogFolder(HWND dialog);
std::vector<std::string> FileDialogFiles(HWND dialog); // as listed, sorted
std::vector<std::string> FileDialogTypes(HWND dialog);
const int ReadOnlyBoxId = 0x410; // chx1 of the system's template

// The parts of the shell's folder browser.
const int FolderBrowserTitleId = 14146;
HWND FolderBrowserTree(HWND dialog);
std::string TreeItemText(HWND tree, HTREEITEM item);
std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM item); // the root items for null
