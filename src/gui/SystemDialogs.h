#pragma once

#include <windows.h>

#include <string>

// The system's own open and save dialogs and the shell's folder browser, as
// the dialog service shows them; see TDialogService for what they take.
// Each disables the program's other windows while it is shown.
bool ShowSystemOpenDialog(HWND owner, const std::string& filter, std::string& fileName);
bool ShowSystemSaveDialog(HWND owner, const std::string& filter, std::string& fileName);
bool ShowSystemFolderBrowser(HWND owner, const std::string& caption, const std::string& root, std::string& folder);
