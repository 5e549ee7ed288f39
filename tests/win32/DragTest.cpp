// The image control and the drag tracking: a press, moves and a release over
// two image controls, as the pointer sends them.
#include "gui/DragTracker.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/GdiHandles.h"
#include "gui/StdCtrls.h"
#include "support/Input.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Holds the arguments of one handler call. Drops are recorded in the same shape although
// OnDragDrop is given no state, so their State is a filler and no test reads it.
struct DragOverCall {
    TObject* Sender;
    TObject* Source;
    int X;
    int Y;
    TDragState State;
};

// A form with two views side by side: the source (drags on a left press) and
// the target, which accepts drops left of x = 50 only.
class TwoViews : public testing::Test {
protected:
    // Builds the views anew for each test. Source covers x 10 to 110 of the form and Target x 200
    // to 300, both y 10 to 110, so there is a gap between them and free room below them where a
    // test can release over neither.
    void SetUp() override
    {
        Form.SetClientSize(400, 200);
        Form.Position = TPosition::ScreenCenter;
        Form.Show();
        Source = Form.Add<TImage>(10, 10, 100, 100);
        Target = Form.Add<TImage>(200, 10, 100, 100);
        Source->SetVisible(true);
        Target->SetVisible(true);
        Source->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            // Only a left press starts a drag, which the view must ask for itself by calling
            // BeginDrag from its press handler.
            if (button == TMouseButton::Left)
                Source->BeginDrag();
        };
        // The call is recorded before it is answered, so refused points and the final Leave are in
        // Calls too. The answer depends on x alone, in Target's own coordinates: 40 is accepted,
        // 70 is refused.
        Target->OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
            Calls.push_back({sender, source, x, y, state});
            accept = x < 50;
        };
        Target->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
            Drops.push_back({sender, source, x, y, TDragState::Move});
        };
    }

    // The point is in client coordinates of the given view and may lie outside it: (10, 150) on
    // Target is 50 pixels below its bottom edge. keys carries the MK_ flags as they stand after
    // the event, so a release of the only button passes 0.
    void Send(UINT message, TImage* over, int x, int y, WPARAM keys)
    {
        SendMouse(over->Handle(), message, x, y, keys);
    }

    TForm Form;
    // Both views belong to Form. After DestroyChild the pointer no longer leads to a view, so the
    // test that destroys them sets it to null.
    TImage* Source = nullptr;
    TImage* Target = nullptr;
    std::vector<DragOverCall> Calls;
    std::vector<DragOverCall> Drops;
};

} // namespace

TEST_F(TwoViews, ADragAsksTheTargetAndDropsWhereItAccepts)
{
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    ASSERT_TRUE(Source->Dragging());
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop, Source->Dpi())); // the source itself does not accept

    // Moving the system's pointer also makes a move of its own: each move may be asked about twice.
    Send(WM_MOUSEMOVE, Target, 70, 30, MK_LBUTTON);
    // Has to stop the test when it fails, as front() on an empty vector is undefined.
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.front().Sender, Target);
    EXPECT_EQ(Calls.front().Source, Source);
    // The first call is looked at, not the last: when the move is asked about twice, only the
    // first of the calls is sure to be the Enter.
    EXPECT_EQ(Calls.front().State, TDragState::Enter);
    for (const DragOverCall& call : Calls) {
        EXPECT_EQ(call.X, 70);
        EXPECT_EQ(call.Y, 30);
    }
    // x = 70 is not below 50, so Target has refused and the pointer keeps the shape it had over
    // the source.
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::NoDrop, Source->Dpi()));

    // The count is taken first so that the check below proves this move caused a call of its own;
    // back() could otherwise be left from the move before.
    const size_t before = Calls.size();
    Send(WM_MOUSEMOVE, Target, 40, 35, MK_LBUTTON);
    ASSERT_GT(Calls.size(), before);
    EXPECT_EQ(Calls.back().State, TDragState::Move);
    EXPECT_EQ(Calls.back().X, 40);
    EXPECT_EQ(Calls.back().Y, 35);
    // x = 40 is below 50: the same view now accepts, and the pointer shape follows the latest
    // answer.
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::Drag, Source->Dpi()));

    // Released one pixel off the last move, at (41, 36) after (40, 35), so that the drop is seen
    // to carry the point of the release and not the last point asked about.
    Send(WM_LBUTTONUP, Target, 41, 36, 0);
    ASSERT_EQ(Drops.size(), 1u);
    EXPECT_EQ(Drops[0].Sender, Target);
    EXPECT_EQ(Drops[0].Source, Source);
    EXPECT_EQ(Drops[0].X, 41);
    EXPECT_EQ(Drops[0].Y, 36);
    EXPECT_FALSE(Source->Dragging());
    // A capture left behind would keep sending the mouse to the source after the drag has ended.
    EXPECT_EQ(::GetCapture(), nullptr);
    // The target gets its Leave after a drop as well, so a handler that marks the view on Enter
    // can rely on Leave to clear the mark.
    EXPECT_EQ(Calls.back().State, TDragState::Leave);
}

