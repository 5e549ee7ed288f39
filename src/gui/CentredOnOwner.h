#pragma once

#include "gui/Handles.h"

#include <windows.h>

// The system puts a message box in the middle of the screen; Windows
// programs show it over the window it belongs to. While this lives, the
// first dialog window that this thread activates with the owner as its owner
// is moved to lie centred over the owner, kept whole on the work area of the
// owner's monitor. An owner that is hidden or minimised leaves it where the
// system put it.
class CentredOnOwner {
public:
    explicit CentredOnOwner(HWND owner);
    ~CentredOnOwner();
    CentredOnOwner(const CentredOnOwner&) = delete;
    CentredOnOwner& operator=(const CentredOnOwner&) = delete;

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    void Centre(HWND dialog);

    HWND Owner;
    bool Done = false;
    CentredOnOwner* Outer;
    UniqueHook Hook;
};
