#include "Install.h"

#include "AsciiText.h"
#include "Program.h"

TInstallForm* InstallForm = nullptr;

bool IsInstallName(const std::string& programName)
{
    return SameTextIgnoringAsciiCase(programName, "Install.exe");
}

bool IsUninstallSwitch(const std::string& parameter)
{
    return SameTextIgnoringAsciiCase(parameter, "/Uninstall");
}

bool IsInstallerModeFor(const std::string& programName, const std::string& firstParameter)
{
    return IsInstallName(programName) || IsUninstallSwitch(firstParameter);
}

bool IsInstallerMode()
{
    return IsInstallName(GetProgramName()) || IsUninstallSwitch(GetProgramParameter(1));
}

TInstallForm::TInstallForm()
{
    InstallForm = this;
    SetBorderStyle(TFormBorderStyle::Single);
    SetClientSize(400, 450);
    Position = TPosition::ScreenCenter;
}

TInstallForm::~TInstallForm()
{
    if (InstallForm == this)
        InstallForm = nullptr;
}

void TInstallForm::Prepare(const std::string& name, const std::string& /*version*/, int helpContext,
                           int licenceHelpContext)
{
    ProductName = name;
    HelpContext = helpContext;
    LicenceHelpContext = licenceHelpContext;
    // Uninstall wins when both hold: its texts come last.
    if (IsInstallName(GetProgramName()))
        SetCaption("Install " + name);
    if (IsUninstallSwitch(GetProgramParameter(1)))
        SetCaption("Uninstall " + name);
}
