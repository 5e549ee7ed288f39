#pragma once

#include <windows.h>

#include <string>

class TForm;

// Every modal interaction with the user goes through this one service, so a
// test can put a scripted one in its place and answer for the user.
class TDialogService {
public:
    virtual ~TDialogService() = default;

    // As ::MessageBoxW: flags are MB_* values, the result an ID* value (0 on failure).
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) = 0;

    // Shows the form modally and gives its modal result.
    virtual int ShowModal(TForm& form) = 0;

    // A system sound, as ::MessageBeep: 0 the default beep, MB_ICON* the others.
    virtual void Beep(UINT type) = 0;

    // The open and save dialogs. The filter is "Description|patterns|Description|patterns", patterns joined by
    // ';' (a malformed one throws std::invalid_argument). fileName comes in as the initial name: a folder with a
    // file name or a pattern ("C:\Games\*.tsg"), or just one of them; the dialog opens in that folder proposing
    // that name. It goes out as the chosen full path; a name typed without extension gets the one of the
    // filter's first pattern. False when the user cancels, fileName then unchanged. The save dialog asks
    // nothing before an existing file is chosen: the caller asks. A dialog that fails throws std::runtime_error.
    // These and the folder browser keep the program's other windows disabled while they are shown.
    virtual bool OpenFile(HWND owner, const std::string& filter, std::string& fileName) = 0;
    virtual bool SaveFile(HWND owner, const std::string& filter, std::string& fileName) = 0;

    // The shell's folder browser with the caption as its title text, rooted at the shell item named by root
    // (the whole shell namespace when empty), offering only file-system folders. folder is emptied first and
    // becomes the chosen path when the user confirms (true). A root that names nothing throws std::runtime_error.
    virtual bool BrowseForFolder(HWND owner, const std::string& caption, const std::string& root,
                                 std::string& folder) = 0;
};

TDialogService& DialogService();

// Null puts the system's own dialogs back.
void SetDialogService(TDialogService* service);
