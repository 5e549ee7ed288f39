#include "install/UninstallRegistry.h"

#include "gui/Registry.h"
#include "text/WideText.h"
#include "system/CommandLine.h"
#include "system/Error.h"

#include <vector>

std::string UninstallRegistryKey(const std::string& keyName)
{
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + keyName;
}

void SetUninstallRegistry(const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallString)
{
    TrapErrors("SetUninstallRegistry", [&] {
        TRegistry registry;
        registry.RootKey = HKEY_LOCAL_MACHINE;
        if (registry.OpenKey(UninstallRegistryKey(keyName), true)) {
            registry.WriteString("DisplayName", displayName);
            registry.WriteString("UninstallString", uninstallString);
        }
    });
    Err.Raised = false;
}

void DeleteUninstallerRegistry(const std::string& keyName)
{
    TrapErrors("DeleteUninstallerRegistry", [&] {
        TRegistry registry;
        registry.RootKey = HKEY_LOCAL_MACHINE;
        registry.DeleteKey(UninstallRegistryKey(keyName));
    });
    Err.Raised = false;
}

std::wstring GetUninstallProgram(const std::string& keyName)
{
    const std::wstring key = WideFromUtf8(UninstallRegistryKey(keyName));
    DWORD size = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, nullptr,
                       &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, value.data(),
                       &size) != ERROR_SUCCESS)
        return {};
    const std::vector<std::wstring> command = SplitCommandLine(std::wstring(value.data()));
    return command.empty() ? std::wstring() : command.front();
}
