// The installer window with its install and uninstall, on a package folder
// made for each test. The desktop, the start menu and the programs folder are
// folders of the test's own; the uninstall entry is the real one of the
// prefix's registry. The installed game really starts and is closed again.
#include "gui/Application.h"
#include "gui/Handles.h"
#include "support/Input.h"
#include "support/Launches.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellLinks.h"
#include "units/ErrorForm.h"
#include "units/File.h"
#include "units/FunStatus.h"
#include "units/Install.h"
#include "units/Program.h"
#include "units/Settings.h"
#include "units/UninstallRegistry.h"

#include "gui/MemIniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const UINT QueryFlags = MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL;
const UINT InfoFlags = MB_OK | MB_ICONINFORMATION | MB_TASKMODAL;
const UINT WarningFlags = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
const char InstallFailure[] =
    "Failed to install program. Check to see if you have rights to write in the installation directory.";
const char FinalMessage[] = "Uninstallation successful. Some files that were in use were not deleted.";
const DWORD Patience = 20000;

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& content, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    std::ofstream(path, std::ios::binary) << content;
    if (attributes != FILE_ATTRIBUTE_NORMAL)
        ::SetFileAttributesA(path.c_str(), attributes);
}

// The names in a folder, sorted as the system lists them; hidden ones included.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const UniqueFind search(::FindFirstFileA((AddPathDelimiter(folder) + "*").c_str(), &found));
    if (!search)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (::FindNextFileA(search.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// A string value of the uninstall entry; nothing when the entry or the value is missing.
std::optional<std::string> UninstallValue(const std::string& name)
{
    char value[1024] = "";
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str(), name.c_str(), RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(value);
}

bool UninstallEntryExists()
{
    UniqueRegistryKey key;
    return ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str(), 0, KEY_READ, key.Put()) ==
           ERROR_SUCCESS;
}

std::string ProcessImage(DWORD processId)
{
    UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameA(process.Get(), 0, path, &size))
        return {};
    return path;
}

// Waits for the game window of the program file and closes it as its close
// box would; false when none came.
bool CloseStartedGame(const std::string& programFile)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < Patience) {
        for (HWND window : FindTopLevelWindows("Tessarine game")) {
            DWORD processId = 0;
            ::GetWindowThreadProcessId(window, &processId);
            if (!IsSameFile(ProcessImage(processId), programFile))
                continue;
            UniqueKernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
            ::PostMessageA(window, WM_CLOSE, 0, 0);
            return process && ::WaitForSingleObject(process.Get(), Patience) == WAIT_OBJECT_0;
        }
        ::Sleep(50);
    }
    return false;
}

