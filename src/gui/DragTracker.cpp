#include "gui/DragTracker.h"

#include "gui/Graphics.h"
#include "gui/Handles.h"
#include "gui/ScopeGuard.h"
#include "gui/WinControl.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

struct DragState {
    TWinControl* Source = nullptr;
    TWinControl* Target = nullptr;
    bool Accepted = false;
    bool Ending = false;
    UniqueImageList Image;
};

DragState Drag;

// The nearest control at the point, or above it, that listens for drags.
TWinControl* DropTargetAt(POINT screenPoint)
{
    for (HWND wnd = ::WindowFromPoint(screenPoint); wnd; wnd = ::GetParent(wnd)) {
        TWinControl* control = TWinControl::FromHandle(wnd);
        if (control && control->OnDragOver)
            return control;
        if (!(::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD))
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

// The picture that follows the pointer is drawn on the screen itself: it is
// taken away while the windows under it repaint, or they would paint over it
// and it would put back what it covered over their new pixels. It comes back
// when the returned guard leaves its scope, if the drag still has it.
auto HideImage()
{
    if (Drag.Image)
        ::ImageList_DragShowNolock(FALSE);
    return ScopeGuard([] {
        if (Drag.Image)
            ::ImageList_DragShowNolock(TRUE);
    });
}

void RepaintTarget(TWinControl* target)
{
    if (target && Drag.Image)
        ::UpdateWindow(target->Handle());
}

void DragTo(POINT screenPoint)
{
    TWinControl* target = DropTargetAt(screenPoint);
    bool accept = false;
    {
        const auto hidden = HideImage();
        TWinControl* left = Drag.Target;
        if (target != Drag.Target) {
            LeaveTarget(screenPoint);
            RepaintTarget(left);
        }
        if (target) {
            const TDragState state = target == Drag.Target ? TDragState::Move : TDragState::Enter;
            Drag.Target = target;
            const POINT p = ClientPoint(target, screenPoint);
            accept = true;
            target->OnDragOver(target, Drag.Source, p.x, p.y, state, accept);
            RepaintTarget(target);
        }
    }
    // The handler may have ended the drag.
    if (!Drag.Source)
        return;
    if (Drag.Image)
        ::ImageList_DragMove(screenPoint.x, screenPoint.y);
    Drag.Accepted = target && accept;
    ::SetCursor(CursorHandle(Drag.Accepted ? TCursor::Drag : TCursor::NoDrop, Drag.Source->Dpi()));
}

// An image list holding a copy of the picture: a bitmap selected into a
// canvas cannot be added to one.
UniqueImageList DragImage(const TBitmap& image)
{
    const int width = image.Width();
    const int height = image.Height();
    if (width <= 0 || height <= 0)
        return {};
    UniqueImageList list(::ImageList_Create(width, height, ILC_COLOR32, 1, 0));
    if (!list)
        return {};
    UniqueMemoryDc dc(::CreateCompatibleDC(image.Canvas().Handle()));
    UniqueBitmap copy(::CreateCompatibleBitmap(image.Canvas().Handle(), width, height));
    if (!dc || !copy)
        return {};
    {
        ObjectSelection selected(dc.Get(), copy.Get());
        ::BitBlt(dc.Get(), 0, 0, width, height, image.Canvas().Handle(), 0, 0, SRCCOPY);
    }
    if (::ImageList_Add(list.Get(), copy.Get(), nullptr) < 0)
        return {};
    return list;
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
    if (Drag.Image) {
        ::ImageList_DragLeave(nullptr);
        ::ImageList_EndDrag();
        Drag.Image.Reset();
    }
    LeaveTarget(screenPoint);
    TWinControl* source = Drag.Source;
    Drag.Source = nullptr;
    if (source && ::GetCapture() == source->Handle())
        ::ReleaseCapture();
    Drag.Ending = false;
}

} // namespace

void TDragTracker::Begin(TWinControl* source, const TBitmap* image, POINT hotSpot)
{
    if (Drag.Source)
        Cancel();
    Drag = DragState{};
    Drag.Source = source;
    if (::GetCapture() != source->Handle())
        ::SetCapture(source->Handle());
    const POINT at = CursorPoint();
    // Without its picture the drag goes on as a plain one.
    if (image) {
        Drag.Image = DragImage(*image);
        if (Drag.Image && !::ImageList_BeginDrag(Drag.Image.Get(), 0, hotSpot.x, hotSpot.y)) {
            Drag.Image.Reset();
        } else if (Drag.Image && !::ImageList_DragEnter(nullptr, at.x, at.y)) {
            ::ImageList_EndDrag();
            Drag.Image.Reset();
        }
    }
    DragTo(at);
}

bool TDragTracker::ShowsImage()
{
    return Drag.Source && Drag.Image;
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