TEST_F(TwoViews, ReleasingWhereNothingAcceptsDropsNothing)
{
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    // x = 80 is refused, so the release at the same point must end the drag without calling
    // OnDragDrop.
    Send(WM_MOUSEMOVE, Target, 80, 30, MK_LBUTTON);
    Send(WM_LBUTTONUP, Target, 80, 30, 0);
    EXPECT_TRUE(Drops.empty());
    EXPECT_FALSE(Source->Dragging());

    // Released outside both views, after passing over an accepting point.
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    // x = 10 is accepted here. The next move leaves the view, and the earlier acceptance must not
    // survive it: the release below would otherwise still count as a drop on Target.
    Send(WM_MOUSEMOVE, Target, 10, 30, MK_LBUTTON);
    Send(WM_MOUSEMOVE, Target, 10, 150, MK_LBUTTON);
    EXPECT_EQ(Calls.back().State, TDragState::Leave);
    Send(WM_LBUTTONUP, Target, 10, 150, 0);
    EXPECT_TRUE(Drops.empty());
}

TEST_F(TwoViews, EscapeCancelsADrag)
{
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    // The pointer rests on an accepting point, so only the cancelling keeps the later release from
    // being a drop.
    Send(WM_MOUSEMOVE, Target, 10, 30, MK_LBUTTON);
    ASSERT_TRUE(Source->Dragging());
    // The key goes to the source's window, the view that began the drag.
    PressKey(Source->Handle(), VK_ESCAPE);
    EXPECT_FALSE(Source->Dragging());
    // Cancelling tells the view under the pointer that the drag has left it, just as a drop does.
    EXPECT_EQ(Calls.back().State, TDragState::Leave);
    Send(WM_LBUTTONUP, Target, 10, 30, 0);
    EXPECT_TRUE(Drops.empty());
}

TEST_F(TwoViews, AViewGoingAwayEndsTheDragItTakesPartIn)
{
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    Send(WM_MOUSEMOVE, Target, 10, 30, MK_LBUTTON);
    // The target is destroyed while the drag is over it, after it has accepted. The drag goes on
    // without it, so nothing may call into the destroyed view from here on.
    Form.DestroyChild(Target);
    Target = nullptr;
    EXPECT_TRUE(Source->Dragging());
    Form.DestroyChild(Source);
    Source = nullptr;
    // With the source gone there is no view left to ask about Dragging; the released capture is
    // what shows that the drag ended.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TwoViews, MouseEventsCarryTheButtonTheShiftStateAndThePoint)
{
    // Used for presses and moves alike. A move has no button of its own, so the Left stored with
    // each move means nothing and is not checked.
    struct Press {
        TMouseButton Button;
        TShiftState Shift;
        int X;
        int Y;
    };
    std::vector<Press> presses;
    std::vector<Press> moves;
    Target->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        presses.push_back({button, shift, x, y});
    };
    Target->OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
        moves.push_back({TMouseButton::Left, shift, x, y});
    };
    Send(WM_RBUTTONDOWN, Target, 5, 6, MK_RBUTTON);
    Send(WM_RBUTTONUP, Target, 5, 6, 0);
    {
        // Ctrl is held down for this block only, in step with the MK_CONTROL of its messages. The
        // double click after it must therefore come without Ctrl.
        HeldKeys ctrl{VK_CONTROL};
        Send(WM_LBUTTONDOWN, Target, 7, 8, MK_LBUTTON | MK_CONTROL);
        Send(WM_MOUSEMOVE, Target, 130, -4, MK_LBUTTON | MK_CONTROL); // outside, the button held
        Send(WM_LBUTTONUP, Target, 130, -4, MK_CONTROL);
    }
    // A double click arrives as a press with Double added to its shift state. With the right, the
    // left and the middle press it makes the four expected; the releases add none.
    Send(WM_LBUTTONDBLCLK, Target, 9, 10, MK_LBUTTON);
    Send(WM_MBUTTONDOWN, Target, 1, 2, MK_MBUTTON);

    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0].Button, TMouseButton::Right);
    EXPECT_EQ(presses[0].Shift, TShiftState{TShiftMember::Right});
    EXPECT_EQ(presses[0].X, 5);
    EXPECT_EQ(presses[0].Y, 6);
    EXPECT_EQ(presses[1].Button, TMouseButton::Left);
    EXPECT_EQ(presses[1].Shift, (TShiftState{TShiftMember::Ctrl, TShiftMember::Left}));
    EXPECT_EQ(presses[2].Shift, (TShiftState{TShiftMember::Left, TShiftMember::Double}));
    EXPECT_EQ(presses[3].Button, TMouseButton::Middle);
    // Moving the system's pointer makes moves of its own; the one sent from outside the view is there.
    const auto outside = std::find_if(moves.begin(), moves.end(), [](const Press& m) { return m.X == 130; });
    // Guards the dereference below. The view is 100 wide, so x = 130 can only come from the move
    // sent outside it.
    ASSERT_NE(outside, moves.end());
    // The coordinate has to be read as a signed 16-bit value: taken as unsigned, -4 would arrive
    // as 65532.
    EXPECT_EQ(outside->Y, -4);
    EXPECT_EQ(outside->Shift, (TShiftState{TShiftMember::Ctrl, TShiftMember::Left}));
}