class Installer : public testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str());
        for (const char* folder : {"Setup", "Setup\\Tessarine", "Setup\\Tessarine\\Pictures", "Programs", "Chosen",
                                   "Desktop", "Start menu"})
            ASSERT_TRUE(::CreateDirectoryA((Root() + folder).c_str(), nullptr)) << folder;
        ASSERT_TRUE(::CopyFileA(WindowsPathOf(TESSARINE_EXE).c_str(), (Package() + "Install.exe").c_str(), TRUE));
        Write(Package() + "Help.html", "<html>help</html>");
        Write(Package() + "Readme.txt", "Tessarine\r\n\r\nA picture puzzle.\r\n");
        Write(Package() + "Send me an email.url", "[InternetShortcut]\r\nURL=mailto:tessarine@example.org\r\n");
        Write(Package() + "Visit my site.url", "[InternetShortcut]\r\nURL=https://www.example.org/tessarine/\r\n");
        Write(Package() + "Pictures\\Sample.bmp", "BM");
        Write(Package() + "Hidden.txt", "hidden", FILE_ATTRIBUTE_HIDDEN);
        Write(Package() + "System.txt", "system", FILE_ATTRIBUTE_SYSTEM);
        FunStatContext.Reset(fsPerfect);
    }

    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str());
        // Files the tests made read-only must go with the folder.
        for (const std::string& folder : {Installed(), Package()})
            for (const std::string& name : Entries(folder))
                ::SetFileAttributesA((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    const std::string& Root() const { return Folder.Path(); }
    std::string Package() const { return Root() + "Setup\\Tessarine\\"; }
    std::string Installed() const { return Root() + "Chosen\\Tessarine\\"; }
    std::string ProgramFile() const { return Installed() + "Tessarine.exe"; }
    std::string MenuFolder() const { return Root() + "Start menu\\Tessarine\\"; }
    std::string DesktopLink() const { return Root() + "Desktop\\Tessarine.lnk"; }

    // The places of a run of the program file with the parameters.
    TInstallPlaces Places(const std::string& programFile, std::vector<std::string> parameters = {})
    {
        TInstallPlaces places;
        places.ProgramFileName = [programFile] { return programFile; };
        places.ProgramParameter = [programFile, parameters](int index) {
            if (index == 0)
                return programFile;
            return static_cast<size_t>(index) <= parameters.size() ? parameters[index - 1] : std::string();
        };
        places.ProgramFilesPath = [this] { return ProgramFilesFolder; };
        places.DesktopPath = [this] { return Root() + "Desktop\\"; };
        places.ProgramsMenuPath = [this] { return Root() + "Start menu"; };
        return places;
    }

    std::unique_ptr<TInstallForm> MakeForm(TInstallPlaces places)
    {
        auto form = std::make_unique<TInstallForm>(std::move(places));
        form->Prepare("Tessarine", "Version 2.4, released on 12.05.2003", 200, 300);
        form->Show();
        return form;
    }

    static void Click(TButton* button) { ::SendMessageA(button->Handle(), BM_CLICK, 0, 0); }

    // The error window is expected; its text is kept and Okay pressed.
    void ExpectErrorWindow()
    {
        Dialogs.ExpectModal("Error", [this](TForm&) {
            Shown = ErrorWindow.MainMemo->GetText();
            Click(ErrorWindow.OkayButton);
        });
    }
    bool Shows(const std::string& part) const { return Shown.find(part) != std::string::npos; }

    // Presses Install and confirms the chosen folder; the install then fails
    // in the error window with the install failure message, or does not.
    enum class Outcome { Installed, Failed };
    void InstallChosen(TInstallForm& form, Outcome outcome)
    {
        Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(Installed()) + "\"?",
                                 "Query", QueryFlags, IDOK);
        if (outcome == Outcome::Failed)
            ExpectErrorWindow();
        Click(form.InstallButton);
        EXPECT_FALSE(form.GetVisible());
        if (outcome == Outcome::Failed) {
            EXPECT_TRUE(Shown.starts_with(std::string("DESCRIPTION\r\n") + InstallFailure + "\r\n")) << Shown;
        }
    }

    // Installs the package into the chosen folder as a user would, and closes the game it starts.
    void InstallIntoChosenFolder()
    {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        Dialogs.ExpectBrowseForFolder("", "", Root() + "Chosen");
        Click(form->BrowseButton);
        InstallChosen(*form, Outcome::Installed);
        EXPECT_TRUE(CloseStartedGame(ProgramFile())) << "the installed game did not start";
    }

    TemporaryFolder Folder;
    std::string ProgramFilesFolder = Folder.Path() + "Programs\\";
    ScriptedDialogs Dialogs;
    TErrorForm ErrorWindow;
    std::string Shown;
};

} // namespace

TEST_F(Installer, ShowsTheInstallTextsTheProgramsFolderAndTheReadme)
{
    auto form = MakeForm(Places(Package() + "INSTALL.EXE"));
    EXPECT_EQ(form->GetCaption(), "Install Tessarine");
    EXPECT_EQ(form->MainPanel->GetCaption(), "Welcome to Tessarine");
    EXPECT_EQ(form->VersionLabel->GetCaption(), "Version 2.4, released on 12.05.2003");
    EXPECT_EQ(form->InstallToLabel->GetCaption(), "The program's installation directory will be put in directory:");
    EXPECT_EQ(form->InstallButton->GetCaption(), "&Install");
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramFilesFolder);
    EXPECT_TRUE(form->InstallToEdit->GetReadOnly());
    EXPECT_TRUE(form->BrowseButton->GetEnabled());
    EXPECT_EQ(form->ReadmeMemo->GetLines(), (std::vector<std::string>{"Tessarine", "", "A picture puzzle."}));
    EXPECT_EQ(form->InstructionsLabel->GetCaption(),
              "The program can be reinstalled without the need to uninstall its previous version. The existing "
              "options file will be preserved. If you want to repair the installed package, simply reinstall the "
              "program.");
    EXPECT_EQ(form->GetActiveControl(), form->ReadmeMemo);
    EXPECT_EQ(form->VisitMySiteButton->GetHint(), "If this doesn't work, try \"Visit my site (2)\" or the Internet");
    EXPECT_TRUE(form->VisitMySiteButton->GetShowHint());
}

