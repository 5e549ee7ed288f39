/*
 * Counts a key that is already gone as deleted, and deletes a key only after a query shows that it
 * holds no subkeys and no values.
 */
#include "install/RegistryKeys.h"

#include "gui/Handles.h"

uint32_t DeletionOutcome(LONG result)
{
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : static_cast<uint32_t>(result);
}

uint32_t DeleteKeyIfEmpty(HKEY root, const wchar_t* path)
{
    UniqueRegistryKey key;
    if (::RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, key.Put()) != ERROR_SUCCESS)
        return 0;
    DWORD subKeys = 1;
    DWORD values = 1;
    const LONG queried = ::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr);
    // Closed first, since Windows removes a deleted key once its last handle is closed.
    key.Reset();
    if (queried != ERROR_SUCCESS || subKeys != 0 || values != 0)
        return 0;
    return DeletionOutcome(::RegDeleteKeyW(root, path));
}