TEST_F(TwoViews, AViewShowsItsBitmapAndRepaintsWhatTheCanvasChanged)
{
    // The whole view is filled and painted first, which leaves nothing to repaint. What is pending
    // after the second fill is then due to that fill alone.
    Target->Canvas().FillRect(RECT{0, 0, 100, 100}, clBlue);
    ::UpdateWindow(Target->Handle());
    Target->Canvas().FillRect(RECT{10, 10, 20, 20}, clYellow);
    RECT pending{};
    // The update rectangle has to match the filled one exactly; repainting the whole view would
    // give 0, 0, 100, 100.
    ASSERT_TRUE(::GetUpdateRect(Target->Handle(), &pending, FALSE));
    EXPECT_EQ(pending.left, 10);
    EXPECT_EQ(pending.top, 10);
    EXPECT_EQ(pending.right, 20);
    EXPECT_EQ(pending.bottom, 20);
    ::UpdateWindow(Target->Handle());

    // What the window shows, read back through a print of it.
    TBitmap shown(100, 100);
    ::SendMessageA(Target->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.Canvas().Handle()),
                   PRF_CLIENT);
    // (15, 15) lies in the yellow square, which spans 10 to 19 both ways, and (50, 50) in the blue
    // around it, so the later fill has changed only its own part.
    EXPECT_EQ(shown.Pixel(15, 15), clYellow);
    EXPECT_EQ(shown.Pixel(50, 50), clBlue);
}

TEST_F(TwoViews, AViewTakesANewSizeAndItsPointerShape)
{
    Target->Canvas().FillRect(RECT{0, 0, 100, 100}, clRed);
    // The bounds are left, top, width and height: the picture goes from 100 x 100 to 60 x 140,
    // narrower and taller at once.
    Target->SetBounds(5, 20, 60, 140);
    EXPECT_EQ(Target->Picture().Width(), 60);
    EXPECT_EQ(Target->Picture().Height(), 140);
    EXPECT_EQ(Target->GetLeft(), 5);
    EXPECT_EQ(Target->GetTop(), 20);
    // Column 59 is the last of the new width. Row 99 is the last row the old picture had and keeps
    // its red; row 139 was added by the growth and is black.
    EXPECT_EQ(Target->Picture().Pixel(59, 99), clRed);
    EXPECT_EQ(Target->Picture().Pixel(59, 139), clBlack);

    Target->SetCursor(TCursor::HandPoint);
    // The pointer is put over the view and WM_SETCURSOR is then sent by hand, so that the shape is
    // chosen now and does not wait for a move of the mouse.
    POINT over{10, 10};
    ::ClientToScreen(Target->Handle(), &over);
    ::SetCursorPos(over.x, over.y);
    ::SendMessageA(Target->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Target->Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::HandPoint, Target->Dpi()));
    Target->SetCursor(TCursor::Default);
    ::SendMessageA(Target->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Target->Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::Default, Target->Dpi()));
}