TEST_F(Installer, TheUninstallSwitchInAnyCaseShowsTheProgramsOwnFolderAndNoBrowsing)
{
    auto form = MakeForm(Places(Installed() + "Tessarine.exe", {"/uninstall"}));
    EXPECT_EQ(form->GetCaption(), "Uninstall Tessarine");
    EXPECT_EQ(form->MainPanel->GetCaption(), "Bye from Tessarine");
    EXPECT_EQ(form->InstallToLabel->GetCaption(), "The following directory will be deleted:");
    EXPECT_EQ(form->InstallButton->GetCaption(), "Un&install");
    EXPECT_EQ(form->InstallToEdit->GetText(), Installed());
    EXPECT_TRUE(form->InstallToEdit->GetReadOnly());
    EXPECT_FALSE(form->BrowseButton->GetEnabled());
}

TEST_F(Installer, InstallExeStartedWithTheSwitchUninstallsAndDecliningChangesNothing)
{
    auto form = MakeForm(Places(Package() + "Install.exe", {"/Uninstall"}));
    EXPECT_EQ(form->GetCaption(), "Uninstall Tessarine");
    EXPECT_EQ(form->InstallToEdit->GetText(), Package());
    Dialogs.ExpectMessageBox("Delete directory \"" + Package() + "\" (and all contained files)?", "Query", QueryFlags,
                             IDCANCEL);
    Click(form->InstallButton);
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(FileOrFolderExists(Package() + "Install.exe"));
    EXPECT_TRUE(FileOrFolderExists(Package() + "Readme.txt"));
}

TEST_F(Installer, WithoutAReadmeTheMemoStaysEmptyAndNothingIsShown)
{
    ASSERT_TRUE(::DeleteFileA((Package() + "Readme.txt").c_str()));
    auto form = MakeForm(Places(Package() + "Install.exe"));
    EXPECT_EQ(form->ReadmeMemo->GetText(), "");
    EXPECT_FALSE(Err.Raised);
}

TEST_F(Installer, BrowsingTakesTheChosenFolderWithOneBackslashAndACancelKeepsIt)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Dialogs.ExpectBrowseForFolder("", "", ScriptedDialogs::Cancel);
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramFilesFolder);
    Dialogs.ExpectBrowseForFolder("", "", "D:\\");
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), "D:\\");
    Dialogs.ExpectBrowseForFolder("", "", "D:\\Games");
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), "D:\\Games\\");
}

TEST_F(Installer, WithoutAProgramsFolderInstallWarnsAndTheWindowCloses)
{
    ProgramFilesFolder = "";
    auto form = MakeForm(Places(Package() + "Install.exe"));
    EXPECT_EQ(form->InstallToEdit->GetText(), "");
    Dialogs.ExpectMessageBox("(Un)Installation directory is empty.", "Warning", WarningFlags, IDOK);
    Click(form->InstallButton);
    EXPECT_FALSE(form->GetVisible());
}

TEST_F(Installer, CancelClosesTheWindowAndChangesNothing)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Click(form->CancelButton);
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
    EXPECT_TRUE(Entries(Root() + "Desktop").empty());
}

TEST_F(Installer, EnterInTheReadmePressesInstall)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    EXPECT_EQ(form->GetDefaultButton(), form->InstallButton);
    ASSERT_TRUE(form->ReadmeMemo->Focused());
    Dialogs.ExpectMessageBox("Install the program in directory \"" + ProgramFilesFolder + "Tessarine\"?", "Query",
                             QueryFlags, IDCANCEL);
    PressKey(form->ReadmeMemo->Handle(), VK_RETURN);
    PumpMessages();
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
}

