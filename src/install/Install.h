#pragma once

#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/StdCtrls.h"
#include "install/InstallPlaces.h"

#include <functional>
#include <string>

// The installer runs when the program is called "Install.exe" or is started
// with "/Uninstall" as its first parameter (both in any letter case).
bool IsInstallerMode();
bool IsInstallerModeFor(const std::string& programName, const std::string& firstParameter);
bool IsInstallName(const std::string& programName);
bool IsUninstallSwitch(const std::string& parameter);

// The installer window: installs the package folder it was started from, or
// uninstalls the program it belongs to. One attempt, then it closes.
class TInstallForm : public TForm {
public:
    explicit TInstallForm(TInstallPlaces places = TInstallPlaces::System());
    ~TInstallForm() override;

    // Takes the product name and the help contexts (the window's and the
    // licence terms'), shows the version and sets the texts of the mode.
    void Prepare(const std::string& name, const std::string& version, int helpContext, int licenceHelpContext);
    // Checks the folder, then installs or uninstalls.
    void Proceed();
    void Install();
    void Uninstall();

    // The folder to install into or to delete, which InstallToEdit shows.
    const std::wstring& GetInstallFolder() const { return InstallFolder; }
    void SetInstallFolder(const std::wstring& folder);

    // For whom it installs, or for whom the installation it removes was made;
    // ForAllUsersCheckBox shows it.
    TInstallationKind GetKind() const { return Kind; }
    // Proposes the programs folder of the kind, unless the player chose another folder.
    void SetKind(TInstallationKind kind);

    std::string ProductName;

    TPanel* MainPanel;
    TLabel* VersionLabel;
    TLabel* InstructionsLabel;
    TMemo* ReadmeMemo;
    TButton* SendEmailButton;
    TButton* SendEmail2Button;
    TButton* VisitMySiteButton;
    TButton* VisitMySite2Button;
    TCheckBox* ForAllUsersCheckBox;
    TLabel* InstallToLabel;
    TEdit* InstallToEdit;
    TBitBtn* BrowseButton;
    TBitBtn* InstallButton;
    TBitBtn* CancelButton;
    TBitBtn* HelpButton;
    TBitBtn* LicenseTermsButton;

    void ForAllUsersCheckBoxClick(TObject* sender);
    void BrowseButtonClick(TObject* sender);
    void InstallButtonClick(TObject* sender);
    void CancelButtonClick(TObject* sender);
    void HelpButtonClick(TObject* sender);
    void LicenseTermsButtonClick(TObject* sender);
    void SendEmailButtonClick(TObject* sender);
    void SendEmail2ButtonClick(TObject* sender);
    void VisitMySiteButtonClick(TObject* sender);
    void VisitMySite2ButtonClick(TObject* sender);

private:
    void CreateControls();
    void LoadReadme();
    bool UninstallRun() const;
    void InstallSteps();
    void UninstallSteps();
    void StartInstalledGame(const std::string& programFile, const std::string& folder);
    std::wstring ProposedFolder(TInstallationKind kind) const;

    TInstallPlaces Places;
    TInstallationKind Kind = TInstallationKind::ForThePlayer;
    // The name as the system gives it; the edit shows it.
    std::wstring InstallFolder;
};

extern TInstallForm* InstallForm;
