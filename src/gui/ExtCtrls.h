#pragma once

#include "gui/Graphics.h"
#include "gui/WinControl.h"

#include <functional>
#include <memory>
#include <span>

enum class TBevel { None, Lowered };

// A plain area that holds other controls, with an optional lowered inner bevel
// and a caption centred on it.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, int left, int top, int width, int height);

    void SetCaption(const std::string& caption) override;
    void SetBevel(TBevel bevel);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    TBevel Bevel = TBevel::Lowered;
};

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// Notches of the wheel turned towards the player (negative: away), at a point of the view.
using TMouseWheelEvent = std::function<void(TObject* Sender, int Notches, int X, int Y)>;
// Paints a rectangle of a view, in the view's client coordinates; what lies
// outside the part to paint may be left out (RectVisible says).
using TPaintEvent = std::function<void(HDC dc, const RECT& area)>;

// A view that keeps no pixels: whenever the system asks, it paints the part
// asked for through OnPaint. It is created
// hidden. While a button is held over it, it keeps the mouse, so moves
// outside it are reported too (with points outside the view).
class TPaintBox : public TWinControl {
public:
    TPaintBox(TWinControl* parent, int left, int top, int width, int height);

    // The part to paint again at the next paint.
    void Invalidate();
    void Invalidate(const RECT& area);
    void Invalidate(std::span<const RECT> areas);

    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // Whole notches only: a fine wheel's parts are gathered until they make one.
    TMouseWheelEvent OnMouseWheel;

    // A view that takes the keyboard (by Tab or a click) gets the arrows,
    // Enter and Escape as key presses of its own.
    void SetTabStop(bool tabStop);
    TKeyEvent OnKeyDown;
    // The keyboard focus came or went.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    TPaintEvent OnPaint;

protected:
    // For views of a class of their own.
    TPaintBox(TWinControl* parent, const wchar_t* className, int left, int top, int width, int height);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void Paint(HDC dc, const RECT& area);

private:
    void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick);
    void MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam);
    bool MouseWheel(WPARAM wParam, LPARAM lParam);

    int WheelRest = 0;
};

// A view of a bitmap that is as large as the view. Drawing goes into the
// bitmap; the view repaints the part a canvas call changed, and OnPaint
// draws over the picture whenever the view is painted, never into it: for
// marks that come and go while the picture stays (a cursor, a frame).
class TImage : public TPaintBox {
public:
    TImage(TWinControl* parent, int left, int top, int width, int height);

    TBitmap& Picture() { return *Bitmap; }
    TCanvas& Canvas() { return Bitmap->Canvas(); }

    // The bitmap takes the new size, keeping the pixels both sizes share.
    void SetBounds(int left, int top, int width, int height) override;
    // Shows another picture, made aside, at its size; the view keeps its place.
    void TakePicture(std::unique_ptr<TBitmap> picture);

protected:
    void Paint(HDC dc, const RECT& area) override;

private:
    void Watch();

    std::unique_ptr<TBitmap> Bitmap;
};