TEST_F(TwoViews, APictureOfTheDragFollowsThePointerUntilTheDrop)
{
    TBitmap piece(30, 20);
    piece.Canvas().FillRect(RECT{0, 0, 30, 20}, clRed);
    // Replaces the handler from SetUp, so this drag carries a picture. The hot spot (15, 10) is
    // the middle of the 30 x 20 bitmap, which is captured by reference and lives to the end of the
    // test.
    Source->OnMouseDown = [this, &piece](TObject*, TMouseButton, TShiftState, int, int) {
        Source->BeginDrag(&piece, POINT{15, 10});
    };
    Send(WM_LBUTTONDOWN, Source, 20, 20, MK_LBUTTON);
    ASSERT_TRUE(Source->Dragging());
    EXPECT_TRUE(TDragTracker::ShowsImage());
    POINT dragged{};
    POINT hotSpot{};
    // Asks the common controls themselves which image is being dragged, so the checks below do not
    // rest on the tracker's own word.
    HIMAGELIST list = ::ImageList_GetDragImage(&dragged, &hotSpot);
    ASSERT_NE(list, nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(list, &width, &height));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(hotSpot.x, 15);
    EXPECT_EQ(hotSpot.y, 10);

    Send(WM_MOUSEMOVE, Target, 40, 35, MK_LBUTTON);
    // The drag position is compared in screen coordinates, so the point of the move is converted
    // from Target's client area first.
    POINT target{40, 35};
    ::ClientToScreen(Target->Handle(), &target);
    ::ImageList_GetDragImage(&dragged, nullptr);
    EXPECT_EQ(dragged.x, target.x);
    EXPECT_EQ(dragged.y, target.y);

    Send(WM_LBUTTONUP, Target, 40, 35, 0);
    EXPECT_EQ(Drops.size(), 1u);
    EXPECT_FALSE(TDragTracker::ShowsImage());
    // No image list is left in a drag once the drop is over.
    EXPECT_EQ(::ImageList_GetDragImage(nullptr, nullptr), nullptr);
}

TEST_F(TwoViews, AViewThatTakesTheKeyboardGetsTheArrowsEnterAndEscape)
{
    std::vector<WORD> keys;
    std::vector<std::string> focus;
    Target->SetTabStop(true);
    Target->OnKeyDown = [&keys](TObject*, WORD& key, TShiftState) {
        // The key is passed by reference and has to be recorded before it is set to 0, which hands
        // the change back to the caller.
        keys.push_back(key);
        key = 0;
    };
    Target->OnEnter = [&focus](TObject*) { focus.push_back("enter"); };
    Target->OnExit = [&focus](TObject*) { focus.push_back("exit"); };
    // Another control holds the focus first, so that the click on Target really moves it and the
    // later SetFocus has somewhere to take it.
    auto* button = Form.Add<TButton>(10, 150, 75, 25, "Other");
    button->SetFocus();
    ASSERT_TRUE(focus.empty());

    // A click gives it the keyboard.
    Send(WM_LBUTTONDOWN, Target, 5, 5, MK_LBUTTON);
    Send(WM_LBUTTONUP, Target, 5, 5, 0);
    EXPECT_EQ(::GetFocus(), Target->Handle());
    // These are the keys that dialog keyboard handling usually keeps for itself to move the focus
    // or press a button.
    for (int key : {VK_LEFT, VK_DOWN, VK_RETURN, VK_ESCAPE})
        PressKey(Target->Handle(), key);
    EXPECT_EQ(keys, (std::vector<WORD>{VK_LEFT, VK_DOWN, VK_RETURN, VK_ESCAPE}));
    button->SetFocus();
    // One entry by the click and one exit by the button; a focus change reported twice would show
    // as an extra entry.
    EXPECT_EQ(focus, (std::vector<std::string>{"enter", "exit"}));
    // And so does Tab, as any control on the form.
    PressKey(button->Handle(), VK_TAB);
    EXPECT_TRUE(::GetFocus() == Target->Handle() || ::GetFocus() == Source->Handle());
}

TEST_F(TwoViews, AnOverlayIsPaintedOverThePictureButNeverIntoIt)
{
    Target->Canvas().FillRect(RECT{0, 0, 100, 100}, clWhite);
    // The handler draws straight on the device context it is given and does not touch the view's
    // canvas.
    Target->OnPaint = [](HDC dc, const RECT&) {
        UniqueBrush blue(::CreateSolidBrush(RGB(0, 0, 255)));
        const RECT mark{10, 10, 20, 20};
        ::FillRect(dc, &mark, blue.Get());
    };
    ::UpdateWindow(Target->Handle());
    TBitmap shown(100, 100);
    ::SendMessageA(Target->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.Canvas().Handle()),
                   PRF_CLIENT);
    EXPECT_EQ(shown.Pixel(15, 15), RGB(0, 0, 255));
    EXPECT_EQ(shown.Pixel(50, 50), clWhite);
    // The same point is blue in the print and still white in the picture, so the overlay exists
    // only in what is painted.
    EXPECT_EQ(Target->Picture().Pixel(15, 15), clWhite);
}
