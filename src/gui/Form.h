#pragma once

#include "WinControl.h"

#include <functional>

enum class TFormBorderStyle {
    Single, // fixed frame, caption with system menu and minimise box
    Dialog, // fixed dialog frame, caption with system menu only
};

enum class TPosition {
    Designed,       // where the form was placed
    ScreenCenter,   // centred on the screen
    MainFormCenter, // centred over the main form
};

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window. It is created hidden; Show or the application's Run shows it.
class TForm : public TWinControl {
public:
    TForm();

    void SetBorderStyle(TFormBorderStyle style);

    int GetClientWidth() const;
    int GetClientHeight() const;
    void SetClientSize(int width, int height);

    TPosition Position = TPosition::Designed;

    void Show();
    // Asks OnCloseQuery; when the form may close it is hidden, and closing the
    // main form ends the application's message loop.
    void Close();

    TCloseQueryEvent OnCloseQuery;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyPosition();
};
