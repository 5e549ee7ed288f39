#pragma once

#include <windows.h>

class TBitmap;
class TWinControl;

// The drag of one control at a time, tracked with the mouse captured by the
// dragged control: every control under the pointer is asked through its
// drag-over event whether it accepts; the pointer shows the drag or no-drop
// shape accordingly; releasing over an accepting control drops there;
// releasing elsewhere, Escape or a lost capture ends the drag with no effect.
class TDragTracker {
public:
    // With an image, a picture of it follows the pointer, held at the hot spot.
    static void Begin(TWinControl* source, const TBitmap* image = nullptr, POINT hotSpot = {});
    // Whether a picture follows the pointer now.
    static bool ShowsImage();
    static void Cancel();
    static TWinControl* Source();

    // A control going away is dropped from a drag it takes part in.
    static void Forget(TWinControl* control);

    // Mouse and capture messages of the dragged control; true when the drag took them.
    static bool HandleMessage(TWinControl* control, UINT message, WPARAM wParam, LPARAM lParam);
    // Keys of the message loop while a drag runs; true when the drag took it.
    static bool HandleKey(const MSG& message);
};
