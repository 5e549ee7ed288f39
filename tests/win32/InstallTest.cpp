// The installer window with its install and uninstall, on a package folder
// made for each test (support/InstallerFixture.h).
#include "text/AnsiCodePage.h"
#include "gui/Application.h"
#include "gui/Handles.h"
#include "gui/MemIniFile.h"
#include "gui/Registry.h"
#include "support/Input.h"
#include "support/InstallerFixture.h"
#include "support/Launches.h"
#include "support/RealDialogs.h"
#include "support/ShellLinks.h"
#include "install/GameFileType.h"
#include "system/ErrorPlatform.h"
#include "system/Program.h"
#include "system/Settings.h"
#include "system/Utilities.h"

#include <gtest/gtest.h>

#include <winternl.h>

#include <cctype>

// Drives the installer's form by clicks and key presses, then checks what that left in the
// folders, the shortcuts, the registry and the error report. A test builds the form with MakeForm
// from a program path and its switches, which decide between installing and uninstalling, and may
// then choose another target folder. Answers to the expected dialogs are set on the shared Dialogs
// script before the click that raises them, because the questions come up while the click is being
// handled. Installs that succeed really start the installed game, so it has to be closed again
// before its files are compared, replaced or deleted. The later tests compare whole snapshots of
// an installation around a failed reinstall, and use Unicode folder names and the registered type
// of saved games.
TEST_F(Installer, ShowsTheInstallTextsTheProgramsFolderAndTheReadme)
{
    // The name is in capitals here and "Install.exe" in the other tests; both give the install
    // texts.
    auto form = MakeForm(Places(Package() + "INSTALL.EXE"));
    EXPECT_EQ(form->GetCaption(), "Install Tessarine");
    EXPECT_EQ(form->MainPanel->GetCaption(), "Welcome to Tessarine");
    EXPECT_EQ(form->VersionLabel->GetCaption(), "Version 2.4, released on 12.05.2003");
    EXPECT_EQ(form->InstallToLabel->GetCaption(), "The program's installation directory will be put in directory:");
    EXPECT_EQ(form->InstallButton->GetCaption(), "&Install");
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramsFolder);
    EXPECT_TRUE(form->InstallToEdit->GetReadOnly());
    EXPECT_TRUE(form->BrowseButton->GetEnabled());
    EXPECT_EQ(form->ReadmeMemo->GetLines(), (std::vector<std::string>{"Tessarine", "", "A picture puzzle."}));
    EXPECT_EQ(form->InstructionsLabel->GetCaption(),
              "The program can be reinstalled without the need to uninstall its previous version. The existing "
              "options file will be preserved. If you want to repair the installed package, simply reinstall the "
              "program.");
    // EnterInTheReadmePressesInstall depends on this: it sends its key to the read-me without
    // moving the focus first.
    EXPECT_EQ(form->GetActiveControl(), form->ReadmeMemo);
    EXPECT_EQ(form->VisitMySiteButton->GetHint(), "If this doesn't work, try \"Visit my site (2)\" or the Internet");
    EXPECT_TRUE(form->VisitMySiteButton->GetShowHint());
}

TEST_F(Installer, TheUninstallSwitchInAnyCaseShowsTheProgramsOwnFolderAndNoBrowsing)
{
    // Nothing is installed at this point. The folder shown comes from the program path given to
    // Places, not from ProgramsFolder. The switch is in lower case here, while the shortcut and
    // the registry entry write "/Uninstall".
    auto form = MakeForm(Places(Installed() + "Tessarine.exe", {"/uninstall"}));
    EXPECT_EQ(form->GetCaption(), "Uninstall Tessarine");
    EXPECT_EQ(form->MainPanel->GetCaption(), "Bye from Tessarine");
    EXPECT_EQ(form->InstallToLabel->GetCaption(), "The following directory will be deleted:");
    EXPECT_EQ(form->InstallButton->GetCaption(), "Un&install");
    EXPECT_EQ(form->InstallToEdit->GetText(), Installed());
    EXPECT_TRUE(form->InstallToEdit->GetReadOnly());
    EXPECT_FALSE(form->BrowseButton->GetEnabled());
}

// The switch decides the mode, not the program's name: Install.exe with "/Uninstall" offers to
// delete the package folder it lies in. So the answer scripted here has to be Cancel, and the
// checks at the end look for the package's own files.
TEST_F(Installer, InstallExeStartedWithTheSwitchUninstallsAndDecliningChangesNothing)
{
    auto form = MakeForm(Places(Package() + "Install.exe", {"/Uninstall"}));
    EXPECT_EQ(form->GetCaption(), "Uninstall Tessarine");
    EXPECT_EQ(form->InstallToEdit->GetText(), Package());
    Dialogs.ExpectMessageBox(UninstallQuestion(Package()), "Query", QueryFlags, IDCANCEL);
    Click(form->InstallButton);
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(FileOrFolderExists(Package() + "Install.exe"));
    EXPECT_TRUE(FileOrFolderExists(Package() + "Readme.txt"));
}

