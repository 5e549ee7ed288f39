#pragma once

#include <string>

// The entry of the system's list of installed programs (the Utilities unit's
// uninstall routines). Machine-wide: without the right to change machine-wide
// settings nothing is written or deleted, and nothing is reported; neither
// routine lets a failure reach its caller.

// Writes the key "Software\Microsoft\Windows\CurrentVersion\Uninstall\" +
// key name with the values "DisplayName" and "UninstallString".
void SetUninstallRegistry(const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallString);

// Deletes that key with everything in it; a missing key is no failure.
void DeleteUninstallerRegistry(const std::string& keyName);

// The key's path under HKEY_LOCAL_MACHINE.
std::string UninstallRegistryKey(const std::string& keyName);

// The program that the entry's "UninstallString" starts (its first word, or
// the part in double quotes); empty when there is no entry or no value.
std::wstring GetUninstallProgram(const std::string& keyName);
