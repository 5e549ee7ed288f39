#pragma once

#include "install/InstallationWork.h"

#include <string>
#include <vector>

// What the uninstaller tells the player: before, what goes with the program
// folder; after, what stayed.

// The question before an uninstall: whether to delete the program folder,
// and what of the player's goes with it (an installation for the player alone
// holds the player's options and saved games) or stays (one for all users
// keeps them in each player's own folder, which is named).
std::string UninstallQuestion(TInstallationKind kind, const std::wstring& programFolder,
                              const std::wstring& playersFolder);

// How many saved games (".tsg" files) the folder and its folders hold.
int CountSavedGames(const std::wstring& folder);

// What stayed, told apart: the running program file, which always stays, is
// not told; files and folders in use (another program holds them) stay for
// the player to delete later, in the order of their names; anything else is
// a failure.
struct TWhatStayed {
    std::vector<std::wstring> InUse;
    std::vector<TLeftBehind> Failures;
};
TWhatStayed SortWhatStayed(const std::vector<TLeftBehind>& left, const std::wstring& programFile);

// The message of an uninstall that left nothing but files in use.
std::string UninstallDoneMessage(const std::vector<std::wstring>& inUse);

// Raises the failure of an uninstall that left the entries: the first is
// named with the system's reason, the others counted.
[[noreturn]] void RaiseLeftBehind(const std::vector<TLeftBehind>& failures);