// A missing read-me is no failure: the form is still built, the memo is empty and no error is
// raised.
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
    // The cancel comes first, while the edit still holds ProgramsFolder, so a cancel that emptied
    // the field would show.
    Dialogs.ExpectBrowseForFolder("", "", ScriptedDialogs::Cancel);
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramsFolder);
    // A drive root already ends in a backslash and must stay "D:\", not become "D:\\". The next
    // choice, "D:\Games", comes without one and gets exactly one.
    Dialogs.ExpectBrowseForFolder("", "", "D:\\");
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), "D:\\");
    Dialogs.ExpectBrowseForFolder("", "", "D:\\Games");
    Click(form->BrowseButton);
    EXPECT_EQ(form->InstallToEdit->GetText(), "D:\\Games\\");
}

TEST_F(Installer, WithoutAProgramsFolderInstallWarnsAndTheWindowCloses)
{
    // Has to be emptied before MakeForm, since the form already shows this folder when it is
    // built. The warning comes with the click on Install, not when the window opens, and the
    // window closes after it.
    ProgramsFolder = "";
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
    // The key below is sent to the memo's own window, so the test means something only if the memo
    // has the focus, as it would for a user.
    ASSERT_TRUE(form->ReadmeMemo->Focused());
    Dialogs.ExpectMessageBox("Install the program in directory \"" + ProgramsFolder + "Tessarine\"?", "Query",
                             QueryFlags, IDCANCEL);
    // The memo must hand Enter on to the default button instead of keeping it. The scripted
    // question proves that Install was pressed, and its Cancel keeps the install from starting.
    PressKey(form->ReadmeMemo->Handle(), VK_RETURN);
    PumpMessages();
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
}

TEST_F(Installer, TheHelpButtonsAskForTheWindowsTopicAndTheLicenceTerms)
{
    std::vector<int> asked;
    // Stands in for the real help, noting the topic number asked for and reporting the request as
    // handled.
    Application().OnHelp = [&](const std::string&, int context) {
        asked.push_back(context);
        return true;
    };
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Click(form->HelpButton);
    Click(form->LicenseTermsButton);
    // The handler holds a reference to the local list, while Application() lives on after this
    // test, so it has to be taken away before the list goes.
    Application().OnHelp = nullptr;
    // 200 is the window's own topic and 300 the licence terms, in the order of the two clicks.
    EXPECT_EQ(asked, (std::vector<int>{200, 300}));
    EXPECT_TRUE(form->GetVisible());
}

TEST_F(Installer, InstallsThePackageWithItsLinksAndEntryAndStartsTheGameWithoutItsOwnGuard)
{
    // As WinMain does, the installer holds the single-instance guard.
    ASSERT_FALSE(IsAnotherInstanceRunning("Tessarine"));
    // The game must come up although this process took the guard first. The mutex is closed only
    // after the install, so that closing cannot be what let the game start.
    InstallIntoChosenFolder();
    CloseInstanceMutex();

    // Besides what the started game made for itself: its games folder and its options.
    std::vector<std::string> copied = Entries(Installed());
    // The started game may or may not have written these two before it was closed, so they are
    // left out of the comparison.
    std::erase_if(copied, [](const std::string& name) { return name == "TessarineGames" || name == "Tessarine.ini"; });
    // The package has no Tessarine.exe: its Install.exe arrives under that name. Its Hidden.txt
    // and System.txt, listed in ThePackageIsNotInstalledIntoItself, are not installed.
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
    // Tessarine.lnk and Uninstall.lnk lead to the same program; the argument alone makes the
    // second one an uninstall. The other four open a file of the program folder.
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
    // The entry is a command line, so the path stands in quotes: without them a folder name with a
    // space would be split.
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + ProgramFile() + "\" /Uninstall");
}

// Installs twice and spoils the first installation in between. What belongs to the player
// (options, saved game) must come through the second install, and what belongs to the package
// (program, read-me, shortcut, entry) must be made anew.
TEST_F(Installer, AReinstallReplacesThePackagesFilesAndKeepsTheOptionsAndTheSavedGames)
{
    InstallIntoChosenFolder();
    // The value is checked after the second install through the file the game itself has written
    // back, so the game must have read 9 as well.
    Write(Installed() + "Tessarine.ini", "[TessarineGame]\r\nColumnsCount=9\r\n");
    ::CreateDirectoryA((Installed() + "TessarineGames").c_str(), nullptr); // the game may have made it
    Write(Installed() + "TessarineGames\\Evening.tsg", "[Game]\r\n");
    // Read-only on purpose: Windows refuses to overwrite or delete such a file until the attribute
    // is dropped, and the reinstall has to get past that.
    Write(Installed() + "Readme.txt", "an old read-me", FILE_ATTRIBUTE_READONLY);
    Write(ProgramFile(), "an old program");
    // With this shortcut and the registry entry gone, finding them at the end proves that the
    // second install wrote them and that they are not left from the first.
    ASSERT_TRUE(::DeleteFileA((MenuFolder() + "Help.lnk").c_str()));
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, UninstallRegistryKey("Tessarine").c_str());

    InstallIntoChosenFolder();
    // The reinstalled game has run and closed again, writing its options back: the choice survived.
    EXPECT_EQ(TMemIniFile(Installed() + "Tessarine.ini", AnsiCodePage()).ReadString("TessarineGame", "ColumnsCount", ""),
              "9");
    EXPECT_EQ(Content(Installed() + "TessarineGames\\Evening.tsg"), "[Game]\r\n");
    EXPECT_EQ(Content(Installed() + "Readme.txt"), Content(Package() + "Readme.txt"));
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Install.exe"));
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Help.lnk").Target, Installed() + "Help.html");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + ProgramFile() + "\" /Uninstall");
}

