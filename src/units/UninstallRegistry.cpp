#include "units/UninstallRegistry.h"

#include "gui/Registry.h"
#include "units/Error.h"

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
