#pragma once

#include "install/InstallPlaces.h"
#include "install/RaisedOutcome.h"

#include <windows.h>

#include <string>

// The installer's work for all users, handed by an installer window without
// raised rights to a run of the same program with them: the window starts the
// program again through the shell's "runas" (the system asks for an
// administrator's consent), waits for it and shows what it did. The run with
// raised rights is named by a switch of its work, after which come the
// program folder to install into (none for an uninstall: that is the
// program's own) and the file for its outcome:
//   Install.exe /InstallForAllUsers "<program folder>" "<outcome file>"
//   Tessarine.exe /Uninstall /UninstallForAllUsers "<outcome file>"
// It shows no window and asks nothing: the player answered in the window.

// Whether the run's parameters name the raised work.
bool IsRaisedWorkRun(const TInstallPlaces& places);

// Runs the work the parameters name, with the product's name, and writes its
// outcome: a failure that ends the work goes into the outcome, as do the
// boxes it would have shown. 0 when the outcome was written, 1 otherwise
// (its file was not there, not empty, or could not be written).
int RunRaisedWork(const TInstallPlaces& places, const std::string& productName);

// The window's side: starts the run with raised rights, the window owning the
// system's question, waits for it, the program's windows disabled meanwhile,
// and gives its outcome; Declined when the player refused the rights. Raises
// when the run cannot be started or leaves no outcome.
TRaisedOutcome HandOverInstall(const TInstallPlaces& places, const std::wstring& programFolder, HWND owner);
TRaisedOutcome HandOverUninstall(const TInstallPlaces& places, HWND owner);
