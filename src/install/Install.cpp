/*
 * Runs the window that installs the program from its package folder or, started with the uninstall
 * switch, removes it. Once the form is built, Prepare gives it the product's name and the texts of
 * its mode; the Install button then leads through Proceed to InstallSteps or UninstallSteps. These
 * work in this process, or hand over to a run with raised rights when the work is for all users
 * and this run lacks them. Kind and InstallFolder carry the player's choices to them. Failures
 * travel in the global Err, which Install and Uninstall trap and show.
 */
#include "install/Install.h"

#include "text/AnsiCodePage.h"
#include "gui/Application.h"
#include "gui/DialogService.h"
#include "text/WideText.h"
#include "text/AsciiText.h"
#include "system/Dialogs.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FileIdentity.h"
#include "system/FileOperations.h"
#include "system/FilePath.h"
#include "system/FunStatus.h"
#include "install/InstallationWork.h"
#include "install/RaisedWork.h"
#include "install/UninstallMessages.h"
#include "system/DataFolder.h"
#include "system/DesktopShell.h"
#include "system/Program.h"
#include "system/Settings.h"
#include "system/Utilities.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

TInstallForm* InstallForm = nullptr;

namespace {

const char Instructions[] = "The program can be reinstalled without the need to uninstall its previous version. The "
                            "existing options file will be preserved. If you want to repair the installed package, "
                            "simply reinstall the program.";
const char InstallFailure[] =
    "Failed to install program. Check to see if you have rights to write in the installation directory.";
const char UninstallSwitch[] = "/Uninstall";

// A failure message with the system's own words for the cause where the
// failure has a system error code (the rights are only one of the causes),
// or the message of its own without one.
std::string FailureMessage(const std::string& failed, const std::string& withoutCause, int32_t systemErrorCode)
{
    // With code 5 the system's text for denied access follows the failed sentence. With 0, or a
    // code for which no text is found, withoutCause is shown alone.
    const std::string cause = systemErrorCode != 0 ? GetSystemErrorText(systemErrorCode) : std::string();
    return cause.empty() ? withoutCause : failed + " " + cause;
}

std::string InstallFailureMessage(int32_t systemErrorCode)
{
    return FailureMessage("Failed to install program.", InstallFailure, systemErrorCode);
}

std::string UninstallFailureMessage(int32_t systemErrorCode)
{
    // There is no longer text to fall back on as there is for installing, so both sentences are
    // the same.
    return FailureMessage("Failed to uninstall program.", "Failed to uninstall program.", systemErrorCode);
}

// What the run with raised rights would have shown, shown by the window.
void ShowKeptBoxes(const TRaisedOutcome& outcome, HWND owner)
{
    for (const TRaisedOutcome::TBox& box : outcome.Boxes)
        DialogService().MessageBox(owner, box.Text, box.Caption, box.Flags);
}

// The failure that ended the raised run's work, as if the window's own work had raised it.
void RaiseFailureOf(const TRaisedOutcome& outcome)
{
    if (!outcome.Failed)
        return;
    // Err is filled before the throw because the exception is made without details: Install and
    // Uninstall take the cause from Err once the error is trapped.
    Err = outcome.Failure;
    throw TRaisedErr();
}

// The lines of a text file in the ANSI code page, as a text box shows them; a file that cannot be read raises.
std::vector<std::string> ReadTextLines(const std::wstring& path)
{
    // Binary mode hands over the bytes as they are, so the carriage returns are still there and
    // are taken off below.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        RaiseError("TInstallForm::TInstallForm", "Failed to read file.", Utf8FromWide(path));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    size_t start = 0;
    // For "a\r\nb" the first round finds the line feed at 2, cuts "a\r" to "a" and goes on at 3;
    // the second finds none, takes "b" up to 4 and ends the loop with start at 5. Empty lines in
    // the middle are kept, but a line feed at the very end adds no empty line after it.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(AnsiCodePage().ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

// Compares the whole name without regard to ASCII case: "INSTALL.EXE" counts, "Install2.exe" does
// not.
bool IsInstallName(const std::string& programName)
{
    return SameTextIgnoringAsciiCase(programName, "Install.exe");
}

bool IsUninstallSwitch(const std::string& parameter)
{
    return SameTextIgnoringAsciiCase(parameter, UninstallSwitch);
}

// Applies the same rule as IsInstallerMode to values the caller gives, so it can be asked about a
// program other than the running one. Either condition is enough, and the switch counts only as
// the first parameter.
bool IsInstallerModeFor(const std::string& programName, const std::string& firstParameter)
{
    return IsInstallName(programName) || IsUninstallSwitch(firstParameter);
}

bool IsInstallerMode()
{
    return IsInstallName(GetProgramName()) || IsUninstallSwitch(GetProgramParameter(1));
}

// CreateControls has to come before the last two calls: SetInstallFolder writes to InstallToEdit
// and LoadReadme fills ReadmeMemo. ProposedFolder reads the member Places, which has taken over
// the contents of the parameter.
TInstallForm::TInstallForm(TInstallPlaces places) : Places(std::move(places))
{
    InstallForm = this;
    SetCaption("Installer");
    SetBorderStyle(TFormBorderStyle::Single);
    SetClientSize(400, 470);
    Position = TPosition::ScreenCenter;
    SetShowHint(true);
    CreateControls();
    SetInstallFolder(ProposedFolder(Kind));
    LoadReadme();
}

TInstallForm::~TInstallForm()
{
    // Another form built later has put itself in InstallForm; its pointer must survive the end of
    // this one.
    if (InstallForm == this)
        InstallForm = nullptr;
}

// Places and sizes are the design's, at 96 dots per inch, within the client area of 400 by 470.
// The panel and the memo keep a margin of 5 on both sides: 400 - 5 - 390 = 5. The handlers capture
// this, which holds because Add makes the form the owner of the controls.
void TInstallForm::CreateControls()
{
    MainPanel = Add<TPanel>(5, 5, 390, 60);
    MainPanel->SetBevel(TBevel::Lowered);
    MainPanel->SetFont(TFontStyle{"Comic Sans MS", -30, true, true});
    MainPanel->SetCaption("Welcome");
    VersionLabel = Add<TLabel>(5, 80, 390, 13);
    VersionLabel->SetAutoSize(false);
    VersionLabel->SetAlignment(TAlignment::Center);
    VersionLabel->SetCaption("Version");
    InstructionsLabel = Add<TLabel>(10, 105, 380, 40);
    InstructionsLabel->SetAutoSize(false);
    InstructionsLabel->SetWordWrap(true);
    InstructionsLabel->SetCaption(Instructions);

    ReadmeMemo = Add<TMemo>(5, 160, 390, 145);
    ReadmeMemo->SetReadOnly(true);
    ReadmeMemo->SetColor(::GetSysColor(COLOR_BTNFACE));
    ReadmeMemo->SetFont(TFontStyle{"Times New Roman", -16, false, false});

    // The four contact buttons touch: each starts where the one before it ends, at 105, 225 and
    // 300, and the last ends at 300 + 95 = 395, in line with the memo. Widening one means moving
    // those after it.
    SendEmailButton = Add<TButton>(5, 315, 100, 25, "Send me an email");
    SendEmailButton->OnClick = [this](TObject* sender) { SendEmailButtonClick(sender); };
    SendEmail2Button = Add<TButton>(105, 315, 120, 25, "Send me an email (2)");
    SendEmail2Button->OnClick = [this](TObject* sender) { SendEmail2ButtonClick(sender); };
    VisitMySiteButton = Add<TButton>(225, 315, 75, 25, "Visit my site");
    VisitMySiteButton->SetHint("If this doesn't work, try \"Visit my site (2)\" or the Internet");
    VisitMySiteButton->SetShowHint(true);
    VisitMySiteButton->OnClick = [this](TObject* sender) { VisitMySiteButtonClick(sender); };
    VisitMySite2Button = Add<TButton>(300, 315, 95, 25, "Visit my site (2)");
    VisitMySite2Button->OnClick = [this](TObject* sender) { VisitMySite2ButtonClick(sender); };

    ForAllUsersCheckBox =
        Add<TCheckBox>(5, 350, 390, 17, "Install for &all users of this computer (needs administrator rights)");
    ForAllUsersCheckBox->OnClick = [this](TObject* sender) { ForAllUsersCheckBoxClick(sender); };

    // As wide as the window: a label sized to its text loses its last letter under Wine's X11 driver.
    InstallToLabel = Add<TLabel>(5, 375, 390, 13);
    InstallToLabel->SetAutoSize(false);
    InstallToLabel->SetCaption("Directory:");
    InstallToEdit = Add<TEdit>(20, 395, 290, 21);
    // The folder is not typed but chosen with BrowseButton or proposed by kind, so the text shown
    // changes only together with InstallFolder.
    InstallToEdit->SetReadOnly(true);
    InstallToEdit->SetColor(::GetSysColor(COLOR_BTNFACE));
    BrowseButton = Add<TBitBtn>(320, 395, 75, 25, "&Browse", TGlyph::Folder);
    BrowseButton->OnClick = [this](TObject* sender) { BrowseButtonClick(sender); };

    InstallButton = Add<TBitBtn>(25, 435, 75, 25, "&Install", TGlyph::Ok);
    InstallButton->OnClick = [this](TObject* sender) { InstallButtonClick(sender); };
    InstallButton->SetDefault(true);
    CancelButton = Add<TBitBtn>(110, 435, 75, 25, "&Cancel", TGlyph::Cancel);
    CancelButton->SetCancel(true);
    CancelButton->OnClick = [this](TObject* sender) { CancelButtonClick(sender); };
    HelpButton = Add<TBitBtn>(195, 435, 75, 25);
    HelpButton->SetKind(TBitBtnKind::Help);
    HelpButton->OnClick = [this](TObject* sender) { HelpButtonClick(sender); };
    LicenseTermsButton = Add<TBitBtn>(280, 435, 100, 25, "&License terms", TGlyph::Page);
    LicenseTermsButton->OnClick = [this](TObject* sender) { LicenseTermsButtonClick(sender); };

    SetActiveControl(ReadmeMemo);
}

void TInstallForm::LoadReadme()
{
    // Without a read-me the memo stays empty: the failure stays in Err, unreported.
    TrapErrors("TInstallForm::TInstallForm", [this] {
        // The read-me is looked for beside the program, not in the current folder, which may be
        // any other.
        ReadmeMemo->SetLines(ReadTextLines(AddPathDelimiter(ExtractFolder(Places.ProgramFileName())) + L"Readme.txt"));
    });
    Err.Raised = false;
}

// Prepare and Proceed both go by this one test, so the texts on the window and the work behind the
// button agree.
bool TInstallForm::UninstallRun() const
{
    return IsUninstallSwitch(Places.ProgramParameter(1));
}

// Has to run before Proceed: the name given here becomes ProductName, which names the executable
// to start after installing and is passed to InstallWork and UninstallWork.
void TInstallForm::Prepare(const std::string& name, const std::string& version, int helpContext,
                           int licenceHelpContext)
{
    ProductName = name;
    VersionLabel->SetCaption(version);
    HelpContext = helpContext;
    LicenseTermsButton->HelpContext = licenceHelpContext;
    // Uninstall wins when both hold: its texts come last.
    if (IsInstallName(Utf8FromWide(ExtractName(Places.ProgramFileName())))) {
        SetCaption("Install " + name);
        MainPanel->SetCaption("Welcome to " + name);
        InstallToLabel->SetCaption("The program's installation directory will be put in directory:");
        InstallButton->SetCaption("&Install");
    }
    if (UninstallRun()) {
        SetCaption("Uninstall " + name);
        MainPanel->SetCaption("Bye from " + name);
        InstallToLabel->SetCaption("The following directory will be deleted:");
        InstallButton->SetCaption("Un&install");
        // The folder is set first because IsInstalledForAllUsers looks at InstallFolder. Kind is
        // then assigned directly and not through SetKind, which could replace the folder to be
        // deleted with a proposed one.
        SetInstallFolder(ExtractFolder(Places.ProgramFileName()));
        InstallToEdit->SetReadOnly(true);
        BrowseButton->SetEnabled(false);
        // The installation says for whom it was made; that is not to be chosen again.
        Kind = IsInstalledForAllUsers(InstallFolder) ? TInstallationKind::ForAllUsers
                                                     : TInstallationKind::ForThePlayer;
        ForAllUsersCheckBox->SetCaption("Installed for &all users of this computer");
        ForAllUsersCheckBox->SetChecked(Kind == TInstallationKind::ForAllUsers);
        ForAllUsersCheckBox->SetEnabled(false);
    }
}

// Keeps the wide path and the text shown in step. The work uses InstallFolder and does not read
// the path back from the edit box, so changes of folder should come through here.
void TInstallForm::SetInstallFolder(const std::wstring& folder)
{
    InstallFolder = folder;
    InstallToEdit->SetText(Utf8FromWide(folder));
}

std::wstring TInstallForm::ProposedFolder(TInstallationKind kind) const
{
    return kind == TInstallationKind::ForAllUsers ? Places.ProgramFilesPath() : Places.UserProgramFilesPath();
}

void TInstallForm::SetKind(TInstallationKind kind)
{
    const TInstallationKind other =
        kind == TInstallationKind::ForAllUsers ? TInstallationKind::ForThePlayer : TInstallationKind::ForAllUsers;
    // Only a folder that is still the other kind's proposal is replaced. Going from the player
    // alone to all users swaps the user's program folder for the machine's, while a different
    // folder picked with BrowseButton stays. Calling this with the kind already set leaves that
    // kind's own proposal alone.
    if (InstallFolder == ProposedFolder(other))
        SetInstallFolder(ProposedFolder(kind));
    Kind = kind;
    ForAllUsersCheckBox->SetChecked(kind == TInstallationKind::ForAllUsers);
}

void TInstallForm::ForAllUsersCheckBoxClick(TObject* /*sender*/)
{
    SetKind(ForAllUsersCheckBox->GetChecked() ? TInstallationKind::ForAllUsers : TInstallationKind::ForThePlayer);
}

void TInstallForm::Proceed()
{
    // An empty folder gets a mere warning here; the steps test it again and raise, for a call that
    // does not come through Proceed.
    if (InstallFolder.empty()) {
        ShowWarning("(Un)Installation directory is empty.");
        return;
    }
    if (UninstallRun())
        Uninstall();
    else
        Install();
}

void TInstallForm::Install()
{
    // True means the steps ended without raising. A declined question is such an end, so it brings
    // no failure message.
    if (TrapErrors("TInstallForm::Install", [this] { InstallSteps(); }))
        return;
    Err.Raised = false;
    ::Show(Err, InstallFailureMessage(Err.SystemErrorCode));
}

// The checks and the question come before any work is started, so a refused folder or a declined
// question leaves the disk untouched.
void TInstallForm::InstallSteps()
{
    if (InstallFolder.empty())
        RaiseError("TInstallForm::Install", "Installation directory is empty.");
    const std::wstring source = ExtractFolder(Places.ProgramFileName());
    const std::wstring packageName = LastComponent(source);
    // Named after the drive, the program folder would be no folder at all.
    if (packageName.empty() || IsDriveName(packageName))
        RaiseError("TInstallForm::Install", "The program cannot be installed from the root of a drive.",
                   Utf8FromWide(source));
    // The package keeps its own folder name below the chosen one: from C:\Temp\Pack, with D:\Games
    // chosen, the target is D:\Games\Pack.
    const std::wstring target = AddPathDelimiter(InstallFolder) + packageName;
    // A copy into the package itself would copy its own copy again, deeper
    // each time, or rename the package's own Install.exe; another drive
    // letter or a link is the same folder under another name.
    if (LiesWithin(target, source))
        RaiseError("TInstallForm::Install", "The program cannot be installed into its own package.",
                   Utf8FromWide(target), Utf8FromWide(source));
    const std::string targetText = Utf8FromWide(target);
    // Built from ProductName and not from the running file, whose name in an installing run may be
    // Install.exe.
    const std::string programFile = AddPathDelimiter(targetText) + ProductName + ".exe";

    if (!Query("Install the program in directory \"" + targetText + "\"?"))
        return;
    // Only an installation for all users needs more rights than the player has. A run that is
    // already raised does the work itself instead of handing it over once more.
    if (Kind == TInstallationKind::ForAllUsers && !Places.RunsRaised()) {
        const TRaisedOutcome outcome = HandOverInstall(Places, target, Handle());
        // Without the rights nothing was done: as a declined question.
        if (outcome.Declined)
            return;
        // The kept boxes come first, in the order they were stored, so the player sees them before
        // the message for the failure that ended the work. That failure is then thrown, which
        // keeps the game from being started below.
        ShowKeptBoxes(outcome, Handle());
        RaiseFailureOf(outcome);
    } else {
        InstallWork(Kind, source, target, ProductName, Places, Handle());
    }
    StartInstalledGame(programFile, targetText);
}

void TInstallForm::StartInstalledGame(const std::string& programFile, const std::string& folder)
{
    // The installed game takes the single-instance guard itself, so this
    // run lets it go first; the window closes right after anyway. The game
    // starts in its own folder, not in the installer's, and never with
    // raised rights: a raised installer has the desktop's shell start it.
    CloseInstanceMutex();
    if (Places.RunsRaised())
        RunFileFromDesktop(programFile, "", folder);
    else
        RunFile(programFile, "", folder, true, false);
    // Both ways of starting leave their result in FunStatContext, so one check serves for either.
    // It has to follow the start directly, before another call can change that result.
    if (FunStatContext.Failed())
        RaiseError("TInstallForm::Install", "Failed to run file.", programFile, "", FunStatContext.SystemErrorCode);
}

void TInstallForm::Uninstall()
{
    if (TrapErrors("TInstallForm::Uninstall", [this] { UninstallSteps(); }))
        return;
    Err.Raised = false;
    ::Show(Err, UninstallFailureMessage(Err.SystemErrorCode));
}

// Follows the same course as InstallSteps: check, question, then the work here or in a raised run.
// Nothing is removed before the question is answered with yes.
void TInstallForm::UninstallSteps()
{
    if (InstallFolder.empty())
        RaiseError("TInstallForm::Uninstall", "Uninstallation directory is empty.");
    const std::wstring programFile = Places.ProgramFileName();
    const std::wstring programFolder = InstallFolder;
    // The question is given the folder of the players' data only for an installation for all
    // users; otherwise an empty path takes its place.
    if (!Query(UninstallQuestion(Kind, programFolder, Kind == TInstallationKind::ForAllUsers
                                                          ? GetPlayersDataFolder()
                                                          : std::wstring())))
        return;
    std::vector<TLeftBehind> left;
    if (Kind == TInstallationKind::ForAllUsers && !Places.RunsRaised()) {
        const TRaisedOutcome outcome = HandOverUninstall(Places, Handle());
        if (outcome.Declined)
            return;
        ShowKeptBoxes(outcome, Handle());
        RaiseFailureOf(outcome);
        // Both branches end with the same kind of list, so what follows need not know which run
        // did the work.
        left = outcome.Left;
    } else {
        left = UninstallWork(Kind, programFile, programFolder, ProductName, Places);
    }
    // Things that could not be removed are split in two: failures end in an error that Uninstall
    // shows, while those merely in use still count as success and are passed to the closing
    // message.
    const TWhatStayed stayed = SortWhatStayed(left, programFile);
    if (!stayed.Failures.empty())
        RaiseLeftBehind(stayed.Failures);
    ShowInfo(UninstallDoneMessage(stayed.InUse));
}

void TInstallForm::BrowseButtonClick(TObject* /*sender*/)
{
    std::string folder;
    // When no folder is chosen, the earlier one stays.
    if (SelectFolder(folder, "", ""))
        SetInstallFolder(WideFromUtf8(AddPathDelimiter(folder)));
}

void TInstallForm::InstallButtonClick(TObject* /*sender*/)
{
    // The button is off while Proceed shows its questions and messages, so a second press cannot
    // start the work again. The window then closes after a declined question, an empty folder or a
    // reported failure just as after success; trying again takes a new start of the program.
    InstallButton->SetEnabled(false);
    Proceed();
    Close();
}

void TInstallForm::CancelButtonClick(TObject* /*sender*/)
{
    Close();
}

void TInstallForm::HelpButtonClick(TObject* /*sender*/)
{
    // Opens the topic Prepare stored for the whole window. The licence button carries a number of
    // its own, so the two topics can differ.
    Application().HelpContext(HelpContext);
}

void TInstallForm::LicenseTermsButtonClick(TObject* /*sender*/)
{
    Application().HelpContext(LicenseTermsButton->HelpContext);
}

void TInstallForm::SendEmailButtonClick(TObject* /*sender*/)
{
    // The two mail buttons make the same call and differ only in the first argument, 0 here and 1
    // for the second.
    SendContactMail(0, ProductName);
}

void TInstallForm::SendEmail2ButtonClick(TObject* /*sender*/)
{
    SendContactMail(1, ProductName);
}

void TInstallForm::VisitMySiteButtonClick(TObject* /*sender*/)
{
    // Passes this method's own name along with the address; the second button does the same with
    // its name and the other address from Settings.
    OpenContactSite("TInstallForm::VisitMySiteButtonClick", Settings::WebSiteAddress);
}

void TInstallForm::VisitMySite2ButtonClick(TObject* /*sender*/)
{
    OpenContactSite("TInstallForm::VisitMySite2ButtonClick", Settings::WebSiteAddress2);
}
