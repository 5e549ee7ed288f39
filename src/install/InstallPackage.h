#pragma once

#include <windows.h>

#include <string>

// Installs the package folder into the program folder as one step, so that a
// failure at any point (a full disk, a file in use, no right to replace one)
// leaves an earlier installation working and whole:
// 1. The program folder is made when missing (with the package's attributes).
// 2. The package is copied aside, into a new folder of its own in the program
//    folder, every step checked (CopyDeleteDirectory: its failure box is owned
//    by owner), and the copied "Install.exe" takes the program's name.
// 3. Only then does each copied entry take the place of the installed entry of
//    the same name, which is moved aside until all have moved. Entries only the
//    program folder holds (the options, the saved games) stay where they are.
// 4. The entries moved aside go.
// On a failure in steps 2 and 3, what has moved goes back and the copy goes; a
// program folder made in step 1 goes too. The failure is raised, with the
// system's error code where the system gave one. An installed entry whose
// content lies elsewhere (a link) is never moved nor written through: it is a
// failure.
void InstallPackage(const std::wstring& package, const std::wstring& programFolder, const std::wstring& programName,
                    HWND owner);
