#pragma once

#include "install/InstallationWork.h"
#include "system/Error.h"

#include <windows.h>

#include <string>
#include <vector>

// What the installer's run with raised rights did, as it tells the installer
// window that started it: the failure that ended its work, the message boxes
// it would have shown meanwhile, and what an uninstall left.
struct TRaisedOutcome {
    // The player did not give the rights: nothing was done.
    bool Declined = false;
    bool Failed = false;
    TErr Failure;
    struct TBox {
        std::string Text;
        std::string Caption;
        UINT Flags = 0;
        bool operator==(const TBox&) const = default;
    };
    std::vector<TBox> Boxes;
    std::vector<TLeftBehind> Left;
};

// Writes the outcome into the file, which the installer window made for it:
// only into a file that is there and empty, so that no other file is ever
// written over. Throws std::runtime_error (a std::system_error for the
// system's reasons) when it cannot.
void WriteRaisedOutcome(const TRaisedOutcome& outcome, const std::wstring& file);

// The outcome the file holds; throws std::runtime_error when it holds none.
TRaisedOutcome ReadRaisedOutcome(const std::wstring& file);
