#include "install/UninstallRegistry.h"

#include "gui/Registry.h"
#include "system/CommandLine.h"
#include "system/Error.h"
#include "text/WideText.h"

#include <vector>

std::string UninstallRegistryKey(const std::string& keyName)
{
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + keyName;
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
    Err.Raised = false;
}

uint32_t DeleteUninstallerRegistry(HKEY root, const std::string& keyName)
{
    const LONG result = ::RegDeleteTreeW(root, WideFromUtf8(UninstallRegistryKey(keyName)).c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : static_cast<uint32_t>(result);
}

std::wstring GetUninstallProgram(HKEY root, const std::string& keyName)
{
    const std::wstring key = WideFromUtf8(UninstallRegistryKey(keyName));
    DWORD size = 0;
    if (::RegGetValueW(root, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    const std::vector<std::wstring> command = SplitCommandLine(std::wstring(value.data()));
    return command.empty() ? std::wstring() : command.front();
}
