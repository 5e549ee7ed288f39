#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The system's own open and save dialogs and the shell's folder browser, as
// the dialog service shows them; see TDialogService for what they take.
// Each disables the program's other windows while it is shown.
//
// A name longer than the dialogs take (LongestDialogPath) is refused with a
// message on every system; where it is refused depends on the system. Wine's
// dialog has a fault of its own with long typed names, which a hook procedure
// in the dialog mends. On Windows a hook makes the system show its legacy
// dialog instead of its current one, so there the name is checked once the
// dialog has given it, and the dialog is shown again.
enum class TLongNameCheck { InTheDialog, AfterTheDialog };
TLongNameCheck LongNameCheckOfThisSystem();

// The check after the dialog: runs it (true when the user chose a name,
// given in chosen) until the user cancels or chooses a name the dialogs
// take, which goes to fileName; each longer one is refused with the message
// over the owner, and the dialog is run again.
bool ChooseNameTheDialogsTake(HWND owner, std::string& fileName,
                              const std::function<bool(std::string& chosen)>& runDialog);

bool ShowSystemOpenDialog(HWND owner, const std::string& filter, std::string& fileName,
                          TLongNameCheck check = LongNameCheckOfThisSystem());
bool ShowSystemSaveDialog(HWND owner, const std::string& filter, std::string& fileName,
                          TLongNameCheck check = LongNameCheckOfThisSystem());
bool ShowSystemFolderBrowser(HWND owner, const std::string& caption, const std::string& root, std::string& folder);
