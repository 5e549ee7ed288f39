/*
 * Keeps a program's entry in the system's list of installed programs: writes it, deletes it and
 * reads back the program that uninstalls it. The three operations build their path through
 * UninstallRegistryKey, so they meet at the same key as long as the caller passes the same root
 * and key name. None of them hands a failure on as an exception of its own making: writing hides
 * it, deleting returns a code and reading returns an empty string.
 */
#include "install/UninstallRegistry.h"

#include "gui/Registry.h"
#include "install/RegistryKeys.h"
#include "system/CommandLine.h"
#include "system/Error.h"
#include "text/WideText.h"

#include <vector>

namespace {

// The system's list of installed programs, under either root.
const char ListKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

} // namespace

std::string UninstallRegistryKey(const std::string& keyName)
{
    return std::string(ListKey) + "\\" + keyName;
}

void SetUninstallRegistry(HKEY root, const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallString)
{
    TrapErrors("SetUninstallRegistry", [&] {
        TRegistry registry;
        registry.RootKey = root;
        if (registry.OpenKey(UninstallRegistryKey(keyName), true)) {
            registry.WriteString("DisplayName", displayName);
            registry.WriteString("UninstallString", uninstallString);
        }
    });
    // The flag is cleared whatever happened above, so code that looks at it later does not take a
    // failed entry for its own error.
    Err.Raised = false;
}

uint32_t DeleteUninstallerRegistry(HKEY root, const std::string& keyName)
{
    const uint32_t failure =
        DeletionOutcome(::RegDeleteTreeW(root, WideFromUtf8(UninstallRegistryKey(keyName)).c_str()));
    // A player's hive may have had no list of its own before the install; the machine's is the system's.
    if (failure == 0 && root == HKEY_CURRENT_USER)
        DeleteKeyIfEmpty(root, WideFromUtf8(ListKey).c_str());
    return failure;
}

std::wstring GetUninstallProgram(HKEY root, const std::string& keyName)
{
    const std::wstring key = WideFromUtf8(UninstallRegistryKey(keyName));
    DWORD size = 0;
    // Without a buffer the call only reports the size needed, in bytes.
    if (::RegGetValueW(root, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    // A value that has grown since the first call no longer fits, and counts as no value. On
    // success the text ends in a null, so building a string from the pointer drops the spare
    // elements.
    if (::RegGetValueW(root, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    const std::vector<std::wstring> command = SplitCommandLine(std::wstring(value.data()));
    return command.empty() ? std::wstring() : command.front();
}
