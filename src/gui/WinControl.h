#pragma once

#include "gui/Cursors.h"
#include "gui/Font.h"
#include "gui/GdiHandles.h"
#include "gui/Object.h"
#include "gui/ShiftState.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBitmap;
class TWinControl;

enum class TDragState { Enter, Leave, Move };

using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// A key pressed; a handler that sets Key to 0 has taken it.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

// A thin owner of one window: a form, a control of a standard Win32 class, or
// a window of a class of our own. Children are owned by their parent.
//
// The object is found from its window without any global map, in the window's
// user data: windows of our own classes store it from the create parameters at
// WM_NCCREATE; controls of the system's classes get it right after they are
// made, marked by a window property, with our procedure put in front of the
// class's, which ours hands on to. Both drop it at WM_NCDESTROY.
class TWinControl : public TObject {
public:
    ~TWinControl() override;

    HWND Handle() const { return Wnd; }
    TWinControl* GetParent() const { return Parent; }

    // The object of a window made by this library; null for any other window.
    static TWinControl* FromHandle(HWND wnd);

    // Creates a child control, owned by this one. Its constructor takes the parent first.
    template <typename Control, typename... Args>
    Control* Add(Args&&... args)
    {
        auto child = std::make_unique<Control>(this, std::forward<Args>(args)...);
        Control* created = child.get();
        Children.push_back(std::move(child));
        return created;
    }
    // Destroys a child made by Add, with its window.
    void DestroyChild(TWinControl* child);

    std::string GetCaption() const;
    virtual void SetCaption(const std::string& caption);

    bool GetVisible() const;
    void SetVisible(bool visible);
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    void SetFocus();
    bool Focused() const;

    // The dots per inch the control is shown at: its window's screen's. A
    // top-level control whose window is not made yet has none: std::logic_error.
    int Dpi() const;
    // A length of the design, at 96 dots per inch, in the control's pixels.
    int Scaled(int designValue) const;

    // Position and size in pixels, relative to the parent's client area. The
    // places and sizes a control is made with are the design's, at 96 dots
    // per inch, and shown scaled to its screen; SetBounds takes pixels.
    int GetLeft() const;
    int GetTop() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetClientWidth() const;
    int GetClientHeight() const;
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, GetTop(), GetWidth(), GetHeight()); }
    void SetTop(int top) { SetBounds(GetLeft(), top, GetWidth(), GetHeight()); }
    void SetWidth(int width) { SetBounds(GetLeft(), GetTop(), width, GetHeight()); }
    void SetHeight(int height) { SetBounds(GetLeft(), GetTop(), GetWidth(), height); }

    // New children take this font too.
    const TFontRef& GetFont() const { return Font; }
    void SetFont(const TFontStyle& style);
    // The same font at another point size.
    void SetFontSize(int points);

    // Background colour of controls that have one (panels, memos, edits).
    void SetColor(COLORREF color);

    TCursor GetCursor() const { return Cursor; }
    void SetCursor(TCursor cursor);

    const std::string& GetHint() const { return HintText; }
    void SetHint(const std::string& hint);
    bool GetShowHint() const { return ShowHintFlag; }
    void SetShowHint(bool show);

    int HelpContext = 0;

    // The place among its siblings for the Tab key: 0 comes first.
    void SetTabOrder(int position);

    // Starts dragging this control at once; the library then asks the
    // controls under the pointer whether they accept it. With an image, a
    // picture of it follows the pointer, held at the hot spot.
    void BeginDrag(const TBitmap* image = nullptr, POINT hotSpot = {});
    bool Dragging() const;

    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

protected:
    explicit TWinControl(TWinControl* parent);

    // Creates the window of a class this library registers for its own windows:
    // a child of the parent control, or a top-level window owned by the given
    // one, with its caption and menu bar.
    void CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle, int left, int top, int width,
                         int height, HWND owner = nullptr, const wchar_t* caption = L"", HMENU menu = nullptr);
    // Creates a child window of a standard Win32 class and takes over its messages.
    void CreateStandardWindow(const wchar_t* className, DWORD style, DWORD exStyle, int left, int top, int width,
                              int height);

    // Every message of the window comes here; the default lets the window class handle it.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Notifications a child sends its parent, handed back to the child itself.
    virtual void CommandNotify(WORD /*code*/) {}
    // The brush for the WM_CTLCOLOR* messages; null for the system's.
    virtual HBRUSH ControlColor(HDC dc);

    // Registers a class whose window procedure dispatches to WndProc.
    static void RegisterOwnClass(const wchar_t* className, UINT classStyle, HBRUSH background);
    // The program may give a window of its own any size: the system's limit
    // of about the screen's size, in WM_GETMINMAXINFO, does not apply.
    static void AllowAnySize(MINMAXINFO& limits);

    // The window moved to a screen of other dots per inch: the control and its
    // children take their design's places, sizes and fonts at the new one.
    void ChangeDpi(int dpi);
    // After ChangeDpi, for controls that size themselves to their contents.
    virtual void DpiChanged() {}

    std::vector<std::unique_ptr<TWinControl>>& GetChildren() { return Children; }

    // Whether the control's window was made; it stays so after the window is gone.
    bool WindowCreated() const { return Created; }

private:
    friend class TDragTracker;

    static LRESULT CALLBACK OwnClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK StandardClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT GuardedWndProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Wnd = nullptr;
    bool Created = false;
    TWinControl* Parent = nullptr;
    bool StandardClass = false;
    // A window of a system class: the procedure of its class, which ours hands on to.
    WNDPROC StandardProc = nullptr;
    std::vector<std::unique_ptr<TWinControl>> Children;
    TFontRef Font;
    UniqueBrush Background;
    COLORREF BackgroundColor = 0;
    TCursor Cursor = TCursor::Default;
    std::string HintText;
    bool ShowHintFlag = false;
    int CurrentDpi = 96;
    // Where a child lies in the design's units (left, top, width, height), kept
    // for a change of dots per inch; and the same in pixels at a scale.
    RECT DesignBounds{};
    static RECT ScaledBounds(const RECT& design, int dpi);
};

// The state of the modifier keys now (Shift, Alt, Ctrl) as the thread sees it.
TShiftState KeyboardShiftState();

// The shift state that goes with a mouse message: the MK_* flags, Alt from
// the keyboard, and Double for the second press of a double click.
TShiftState MouseShiftState(WPARAM wParam, bool doubleClick);
