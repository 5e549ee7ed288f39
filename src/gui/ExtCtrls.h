#pragma once

#include "gui/Graphics.h"
#include "gui/WinControl.h"

#include <functional>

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

// A view of a bitmap that is as large as the view. Drawing goes into the
// bitmap; the view repaints the part a canvas call changed. It is created
// hidden. While a button is held over it, it keeps the mouse, so moves
// outside it are reported too (with points outside the view).
class TImage : public TWinControl {
public:
    TImage(TWinControl* parent, int left, int top, int width, int height);

    TBitmap& Picture() { return Bitmap; }
    TCanvas& Canvas() { return Bitmap.Canvas(); }

    // The bitmap takes the new size, keeping the pixels both sizes share.
    void SetBounds(int left, int top, int width, int height) override;

    // Repaints after drawing done through the canvas's device context.
    void Invalidate();
    void Invalidate(const RECT& area);

    // Between these, the areas the canvas changes are gathered and the view is
    // told once at the end: telling the system is what costs, not drawing.
    void BeginUpdate();
    void EndUpdate();

    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // A view that takes the keyboard (by Tab or a click) gets the arrows,
    // Enter and Escape as key presses of its own.
    void SetTabStop(bool tabStop);
    TKeyEvent OnKeyDown;
    // The keyboard focus came or went.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Draws over the picture whenever the view is painted, never into it: for
    // marks that come and go while the picture stays (a cursor, a target).
    std::function<void(HDC dc)> OnPaintOverlay;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc, const RECT& area);
    void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick);
    void MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam);

    TBitmap Bitmap;
    int UpdateDepth = 0;
    UniqueRegion Pending;
};

// Gathers the repaints of a view for the time it lives.
class TImageUpdate {
public:
    explicit TImageUpdate(TImage* image) : Image(image)
    {
        if (Image)
            Image->BeginUpdate();
    }
    ~TImageUpdate()
    {
        if (Image)
            Image->EndUpdate();
    }
    TImageUpdate(const TImageUpdate&) = delete;
    TImageUpdate& operator=(const TImageUpdate&) = delete;

private:
    TImage* Image;
};
