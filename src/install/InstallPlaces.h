#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// For whom an installation is: the player alone (the program in the player's
// own programs folder, its shortcuts, file type and entry the player's; no
// rights asked for), or all users of the computer (Program Files, the
// shortcuts of all users and the machine's file type and entry, which need
// an administrator's rights).
enum class TInstallationKind { ForThePlayer, ForAllUsers };

// Where the installer finds itself and the folders it works in: the system's,
// or for a test folders of its own. Folders may have any name the file system
// holds.
struct TInstallPlaces {
    std::function<std::wstring()> ProgramFileName;
    std::function<std::string(int index)> ProgramParameter;
    // The programs folder of all users, and the player's own.
    std::function<std::wstring()> ProgramFilesPath;
    std::function<std::wstring()> UserProgramFilesPath;
    // The player's desktop and start menu, and those of all users.
    std::function<std::wstring()> DesktopPath;
    std::function<std::wstring()> ProgramsMenuPath;
    std::function<std::wstring()> CommonDesktopPath;
    std::function<std::wstring()> CommonProgramsMenuPath;
    // Whether this run has the rights an installation for all users needs
    // already. Without them that work is handed to a run of its own with
    // raised rights, and the game is started as the installer is; with them
    // the installer does the work itself and starts the game through the
    // desktop's shell, unraised.
    std::function<bool()> RunsRaised;

    static TInstallPlaces System();
};

// What an installation of a kind makes where.
struct TInstallationPlaces {
    std::wstring DesktopFolder;
    std::wstring ProgramsMenuFolder;
    // The root of the uninstall entry.
    HKEY EntryRoot;
    // The roots under whose classes the file type goes.
    std::vector<HKEY> FileTypeRoots;
};

TInstallationPlaces PlacesOf(TInstallationKind kind, const TInstallPlaces& places);
