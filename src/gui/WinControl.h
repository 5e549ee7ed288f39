#pragma once

#include "Object.h"

#include <windows.h>

#include <string>

// A thin owner of one window. The window procedure finds its object through
// the create parameters (stored at WM_NCCREATE, dropped at WM_NCDESTROY);
// there is no global map of windows.
class TWinControl : public TObject {
public:
    ~TWinControl() override;

    HWND Handle() const { return Wnd; }

    std::string GetCaption() const;
    void SetCaption(const std::string& caption);

    bool GetVisible() const;
    void SetVisible(bool visible);

protected:
    TWinControl() = default;

    // Creates a window of a class this library registers for its own windows.
    void CreateOwnWindow(const char* className, DWORD style, DWORD exStyle, HWND parent, int left, int top,
                         int width, int height);

    // Every message of the window comes here; the default lets the system handle it.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Registers a class whose window procedure dispatches to WndProc above.
    static void RegisterOwnClass(const char* className, UINT classStyle, HBRUSH background);

private:
    static LRESULT CALLBACK OwnClassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Wnd = nullptr;
};
