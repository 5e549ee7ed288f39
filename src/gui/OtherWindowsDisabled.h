#pragma once

#include <windows.h>

#include <vector>

// While a modal system dialog is shown: its owner is disabled by the dialog
// itself, and this disables the thread's other visible windows, so that none
// of the program's windows can be used behind the dialog. They are enabled
// again when it ends. The owner is left to the dialog, which gives it back
// the activation when it closes.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK DisableWindow(HWND wnd, LPARAM param);

    HWND Owner;
    std::vector<HWND> Disabled;
};