TEST_F(Installer, TheHelpButtonsAskForTheWindowsTopicAndTheLicenceTerms)
{
    std::vector<int> asked;
    Application().OnHelp = [&](const std::string&, int context) {
        asked.push_back(context);
        return true;
    };
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Click(form->HelpButton);
    Click(form->LicenseTermsButton);
    Application().OnHelp = nullptr;
    EXPECT_EQ(asked, (std::vector<int>{200, 300}));
    EXPECT_TRUE(form->GetVisible());
}

TEST_F(Installer, InstallsThePackageWithItsLinksAndEntryAndStartsTheGameWithoutItsOwnGuard)
{
    // As WinMain does, the installer holds the single-instance guard.
    ASSERT_FALSE(IsAnotherInstanceRunning("Tessarine"));
    InstallIntoChosenFolder();
    CloseInstanceMutex();

    // Besides what the started game made for itself: its games folder and its options.
    std::vector<std::string> copied = Entries(Installed());
    std::erase_if(copied, [](const std::string& name) { return name == "TessarineGames" || name == "Tessarine.ini"; });
    EXPECT_EQ(copied, (std::vector<std::string>{"Help.html", "Pictures", "Readme.txt", "Send me an email.url",
                                                "Tessarine.exe", "Visit my site.url"}));
    EXPECT_EQ(Entries(Installed() + "Pictures"), std::vector<std::string>{"Sample.bmp"});
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));

    const ShellLinkContent desktop = ReadShellLink(DesktopLink());
    EXPECT_EQ(desktop.Target, ProgramFile());
    EXPECT_EQ(desktop.Arguments, "");
    EXPECT_EQ(desktop.WorkingFolder, Installed());

    EXPECT_EQ(Entries(MenuFolder()),
              (std::vector<std::string>{"Help.lnk", "Readme.lnk", "Send me an email.lnk", "Tessarine.lnk",
                                        "Uninstall.lnk", "Visit my site.lnk"}));
    struct LinkCase {
        const char* Link;
        std::string Target;
        const char* Arguments;
    };
    for (const LinkCase& link : {LinkCase{"Tessarine.lnk", ProgramFile(), ""},
                                 LinkCase{"Uninstall.lnk", ProgramFile(), "/Uninstall"},
                                 LinkCase{"Help.lnk", Installed() + "Help.html", ""},
                                 LinkCase{"Readme.lnk", Installed() + "Readme.txt", ""},
                                 LinkCase{"Send me an email.lnk", Installed() + "Send me an email.url", ""},
                                 LinkCase{"Visit my site.lnk", Installed() + "Visit my site.url", ""}}) {
        const ShellLinkContent content = ReadShellLink(MenuFolder() + link.Link);
        EXPECT_EQ(content.Target, link.Target) << link.Link;
        EXPECT_EQ(content.Arguments, link.Arguments) << link.Link;
        EXPECT_EQ(content.WorkingFolder, Installed()) << link.Link;
    }

    EXPECT_EQ(UninstallValue("DisplayName"), "Tessarine");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + ProgramFile() + "\" /Uninstall");
}

TEST_F(Installer, AReinstallReplacesThePackagesFilesAndKeepsTheOptionsAndTheSavedGames)
{
    InstallIntoChosenFolder();
    Write(Installed() + "Tessarine.ini", "[TessarineGame]\r\nColumnsCount=9\r\n");
    ::CreateDirectoryA((Installed() + "TessarineGames").c_str(), nullptr); // the game may have made it
    Write(Installed() + "TessarineGames\\Evening.tsg", "[Game]\r\n");
    Write(Installed() + "Readme.txt", "an old read-me", FILE_ATTRIBUTE_READONLY);
    Write(ProgramFile(), "an old program");
    ASSERT_TRUE(::DeleteFileA((MenuFolder() + "Help.lnk").c_str()));
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str());

    InstallIntoChosenFolder();
    // The reinstalled game has run and closed again, writing its options back: the choice survived.
    EXPECT_EQ(TMemIniFile(Installed() + "Tessarine.ini").ReadString("TessarineGame", "ColumnsCount", ""), "9");
    EXPECT_EQ(Content(Installed() + "TessarineGames\\Evening.tsg"), "[Game]\r\n");
    EXPECT_EQ(Content(Installed() + "Readme.txt"), Content(Package() + "Readme.txt"));
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Install.exe"));
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Help.lnk").Target, Installed() + "Help.html");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + ProgramFile() + "\" /Uninstall");
}

