#include "gui/DragTracker.h"

#include "gui/WinControl.h"

#include <windowsx.h>

namespace {

struct DragState {
    TWinControl* Source = nullptr;
    TWinControl* Target = nullptr;
    bool Accepted = false;
    bool Ending = false;
};

DragState Drag;

// The nearest control at the point, or above it, that listens for drags.
TWinControl* DropTargetAt(POINT screenPoint)
{
    for (HWND wnd = ::WindowFromPoint(screenPoint); wnd; wnd = ::GetParent(wnd)) {
        TWinControl* control = TWinControl::FromHandle(wnd);
        if (control && control->OnDragOver)
            return control;
        if (!(::GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

POINT ClientPoint(TWinControl* control, POINT screenPoint)
{
    ::ScreenToClient(control->Handle(), &screenPoint);
    return screenPoint;
}

void LeaveTarget(POINT screenPoint)
{
    if (!Drag.Target)
        return;
    TWinControl* target = Drag.Target;
    Drag.Target = nullptr;
    Drag.Accepted = false;
    const POINT p = ClientPoint(target, screenPoint);
    bool ignored = false;
    target->OnDragOver(target, Drag.Source, p.x, p.y, TDragState::Leave, ignored);
}

void DragTo(POINT screenPoint)
{
    TWinControl* target = DropTargetAt(screenPoint);
    if (target != Drag.Target)
        LeaveTarget(screenPoint);
    bool accept = false;
    if (target) {
        const TDragState state = target == Drag.Target ? TDragState::Move : TDragState::Enter;
        Drag.Target = target;
        const POINT p = ClientPoint(target, screenPoint);
        accept = true;
        target->OnDragOver(target, Drag.Source, p.x, p.y, state, accept);
    }
    // The handler may have ended the drag.
    if (!Drag.Source)
        return;
    Drag.Accepted = target && accept;
    ::SetCursor(CursorHandle(Drag.Accepted ? TCursor::Drag : TCursor::NoDrop));
}

POINT CursorPoint()
{
    POINT p{};
    ::GetCursorPos(&p);
    return p;
}

void End(POINT screenPoint)
{
    Drag.Ending = true;
    LeaveTarget(screenPoint);
    TWinControl* source = Drag.Source;
    Drag.Source = nullptr;
    if (source && ::GetCapture() == source->Handle())
        ::ReleaseCapture();
    Drag.Ending = false;
}

} // namespace

void TDragTracker::Begin(TWinControl* source)
{
    if (Drag.Source)
        Cancel();
    Drag = DragState{};
    Drag.Source = source;
    if (::GetCapture() != source->Handle())
        ::SetCapture(source->Handle());
    DragTo(CursorPoint());
}

void TDragTracker::Cancel()
{
    if (Drag.Source && !Drag.Ending)
        End(CursorPoint());
}

TWinControl* TDragTracker::Source()
{
    return Drag.Source;
}

void TDragTracker::Forget(TWinControl* control)
{
    if (Drag.Target == control) {
        Drag.Target = nullptr;
        Drag.Accepted = false;
    }
    if (Drag.Source == control)
        Cancel();
}

bool TDragTracker::HandleMessage(TWinControl* control, UINT message, WPARAM, LPARAM lParam)
{
    if (control != Drag.Source || Drag.Ending)
        return false;
    switch (message) {
    case WM_MOUSEMOVE: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(control->Handle(), &p);
        DragTo(p);
        return true;
    }
    case WM_LBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(control->Handle(), &p);
        DragTo(p);
        TWinControl* source = Drag.Source;
        TWinControl* target = Drag.Accepted ? Drag.Target : nullptr;
        // The drag is over before the drop runs, so the drop may start a new one.
        End(p);
        if (target && source) {
            const POINT q = ClientPoint(target, p);
            if (target->OnDragDrop)
                target->OnDragDrop(target, source, q.x, q.y);
        }
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_SETCURSOR:
        return true;
    case WM_CAPTURECHANGED:
        // Lost to another window: the drag cannot go on.
        if (reinterpret_cast<HWND>(lParam) != control->Handle())
            Cancel();
        return false;
    case WM_CANCELMODE:
        Cancel();
        return false;
    default:
        return false;
    }
}

bool TDragTracker::HandleKey(const MSG& message)
{
    if (!Drag.Source || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN))
        return false;
    if (message.wParam == VK_ESCAPE)
        Cancel();
    // Keys do nothing else while a drag runs.
    return true;
}
