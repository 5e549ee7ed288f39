#pragma once

#include "gui/Handles.h"

#include <windows.h>

#include <string>

// Access to one key of the system registry at a time, under a root key.
// Paths are relative to the root key; a leading backslash is allowed.
class TRegistry {
public:
    // A predefined key (HKEY_LOCAL_MACHINE for machine-wide settings) or any key the caller keeps open.
    HKEY RootKey = HKEY_CURRENT_USER;

    // Closes the open key first. False when the key cannot be opened, or
    // created with canCreate, for example for lack of rights.
    bool OpenKey(const std::string& path, bool canCreate);
    void CloseKey();

    // A string value of the open key; throws std::runtime_error (a
    // std::system_error) naming the value when no key is open or the system refuses.
    void WriteString(const std::string& name, const std::string& value);

    // Deletes the key with all its values and sub-keys. False when it cannot,
    // a missing key included; an empty path (the root itself) is refused.
    bool DeleteKey(const std::string& path);

private:
    UniqueRegistryKey CurrentKey;
};
