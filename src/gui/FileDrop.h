#pragma once

#include "gui/ComPtr.h"

#include <windows.h>
#include <oleidl.h>

#include <functional>
#include <string>

// Files dropped on a window through the system's drag and drop (OLE). The
// names come in a data object that the system hands to this process, and
// their memory is released here as the system asks. Nothing another program
// posts is taken for a drop: a WM_DROPFILES carries a handle of the sender's
// choosing, which the receiver would free. Only files are taken; over the
// window anything else shows that it cannot be dropped.
class TFileDropTarget {
public:
    // The first file of a drop, in the system's UTF-16 as the drop gave it.
    using TDropEvent = std::function<void(const std::wstring& fileName)>;

    // Registered for the window while the object lives; the window must
    // outlive it. Without OLE on the thread nothing is registered.
    TFileDropTarget(HWND window, TDropEvent onDrop);
    ~TFileDropTarget();
    TFileDropTarget(const TFileDropTarget&) = delete;
    TFileDropTarget& operator=(const TFileDropTarget&) = delete;

    bool Registered() const { return IsRegistered; }
    // The object the system calls, as a drag over the window reaches it.
    IDropTarget* Target() const { return Object.Get(); }

private:
    HWND Window;
    ComPtr<IDropTarget> Object;
    bool IsRegistered = false;
};
