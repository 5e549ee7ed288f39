#pragma once

#include <windows.h>

#include <string>

class TForm;

// Every modal interaction with the user goes through this one service, so a
// test can put a scripted one in its place and answer for the user.
class TDialogService {
public:
    virtual ~TDialogService() = default;

    // As ::MessageBoxA: flags are MB_* values, the result an ID* value (0 on failure).
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) = 0;

    // Shows the form modally and gives its modal result.
    virtual int ShowModal(TForm& form) = 0;
};

TDialogService& DialogService();

// Null puts the system's own dialogs back.
void SetDialogService(TDialogService* service);