TEST_F(Installer, TheStartMenuLinksToThePackagesFilesEvenToOneItLacks)
{
    ASSERT_TRUE(::DeleteFileA((Package() + "Help.html").c_str()));
    InstallIntoChosenFolder();
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Help.html"));
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Help.lnk").Target, Installed() + "Help.html");
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Readme.lnk").Target, Installed() + "Readme.txt");
}

TEST_F(Installer, DecliningTheQuestionChangesNothing)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Dialogs.ExpectMessageBox("Install the program in directory \"" + ProgramFilesFolder + "Tessarine\"?", "Query",
                             QueryFlags, IDCANCEL);
    Click(form->InstallButton);
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
    EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    EXPECT_TRUE(Entries(Root() + "Start menu").empty());
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_TRUE(FindTopLevelWindows("Tessarine game").empty());
}

TEST_F(Installer, ThePackageIsNotInstalledIntoItself)
{
    for (const std::string& chosen : {Package(), Package() + "Pictures\\", Root() + "SETUP\\"}) {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->InstallToEdit->SetText(chosen);
        ExpectErrorWindow();
        Click(form->InstallButton);
        EXPECT_TRUE(Shows("The program cannot be installed into its own package.")) << chosen << "\n" << Shown;
        std::vector<std::string> package = Entries(Package());
        std::sort(package.begin(), package.end());
        EXPECT_EQ(package, (std::vector<std::string>{"Help.html", "Hidden.txt", "Install.exe", "Pictures", "Readme.txt",
                                                      "Send me an email.url", "System.txt", "Visit my site.url"}))
            << chosen;
        EXPECT_EQ(Entries(Package() + "Pictures"), std::vector<std::string>{"Sample.bmp"}) << chosen;
        EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    }
}