// The shortcuts are made for a fixed set of names, not for the files found: Help.lnk gets its
// target although Help.html was neither in the package nor installed.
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
    // The question names the folder the install would make, the chosen one with "Tessarine" added,
    // and without a backslash at the end.
    Dialogs.ExpectMessageBox("Install the program in directory \"" + ProgramsFolder + "Tessarine\"?", "Query",
                             QueryFlags, IDCANCEL);
    Click(form->InstallButton);
    EXPECT_FALSE(form->GetVisible());
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
    EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    EXPECT_TRUE(Entries(Root() + "Start menu").empty());
    EXPECT_FALSE(UninstallEntryExists());
    // A game window here would mean that the install had gone as far as starting the program.
    EXPECT_TRUE(FindTopLevelWindows("Tessarine game").empty());
}

TEST_F(Installer, ThePackageIsNotInstalledIntoItself)
{
    // Installing adds "Tessarine" to the chosen folder, so the first two choices would lead to a
    // new folder inside the package. The third is refused as well, though it is written in
    // capitals.
    for (const std::string& chosen : {Package(), Package() + "Pictures\\", Root() + "SETUP\\"}) {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetInstallFolder(WideFromUtf8(chosen));
        // No question is scripted: the refusal comes as an error window before the user is asked
        // to confirm.
        ExpectErrorWindow();
        Click(form->InstallButton);
        EXPECT_TRUE(Shows("The program cannot be installed into its own package.")) << chosen << "\n" << Shown;
        std::vector<std::string> package = Entries(Package());
        std::sort(package.begin(), package.end());
        // The listing includes Install.exe, Hidden.txt and System.txt, so it shows both that
        // nothing was added to the package and that nothing was taken from it.
        EXPECT_EQ(package, (std::vector<std::string>{"Help.html", "Hidden.txt", "Install.exe", "Pictures", "Readme.txt",
                                                      "Send me an email.url", "System.txt", "Visit my site.url"}))
            << chosen;
        EXPECT_EQ(Entries(Package() + "Pictures"), std::vector<std::string>{"Sample.bmp"}) << chosen;
        EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    }
}

