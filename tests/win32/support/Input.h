#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

// Holds the given keys down in this thread's keyboard state while it lives,
// as the system would while the user holds them.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<int> keys) : HeldKeys(std::vector<int>(keys)) {}
    explicit HeldKeys(const std::vector<int>& keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE Saved[256];
};

// Posts a key press (down and up) to the window and handles the messages, as
// the message loop would: key preview, shortcuts and dialog keys included.
void PressKey(HWND target, int key, bool withAlt = false);

// Presses keys on the keyboard (the system's input, as the user's hand makes
// it, with every message the system makes of it) and handles what they
// bring: down in their order, then up in the other, or in the order given
// (a hand lets Alt go first as often as not). The thread's window with the
// focus gets them.
void PressKeyOnKeyboard(int key);
void PressKeysOnKeyboard(std::initializer_list<int> keys);
void PressKeysOnKeyboard(std::initializer_list<int> down, std::initializer_list<int> up);

// Posts the character message of an Alt+letter (a menu or control access key) and handles it.
void PressAltLetter(HWND target, char letter);

// The pointer at a point of a window, as the user moves it there: the
// system's cursor goes there and the window that has the mouse (the one that
// captured it, or the one under it) gets the message. Handled at once.
void SendMouse(HWND over, UINT message, int x, int y, WPARAM keys);

// Handles every message waiting now.
void PumpMessages();
