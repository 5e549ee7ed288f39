#pragma once

#include "gui/Menus.h"

#include <windows.h>

#include <memory>
#include <string>

enum class TFormBorderStyle {
    Single,   // fixed frame; caption with the system menu and the minimise box
    Dialog,   // fixed dialog frame; caption with the system menu (close box) only
    Sizeable, // a frame the user sizes; caption with the minimise and maximise boxes
};

// Given to TForm's constructor by a form that makes its window later, once
// it knows the window's final shape (TForm::CreateFormWindow).
struct TLaterWindow {
    explicit constexpr TLaterWindow() = default;
};
inline constexpr TLaterWindow LaterWindow{};

// All a form's window is made with, so that nothing changes it before it is
// first shown. Places and sizes are pixels of the screen, at the scale the
// window will have where it is made: DpiOfPlace(Bounds).
struct TFormShape {
    std::string Caption;
    TFormBorderStyle BorderStyle = TFormBorderStyle::Single;
    // Extended styles beside the border style's own (WS_EX_ACCEPTFILES, WS_EX_LAYOUTRTL).
    DWORD ExStyle = 0;
    // The menu bar, built and attached as the window is made; the form owns it then.
    std::unique_ptr<TMainMenu> Menu;
    // The outer bounds on the screen; of a maximised window, those it is restored to.
    RECT Bounds{};
    // The smallest window the user can size it to, frame included; the
    // bounds are never smaller.
    SIZE MinimumSize{0, 0};
    // Made maximised on the monitor nearest the bounds, so that its client
    // area is final before its controls are made; the first Show keeps it so.
    bool Maximized = false;
    // The scale the controls are made at: 0 for the window's own, lower where
    // the design would not fit the screen at that (TForm::FittingDpi).
    int ControlsDpi = 0;
};
