#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The entry of the system's list of installed programs (the Utilities unit's
// uninstall routines), under the root of the installation: the current
// user's hive for an installation for the player alone, the machine's
// (HKEY_LOCAL_MACHINE) for one for all users. Without the right to change the
// root nothing is written or deleted.

// Writes the key "Software\Microsoft\Windows\CurrentVersion\Uninstall\" +
// key name with the values "DisplayName" and "UninstallString". A failure is
// not reported.
void SetUninstallRegistry(HKEY root, const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallString);

// Deletes that key with everything in it: 0 when it is gone or was never
// there, otherwise the system's error code. Nothing is thrown.
uint32_t DeleteUninstallerRegistry(HKEY root, const std::string& keyName);

// The key's path under its root.
std::string UninstallRegistryKey(const std::string& keyName);

// The program that the entry's "UninstallString" starts (its first word, or
// the part in double quotes); empty when there is no entry or no value.
std::wstring GetUninstallProgram(HKEY root, const std::string& keyName);