TEST_F(Installer, AProgramFileThatCannotBeReplacedEndsTheInstallWithBothNames)
{
    ASSERT_TRUE(::CreateDirectoryA(Installed().c_str(), nullptr));
    Write(ProgramFile(), "a program in use");
    {
        // Held open without leave to delete it, as a running program is.
        UniqueFileHandle held(
            ::CreateFileA(ProgramFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->InstallToEdit->SetText(Root() + "Chosen");
        InstallChosen(*form, Outcome::Failed);
    }
    EXPECT_TRUE(Shows("* Function: \"MyRenameFile\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to rename.\"\r\n* Parameter 1: \"" + Installed() +
                      "Install.exe\"\r\n* Parameter 2: \"" + ProgramFile() + "\""))
        << Shown;
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::Install\"")) << Shown;
    // The copy was done; nothing after the rename was.
    EXPECT_TRUE(FileOrFolderExists(Installed() + "Install.exe"));
    EXPECT_EQ(Content(ProgramFile()), "a program in use");
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, AnUninstallLeavesOnlyTheRunningProgramAndItsFolder)
{
    InstallIntoChosenFolder();
    Write(Installed() + "Tessarine.ini", "[Options]\r\n");
    Write(Installed() + "Errors.log", "**********");
    Write(Installed() + "Read-only.txt", "r", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    ::CreateDirectoryA((Installed() + "TessarineGames").c_str(), nullptr); // the game may have made it
    Write(Installed() + "TessarineGames\\Evening.tsg", "[Game]\r\n");
    {
        UniqueFileHandle running(
            ::CreateFileA(ProgramFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(running);
        auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
        Dialogs.ExpectMessageBox("Delete directory \"" + Installed() + "\" (and all contained files)?", "Query",
                                 QueryFlags, IDOK);
        Dialogs.ExpectMessageBox(FinalMessage, "Message", InfoFlags, IDOK);
        Click(form->InstallButton);
        EXPECT_FALSE(form->GetVisible());
    }
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Tessarine.exe"});
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, ASecondUninstallWithoutTheMenuFolderReportsItAndKeepsTheEntry)
{
    InstallIntoChosenFolder();
    for (const std::string& link : Entries(MenuFolder()))
        ::DeleteFileA((MenuFolder() + link).c_str());
    ASSERT_TRUE(::RemoveDirectoryA(MenuFolder().c_str()));
    auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
    Dialogs.ExpectMessageBox("Delete directory \"" + Installed() + "\" (and all contained files)?", "Query",
                             QueryFlags, IDOK);
    ExpectErrorWindow();
    Click(form->InstallButton);

    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to uninstall program.\r\n")) << Shown;
    EXPECT_TRUE(Shows("* Function: \"DeleteDirectoryNoErrors\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Can not find directory.\"\r\n* Parameter 1: \"" +
                      RemovePathDelimiter(MenuFolder()) + "\""))
        << Shown;
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_EQ(UninstallValue("DisplayName"), "Tessarine");
}

TEST_F(Installer, F1ShowsTheWindowsTopicOrTheLicenceTermsOnTheirButton)
{
    RecordedHelp help;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    for (TWinControl* control : {static_cast<TWinControl*>(form->ReadmeMemo),
                                 static_cast<TWinControl*>(form->LicenseTermsButton),
                                 static_cast<TWinControl*>(form->CancelButton)}) {
        control->SetFocus();
        PressKey(control->Handle(), VK_F1);
    }
    EXPECT_EQ(help.Contexts, (std::vector<int>{200, 300, 200}));
    EXPECT_TRUE(form->GetVisible());
}

TEST_F(Installer, TheContactButtonsWriteAboutTheProductAndOpenTheSites)
{
    RecordedLaunches launches;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Click(form->SendEmailButton);
    Click(form->SendEmail2Button);
    Click(form->VisitMySiteButton);
    Click(form->VisitMySite2Button);
    ASSERT_EQ(launches.MailCalls.size(), 2u);
    EXPECT_EQ(launches.MailCalls[0].RecipientAddress, Settings::ContactMailAddress);
    EXPECT_EQ(launches.MailCalls[1].RecipientAddress, Settings::ContactMailAddress2);
    for (const MailCall& mail : launches.MailCalls)
        EXPECT_EQ(mail.Subject, "General comment on Tessarine");
    ASSERT_EQ(launches.ShellCalls.size(), 2u);
    EXPECT_EQ(launches.ShellCalls[0].File, Settings::WebSiteAddress);
    EXPECT_EQ(launches.ShellCalls[1].File, Settings::WebSiteAddress2);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(form->GetVisible());
}

TEST_F(Installer, ASiteThatCannotBeOpenedIsReportedAsTheButtonsFailure)
{
    RecordedLaunches launches;
    launches.ShellError = ERROR_NO_ASSOCIATION;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    ExpectErrorWindow();
    Click(form->VisitMySiteButton);
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open link.\r\n")) << Shown;
    EXPECT_TRUE(Shows(std::string("* Parameter 1: \"") + Settings::WebSiteAddress + "\"")) << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(Installer, AnInstalledGameThatCannotBeStartedIsReportedAndTheInstallationStays)
{
    RecordedLaunches launches;
    launches.ShellError = ERROR_ACCESS_DENIED;
    launches.FailingFile = ProgramFile();
    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->InstallToEdit->SetText(Root() + "Chosen\\");
    InstallChosen(*form, Outcome::Failed);
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::Install\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to run file.\"\r\n* Parameter 1: \"" + ProgramFile() + "\"")) << Shown;
    EXPECT_TRUE(Shows("* System error code: 5\r\n")) << Shown;
    ASSERT_EQ(launches.ShellCalls.size(), 1u);
    EXPECT_EQ(launches.ShellCalls[0].File, ProgramFile());
    EXPECT_TRUE(FileOrFolderExists(ProgramFile()));
    EXPECT_TRUE(FileOrFolderExists(DesktopLink()));
    EXPECT_EQ(Entries(MenuFolder()).size(), 6u);
    EXPECT_EQ(UninstallValue("DisplayName"), "Tessarine");
}