TEST_F(Installer, AProgramFileThatCannotBeReplacedEndsTheInstallAndLeavesTheFolderAsItWas)
{
    // Only the program file stands in the folder, so anything else found there afterwards came
    // from the failed install.
    ASSERT_TRUE(::CreateDirectoryA(Installed().c_str(), nullptr));
    Write(ProgramFile(), "a program in use");
    {
        // Held open without leave to delete it, as a running program is.
        UniqueFileHandle held(
            ::CreateFileA(ProgramFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        // Moving a file needs delete access, which a handle opened with read sharing alone denies
        // to others. The install therefore fails with a sharing violation when it tries to move
        // the old program away.
        InstallChosen(*form, Outcome::Failed,
                      "Failed to install program. " + GetSystemErrorText(ERROR_SHARING_VIOLATION));
    }
    // The report carries the chain of the failure: the inner function with its step and the file
    // concerned, then the form's method that called it. Code 32 is ERROR_SHARING_VIOLATION.
    EXPECT_TRUE(Shows("* Function: \"InstallPackage\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to move file.\"\r\n* Parameter 1: \"" + ProgramFile() + "\"")) << Shown;
    EXPECT_TRUE(Shows("* System error code: 32\r\n")) << Shown;
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::Install\"")) << Shown;
    // Nothing of the package came in, nothing of the install is left over, and nothing after the copy was done.
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Tessarine.exe"});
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
    // Read-only and hidden at once: the uninstall must find the file in spite of the one attribute
    // and delete it in spite of the other.
    Write(Installed() + "Read-only.txt", "r", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    ::CreateDirectoryA((Installed() + "TessarineGames").c_str(), nullptr); // the game may have made it
    Write(Installed() + "TessarineGames\\Evening.tsg", "[Game]\r\n");
    {
        // Stands in for the running program, whose file Windows does not let anyone delete. The
        // handle has to stay open for the whole uninstall, or Tessarine.exe would go too, as it
        // does in ASecondUninstallWithoutTheMenuFolderReportsItAndKeepsTheEntry.
        UniqueFileHandle running(
            ::CreateFileA(ProgramFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(running);
        auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
        // The 1 is the number of saved games the question warns about, here Evening.tsg.
        Dialogs.ExpectMessageBox(UninstallQuestion(Installed(), 1), "Query", QueryFlags, IDOK);
        Dialogs.ExpectMessageBox(FinalMessage, "Message", InfoFlags, IDOK);
        Click(form->InstallButton);
        EXPECT_FALSE(form->GetVisible());
    }
    // The games folder, the log and the read-only file are gone; what stays is the one file that
    // was held and, because of it, the folder.
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Tessarine.exe"});
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, ASecondUninstallWithoutTheMenuFolderReportsItAndKeepsTheEntry)
{
    InstallIntoChosenFolder();
    // RemoveDirectory takes only an empty folder, so the shortcuts go first. The list of names is
    // complete before the first one is deleted.
    for (const std::string& link : Entries(MenuFolder()))
        ::DeleteFileA((MenuFolder() + link).c_str());
    ASSERT_TRUE(::RemoveDirectoryA(MenuFolder().c_str()));
    auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
    Dialogs.ExpectMessageBox(UninstallQuestion(Installed()), "Query", QueryFlags, IDOK);
    ExpectErrorWindow();
    Click(form->InstallButton);

    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to uninstall program.\r\n")) << Shown;
    EXPECT_TRUE(Shows("* Function: \"DeleteDirectoryNoErrors\"")) << Shown;
    // The report gives the folder without its closing backslash, hence the trimmed path.
    EXPECT_TRUE(Shows("* Description: \"Can not find directory.\"\r\n* Parameter 1: \"" +
                      RemovePathDelimiter(MenuFolder()) + "\""))
        << Shown;
    // The missing menu folder did not save the program folder or the desktop shortcut from
    // deletion, but the registry entry is still there after the failure.
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_EQ(UninstallValue("DisplayName"), "Tessarine");
}

TEST_F(Installer, F1ShowsTheWindowsTopicOrTheLicenceTermsOnTheirButton)
{
    RecordedHelp help;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    // The three controls are of different classes, and a braced list in a loop needs one element
    // type, so they are cast to their common base.
    for (TWinControl* control : {static_cast<TWinControl*>(form->ReadmeMemo),
                                 static_cast<TWinControl*>(form->LicenseTermsButton),
                                 static_cast<TWinControl*>(form->CancelButton)}) {
        control->SetFocus();
        PressKey(control->Handle(), VK_F1);
    }
    // The licence button has a topic of its own, 300. The read-me and the Cancel button lead to
    // the window's topic, 200.
    EXPECT_EQ(help.Contexts, (std::vector<int>{200, 300, 200}));
    EXPECT_TRUE(form->GetVisible());
}

TEST_F(Installer, F1PressedOnTheKeyboardOnceAsksForTheWindowsTopicOnce)
{
    RecordedHelp help;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    ::SetForegroundWindow(form->Handle());
    form->CancelButton->SetFocus();
    // This call names no window, so the key goes wherever the keyboard input goes; that is why the
    // form is first brought to the front and a control focused.
    PressKeyOnKeyboard(VK_F1);
    // Windows can turn one press of F1 into both a key message and a help message. Code that
    // answered both would leave 200 twice in the list.
    EXPECT_EQ(help.Contexts, std::vector<int>{200});
}

TEST_F(Installer, TheContactButtonsWriteAboutTheProductAndOpenTheSites)
{
    // Takes the mail and shell calls in place of the system, so that the clicks can be checked by
    // what they asked for.
    RecordedLaunches launches;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    Click(form->SendEmailButton);
    Click(form->SendEmail2Button);
    Click(form->VisitMySiteButton);
    Click(form->VisitMySite2Button);
    // An ASSERT, because the lines below index the list and must not run if a call is missing.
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
    // Set before the click: the recorded launch then fails as if Windows knew no program for the
    // link.
    launches.ShellError = ERROR_NO_ASSOCIATION;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    ExpectErrorWindow();
    Click(form->VisitMySiteButton);
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open link.\r\n")) << Shown;
    EXPECT_TRUE(Shows(std::string("* Parameter 1: \"") + Settings::WebSiteAddress + "\"")) << Shown;
    // The failure has been dealt with once it is shown: the status is back to fsPerfect, so the
    // next click does not start out with an old error.
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(Installer, AnInstalledGameThatCannotBeStartedIsReportedAndTheInstallationStays)
{
    RecordedLaunches launches;
    launches.ShellError = ERROR_ACCESS_DENIED;
    // Limits the scripted error to the installed program's launch.
    launches.FailingFile = ProgramFile();
    auto form = MakeForm(Places(Package() + "Install.exe"));
    // Here the chosen folder ends in a backslash, in other tests it does not; both lead to the
    // same program folder.
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen\\"));
    InstallChosen(*form, Outcome::Failed, "Failed to install program. " + GetSystemErrorText(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::Install\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to run file.\"\r\n* Parameter 1: \"" + ProgramFile() + "\"")) << Shown;
    EXPECT_TRUE(Shows("* System error code: 5\r\n")) << Shown;
    ASSERT_EQ(launches.ShellCalls.size(), 1u);
    EXPECT_EQ(launches.ShellCalls[0].File, ProgramFile());
    // Starting the game comes after all the rest, so its failure finds the files, both sets of
    // shortcuts and the entry in place, and none of them is taken back. This differs from a
    // failure while copying, which leaves the previous state.
    EXPECT_TRUE(FileOrFolderExists(ProgramFile()));
    EXPECT_TRUE(FileOrFolderExists(DesktopLink()));
    EXPECT_EQ(Entries(MenuFolder()).size(), 6u);
    EXPECT_EQ(UninstallValue("DisplayName"), "Tessarine");
}

namespace {

// What an installation leaves, to compare before and after: every file of
// the program folder with its content (what the started game writes for
// itself aside), the shortcuts with their targets, and the entry.
struct InstallationState {
    // Paths are relative to the program folder, such as "Pictures\Sample.bmp", each with the
    // file's content.
    std::vector<std::pair<std::wstring, std::string>> Files;
    std::vector<std::pair<std::string, std::string>> Links;
    std::optional<std::string> Entry;
    // Compares member by member, and the lists in order: the same files listed in another order
    // would count as different.
    bool operator==(const InstallationState&) const = default;
};

// Walks the folder and its subfolders and lets the prefix grow on the way down: from an empty
// prefix, "Pictures" passes on "Pictures\", and its file is stored as "Pictures\Sample.bmp". An
// empty folder adds nothing, so a snapshot does not show whether one exists.
void AddFiles(const std::wstring& folder, const std::wstring& prefix,
              std::vector<std::pair<std::wstring, std::string>>& files)
{
    for (const std::wstring& name : WideEntries(folder)) {
        const std::wstring path = AddPathDelimiter(folder) + name;
        if (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            AddFiles(path, prefix + name + L"\\", files);
        else
            files.emplace_back(prefix + name, Content(path));
    }
}

std::string LinkTarget(const std::string& link)
{
    // A missing shortcut gets a text of its own, so that its loss shows as a difference between
    // two snapshots.
    return FileOrFolderExists(link) ? ReadShellLink(link).Target : std::string("(none)");
}

// The working folder of another process, from its process parameters (the
// 32-bit layout: their place at 0x10 of the environment block, the current
// folder's name at 0x24 of them).
std::wstring CurrentFolderOf(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic{};
    // Any status but 0 counts as failure, and the caller gets an empty name, as it does when one
    // of the reads below fails.
    if (::NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return {};
    uint32_t parameters = 0;
    // The counted string as a 32-bit process holds it: two 16-bit lengths, then a 32-bit address.
    // That address is valid in the other process only, so it is kept as a number and read through
    // ReadProcessMemory.
    struct {
        USHORT Length;
        USHORT MaximumLength;
        uint32_t Buffer;
    } folder{};
    // The cast to a char pointer makes the offset count bytes; added to the block's own pointer
    // type it would count whole blocks.
    if (!::ReadProcessMemory(process, reinterpret_cast<const char*>(basic.PebBaseAddress) + 0x10, &parameters,
                             sizeof parameters, nullptr) ||
        !::ReadProcessMemory(process, reinterpret_cast<const void*>(uintptr_t(parameters) + 0x24), &folder,
                             sizeof folder, nullptr))
        return {};
    // Length is in bytes and leaves out any closing null: 26 bytes make 13 characters.
    std::wstring name(folder.Length / sizeof(wchar_t), L'\0');
    if (!::ReadProcessMemory(process, reinterpret_cast<const void*>(uintptr_t(folder.Buffer)), name.data(),
                             folder.Length, nullptr))
        return {};
    return name;
}

// Answers as scripted, but shows the copy's failure box for real, so that a
// test sees what window it belongs to.
class RealFailureBox final : public TDialogService {
public:
    // Puts itself in place of the script, and the destructor puts the script back. The script must
    // therefore outlive this object, and the boxes it should catch must come up during its
    // lifetime.
    explicit RealFailureBox(ScriptedDialogs& script) : Script(script) { SetDialogService(this); }
    ~RealFailureBox() override { SetDialogService(&Script); }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override
    {
        // This one text goes to a real box, which waits until something presses a button in it;
        // any other message is answered by the script.
        if (text == "Failed to process directory.")
            return ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
        return Script.MessageBox(owner, text, caption, flags);
    }
    int ShowModal(TForm& form) override { return Script.ShowModal(form); }
    void Beep(UINT type) override { Script.Beep(type); }
    bool OpenFile(HWND owner, const std::string& filter, std::string& fileName) override
    {
        return Script.OpenFile(owner, filter, fileName);
    }
    bool SaveFile(HWND owner, const std::string& filter, std::string& fileName) override
    {
        return Script.SaveFile(owner, filter, fileName);
    }
    bool BrowseForFolder(HWND owner, const std::string& caption, const std::string& root,
                         std::string& folder) override
    {
        return Script.BrowseForFolder(owner, caption, root, folder);
    }

private:
    ScriptedDialogs& Script;
};

// Adds to the fixture a snapshot of an installation and a changed package, so that a reinstall can
// be checked for having replaced all of it or nothing.
class Reinstaller : public Installer {
protected:
    InstallationState State() const
    {
        InstallationState state;
        AddFiles(WideFromUtf8(Installed()), L"", state.Files);
        // The started game writes this file by itself, so it may differ without the installer
        // having touched it.
        std::erase_if(state.Files, [](const auto& file) { return file.first == L"Tessarine.ini"; });
        // The desktop shortcut is listed even when it is missing, while the menu's shortcuts are
        // taken from what the folder holds, so one more or one less changes the length of the
        // list.
        state.Links.emplace_back("desktop", LinkTarget(DesktopLink()));
        for (const std::string& link : Entries(MenuFolder()))
            state.Links.emplace_back(link, LinkTarget(MenuFolder() + link));
        state.Entry = UninstallValue("UninstallString");
        return state;
    }

    // A new version of every file in the package, so that an old file is told from a new one.
    void ChangePackage()
    {
        // Each file gets a text with its own name in it, so two files mixed up would show too.
        // Install.exe is not changed: it must still run once installed and match TESSARINE_EXE.
        for (const char* name : {"Help.html", "Readme.txt", "Send me an email.url", "Visit my site.url",
                                 "Pictures\\Sample.bmp"})
            Write(Package() + name, "a newer " + std::string(name));
        // This file and the next were not in the earlier package, so they show whether a
        // broken-off reinstall leaves new files behind.
        Write(Package() + "Pictures\\New.bmp", "a new picture");
        Write(Package() + "New.txt", "a new file");
    }
};

// The parameter is the file to hold open, as a path inside the program folder.
class ReinstallCutOff : public Reinstaller, public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(ReinstallCutOff, LeavesThePreviousInstallationWhole)
{
    InstallIntoChosenFolder();
    ChangePackage();
    // A file the package does not know, with a name that begins like the games folder's. It is
    // part of the snapshot and must come through unchanged.
    Write(Installed() + "TessarineGames.txt", "the player's own");
    // Taken after the player's file is written and before the failing install, so that the install
    // is the only thing between the two snapshots.
    const InstallationState before = State();
    {
        // Held open without sharing: neither copied over, nor moved, nor deleted.
        const std::string held = Installed() + GetParam();
        UniqueFileHandle file(::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file) << held;
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        InstallChosen(*form, Outcome::Failed,
                      "Failed to install program. " + GetSystemErrorText(ERROR_SHARING_VIOLATION));
    }
    // The second snapshot reads the content of the held file, which the exclusive handle would
    // refuse; the block above has to close it first.
    EXPECT_TRUE(State() == before) << "held: " << GetParam();
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Install.exe"));
    EXPECT_TRUE(FindTopLevelWindows("Tessarine game").empty());
}

INSTANTIATE_TEST_SUITE_P(AtEachFile, ReinstallCutOff,
                         testing::Values("Help.html", "Pictures\\Sample.bmp", "Readme.txt", "Send me an email.url",
                                         "Tessarine.exe", "Visit my site.url"),
                         [](const testing::TestParamInfo<const char*>& file) {
                             std::string name = file.param;
                             // Test names may hold only letters, digits and underscores, so
                             // "Pictures\Sample.bmp" becomes "PicturesSamplebmp". The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST_F(Reinstaller, AReadOnlyProgramFileIsReplaced)
{
    InstallIntoChosenFolder();
    ChangePackage();
    // Different content as well as the attribute: without it, a program that was never replaced
    // would still match TESSARINE_EXE below.
    Write(ProgramFile(), "an old program", FILE_ATTRIBUTE_READONLY);
    InstallIntoChosenFolder();
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));
    EXPECT_EQ(Content(Installed() + "Readme.txt"), "a newer Readme.txt");
    EXPECT_EQ(Content(Installed() + "Pictures\\New.bmp"), "a new picture");
    // Nothing of the install's own work is left behind.
    for (const char* aside : {"~Install.new", "~Install.old", "Install.exe"})
        EXPECT_FALSE(FileOrFolderExists(Installed() + aside)) << aside;
}

TEST_F(Reinstaller, WhatHoldsTheNamesTheInstallerWorksUnderStays)
{
    InstallIntoChosenFolder();
    // One working name is taken by a folder with a file in it, the other by a plain file. The
    // install has to work under other names and must neither use nor clear away these two.
    ASSERT_TRUE(::CreateDirectoryA((Installed() + "~Install.old").c_str(), nullptr));
    Write(Installed() + "~Install.old\\Mine.txt", "mine");
    Write(Installed() + "~Install.new", "mine too");
    ChangePackage();
    InstallIntoChosenFolder();
    EXPECT_EQ(Content(Installed() + "Readme.txt"), "a newer Readme.txt");
    EXPECT_EQ(Content(Installed() + "~Install.old\\Mine.txt"), "mine");
    EXPECT_EQ(Content(Installed() + "~Install.new"), "mine too");
    // The numbered names are free before the install, so anything found under them now would be
    // its leftovers.
    for (const char* aside : {"~Install.new.2", "~Install.old.2"})
        EXPECT_FALSE(FileOrFolderExists(Installed() + aside)) << aside;
}

TEST_F(Installer, TheInstalledGameStartsInItsOwnFolder)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
    InstallChosen(*form, Outcome::Installed);
    std::wstring folder;
    // The folder is read in the callback, while the game still runs; once it has ended, its memory
    // can no longer be read.
    EXPECT_TRUE(CloseStartedGame(ProgramFile(), [&](HANDLE game) { folder = CurrentFolderOf(game); }));
    // Compares the files behind the paths and not their spelling, which may differ, for example in
    // the closing backslash. A failed read gives an empty name and so fails here.
    EXPECT_TRUE(IsSameFile(Utf8FromWide(folder), Installed())) << Utf8FromWide(folder);
}

TEST_F(Installer, TheCopysFailureBoxBelongsToTheInstallerWindow)
{
    RealFailureBox realBox(Dialogs);
    // Both start with the values that fail the checks below, so the test cannot pass if the box
    // never came up.
    HWND owner = nullptr;
    bool windowEnabled = true;
    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
    {
        // Held without sharing: the package's read-me cannot be copied.
        UniqueFileHandle held(::CreateFileA((Package() + "Readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        // The real box blocks this thread inside InstallChosen until a button is pressed, so the
        // driver has to be waiting before the click. It notes the owner and whether the form is
        // enabled while the box is open, as both can be seen only then.
        DialogDriver box([&](HWND dialog) {
            owner = ::GetWindow(dialog, GW_OWNER);
            windowEnabled = ::IsWindowEnabled(form->Handle());
            PressButton(dialog, IDCANCEL);
        });
        InstallChosen(*form, Outcome::Failed,
                      "Failed to install program. " + GetSystemErrorText(ERROR_SHARING_VIOLATION));
        // Ends the driver's work before its list of problems is read.
        box.Finish();
        EXPECT_EQ(box.Problems(), "");
    }
    EXPECT_EQ(owner, form->Handle());
    EXPECT_FALSE(windowEnabled) << "the installer window could be used behind the box";
    EXPECT_TRUE(Shows("* Description: \"Failed to copy file.\"\r\n* Parameter 1: \"" + Package() + "Readme.txt\""))
        << Shown;
    // The very first install failed, so not even the program folder may be left.
    EXPECT_FALSE(FileOrFolderExists(Installed()));
}

// Installs the program into two folders. The desktop shortcut, menu folder, registry entry and
// file type exist once and follow the latest install, so an uninstall may take them only if they
// lead to its own program.
TEST_F(Installer, UninstallingOneCopyLeavesTheShortcutsAndTheEntryOfAnother)
{
    InstallIntoChosenFolder();
    const std::string other = Root() + "Other\\Tessarine\\";
    ASSERT_TRUE(::CreateDirectoryA((Root() + "Other").c_str(), nullptr));
    {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetInstallFolder(WideFromUtf8(Root() + "Other"));
        Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(other) + "\"?", "Query",
                                 QueryFlags, IDOK);
        Click(form->InstallButton);
        EXPECT_TRUE(CloseStartedGame(other + "Tessarine.exe"));
    }
    // The ground for what follows: if the second install had not taken over the shortcut, its
    // survival below would prove nothing about the uninstall.
    ASSERT_EQ(ReadShellLink(DesktopLink()).Target, other + "Tessarine.exe");

    EXPECT_EQ(GameFileTypeProgram(), WideFromUtf8(other + "Tessarine.exe"));

    // Run from the first copy, whose folder goes while the shared places still name the other
    // copy.
    UninstallRun(ProgramFile());
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_EQ(GameFileTypeProgram(), WideFromUtf8(other + "Tessarine.exe"));
    EXPECT_EQ(ReadShellLink(DesktopLink()).Target, other + "Tessarine.exe");
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Tessarine.lnk").Target, other + "Tessarine.exe");
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Uninstall.lnk").Target, other + "Tessarine.exe");
    EXPECT_EQ(Entries(MenuFolder()).size(), 6u);
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + other + "Tessarine.exe\" /Uninstall");

    // The other copy's own uninstall takes them.
    UninstallRun(other + "Tessarine.exe");
    EXPECT_EQ(GameFileTypeProgram(), L"");
    EXPECT_FALSE(FileOrFolderExists(other));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, AnUninstallLeavesWhatTheUserPutIntoTheStartMenuFolder)
{
    InstallIntoChosenFolder();
    Write(MenuFolder() + "My notes.txt", "the player's own");
    UninstallRun(ProgramFile());
    // Only the installer's own six shortcuts go. The folder stays because it is not empty, and
    // this is no failure: the entry is removed as usual.
    EXPECT_EQ(Entries(MenuFolder()), std::vector<std::string>{"My notes.txt"});
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, NamesOutsideTheCodePageAreInstalledAndUninstalled)
{
    // Greek and Japanese letters have no place in a Western code page.
    const std::wstring folderName = L"Spiele \u03A9\u03BC\u03AD\u03B3\u03B1";
    const std::wstring fileName = L"\u65E5\u672C.bmp";
    // On a machine whose code page has these letters the names would pass through it unharmed and
    // the test would prove nothing, so it stops here.
    ASSERT_FALSE(AnsiCodePage().FromUtf8(Utf8FromWide(folderName))) << "the test needs names outside the code page";
    // The package itself lies in such a folder, and holds such names.
    const std::wstring setup = WideFromUtf8(Root()) + L"Setup " + folderName + L"\\";
    const std::wstring package = setup + L"Tessarine\\";
    ASSERT_TRUE(::CreateDirectoryW(setup.c_str(), nullptr));
    // The whole package moves, so Package() leads nowhere from here on and the wide path has to be
    // used.
    ASSERT_TRUE(::MoveFileW(WideFromUtf8(Package()).c_str(), package.c_str()));
    ASSERT_TRUE(::CreateDirectoryW((package + folderName).c_str(), nullptr));
    Write(package + folderName + L"\\" + fileName, "a picture");

    auto form = MakeForm(Places(package + L"Install.exe"));
    EXPECT_EQ(form->ReadmeMemo->GetLines(), (std::vector<std::string>{"Tessarine", "", "A picture puzzle."}));
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
    InstallChosen(*form, Outcome::Installed);
    EXPECT_TRUE(CloseStartedGame(ProgramFile())) << "the installed game did not start";
    const std::wstring installed = WideFromUtf8(Installed());
    EXPECT_EQ(Content(installed + folderName + L"\\" + fileName), "a picture");
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));

    // The player keeps games in folders of any name.
    ASSERT_TRUE(::CreateDirectoryW((installed + L"TessarineGames").c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(::CreateDirectoryW((installed + L"TessarineGames\\" + folderName).c_str(), nullptr));
    // The saved game lies one folder deeper than usual. The uninstall question must still count
    // it, which is the 1 passed to UninstallRun below.
    Write(installed + L"TessarineGames\\" + folderName + L"\\" + fileName + L".tsg", "[Game]\r\n");
    UninstallRun(ProgramFile(), 1);
    EXPECT_FALSE(FileOrFolderExists(installed));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, AProgramFolderOfAnyNameIsInstalledRunsFromThereAndIsUninstalled)
{
    // Cyrillic, Japanese and an emoji: "Игры 写真 🎲", none of it in a Western code page.
    const std::string chosen = Root() + "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE5\x86\x99\xE7\x9C\x9F \xF0\x9F\x8E\xB2";
    ASSERT_FALSE(AnsiCodePage().FromUtf8(chosen)) << "the test needs a name outside the code page";
    ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(chosen).c_str(), nullptr));
    const std::string installed = chosen + "\\Tessarine\\";
    const std::string program = installed + "Tessarine.exe";

    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->SetInstallFolder(WideFromUtf8(chosen));
    // The edit must show the name as it was chosen, not with question marks for letters the code
    // page lacks.
    EXPECT_EQ(form->InstallToEdit->GetText(), chosen);
    Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(installed) + "\"?", "Query",
                             QueryFlags, IDOK);
    Click(form->InstallButton);
    // The game starts from there and keeps its games and options there.
    EXPECT_TRUE(CloseStartedGame(program)) << "the installed game did not start";
    EXPECT_EQ(Content(program), Content(WindowsPathOf(TESSARINE_EXE)));
    EXPECT_TRUE(FileOrFolderExists(installed + "TessarineGames"));
    EXPECT_NE(Content(installed + "Tessarine.ini").find("[TessarineGame]"), std::string::npos);

    // Its shortcuts, its entry and the saved games' type lead there.
    const ShellLinkContent desktop = ReadShellLink(DesktopLink());
    EXPECT_EQ(desktop.Target, program);
    EXPECT_EQ(desktop.WorkingFolder, installed);
    // Its path for readers of the code page alone is the program's short name, not one made of "?".
    EXPECT_TRUE(AnsiCodePage().FromUtf8(desktop.StoredPath)) << desktop.StoredPath;
    // The stored path may be spelled differently from the program's long path, so the two are
    // compared as files and not as text.
    EXPECT_TRUE(IsSameFile(desktop.StoredPath, program)) << desktop.StoredPath;
    // The player's double click on it starts the game.
    RunFile(DesktopLink(), "", "", true, false);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    // The game started by the install was closed further up, so the one found here can only come
    // from the shortcut.
    EXPECT_TRUE(CloseStartedGame(program)) << "the desktop shortcut did not start the game";
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Tessarine.lnk").Target, program);
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Uninstall.lnk").Target, program);
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Uninstall.lnk").Arguments, "/Uninstall");
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Readme.lnk").Target, installed + "Readme.txt");
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + program + "\" /Uninstall");
    EXPECT_EQ(GameFileTypeProgram(), WideFromUtf8(program));

    UninstallRun(program);
    EXPECT_FALSE(FileOrFolderExists(installed));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_EQ(GameFileTypeProgram(), L"");
}

// Follows the registration of the saved games' type through its life: made by the install with a
// command that leads to the installed program, and removed with both of its keys by the uninstall.
TEST_F(Installer, AGameFileOpensInTheInstalledGameUntilItsUninstall)
{
    InstallIntoChosenFolder();
    EXPECT_TRUE(GameFilesOpenWithTheType());
    EXPECT_EQ(GameFileTypeProgram(), WideFromUtf8(ProgramFile()));
    TRegistry classes;
    // The false asks to open an existing key without creating it, so the result tells whether the
    // key is there.
    ASSERT_TRUE(classes.OpenKey("Software\\Classes\\Tessarine.Game\\shell\\open\\command", false));
    // Let go before the uninstall, which has to delete this key.
    classes.CloseKey();

    UninstallRun(ProgramFile());
    EXPECT_EQ(GameFileTypeProgram(), L"");
    EXPECT_FALSE(classes.OpenKey("Software\\Classes\\Tessarine.Game", false));
    EXPECT_FALSE(classes.OpenKey("Software\\Classes\\.tsg", false));
}

TEST_F(Installer, AnUninstallLeavesTheGameFilesToAProgramThatTookThemSince)
{
    InstallIntoChosenFolder();
    TRegistry classes;
    ASSERT_TRUE(classes.OpenKey("Software\\Classes\\.tsg", false));
    // The unnamed value of an extension's key names the type that opens it. Changing it is what
    // another program does when it takes over the extension.
    classes.WriteString("", "Other.Program");
    classes.CloseKey();
    UninstallRun(ProgramFile());
    // Its own type goes; the extension stays the other program's.
    EXPECT_EQ(GameFileTypeProgram(), L"");
    EXPECT_FALSE(classes.OpenKey("Software\\Classes\\Tessarine.Game", false));
    ASSERT_TRUE(classes.OpenKey("Software\\Classes\\.tsg", false));
    classes.CloseKey();
    EXPECT_FALSE(GameFilesOpenWithTheType());
    // The uninstall rightly left this key, so the test removes it itself; otherwise it would stay
    // in the registry for later tests, one of which expects it to be gone.
    classes.DeleteKey("Software\\Classes\\.tsg");
}
