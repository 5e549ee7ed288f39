#pragma once

#include "install/InstallPlaces.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The work of an install and an uninstall once the player has confirmed it:
// everything that changes the computer, and nothing that asks or tells the
// player. For all users it needs raised rights; the installer window runs it
// itself, or hands it to a run with raised rights that runs it (RaisedWork.h).

// The last component of a folder path that ends with a backslash; a drive
// ("D:\") gives the drive name.
std::wstring LastComponent(const std::wstring& folder);

// Installs the package folder into the program folder as one step
// (InstallPackage), the running installer becoming the program named after
// the product; then the shortcuts on the desktop and in a start menu folder
// named after the package, the file type and the uninstall entry, in the
// places of the kind. An installation for all users is marked so (its
// players' files then lie in their own folders, DataFolder.h); one for the
// player loses a mark an earlier one left. Raises what ends the install;
// shortcuts, the file type and the entry that cannot be made are left out
// without a word.
void InstallWork(TInstallationKind kind, const std::wstring& package, const std::wstring& programFolder,
                 const std::string& productName, const TInstallPlaces& places, HWND owner);

// Something an uninstall meant to remove and could not.
struct TLeftBehind {
    enum class TKind { File, Folder, RegistryKey };
    TKind Kind = TKind::File;
    // The path, or the key's full name ("HKEY_CURRENT_USER\Software\...").
    std::wstring Name;
    // The system's reason.
    uint32_t Error = 0;
    bool operator==(const TLeftBehind&) const = default;
};

// Deletes the program folder of the running program file with everything in
// it, then the shortcuts, the file type and the entry of the kind that lead
// into it (another installation's stay), and tells what stayed. Raises only
// where a folder to delete cannot be listed; what the steps after it would
// have removed then stays.
std::vector<TLeftBehind> UninstallWork(TInstallationKind kind, const std::wstring& programFile,
                                       const std::wstring& programFolder, const std::string& productName,
                                       const TInstallPlaces& places);
