#pragma once

#include "../gui/Form.h"

#include <string>

// The installer runs when the program is called "Install.exe" or is started
// with "/Uninstall" as its first parameter (both in any letter case).
bool IsInstallerMode();
bool IsInstallerModeFor(const std::string& programName, const std::string& firstParameter);
bool IsInstallName(const std::string& programName);
bool IsUninstallSwitch(const std::string& parameter);

// The installer window: installs the package folder it was started from, or
// uninstalls the program it belongs to.
class TInstallForm : public TForm {
public:
    TInstallForm();
    ~TInstallForm() override;

    // Takes the product name, shows the version and sets the texts of the mode.
    void Prepare(const std::string& name, const std::string& version, int helpContext, int licenceHelpContext);

    std::string ProductName;
    int HelpContext = 0;
    int LicenceHelpContext = 0;
};

extern TInstallForm* InstallForm;
