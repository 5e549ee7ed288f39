#pragma once

#include "gui/Object.h"

#include <windows.h>

#include <string>

// What the open and save dialogs share: set Filter and FileName, Execute, and
// read FileName back. Both go through the dialog service.
class TFileDialog : public TObject {
public:
    // "Description|patterns|Description|patterns", patterns joined by ';'.
    std::string Filter;
    // In: the initial name (a folder with a file name or pattern, or just one). Out: the chosen path.
    std::string FileName;

protected:
    TFileDialog() = default;
};

class TOpenDialog : public TFileDialog {
public:
    // True when the user chose an existing file; FileName is left as it was on cancel.
    bool Execute(HWND owner);
};

class TSaveDialog : public TFileDialog {
public:
    // True when the user chose a file name; asks nothing before an existing file is chosen.
    bool Execute(HWND owner);
};
