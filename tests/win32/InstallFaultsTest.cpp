// The installer beside what only the host can make: Unix links, which Wine
// shows as the links of each case; a disk too small for a second copy (a
// small tmpfs); a program file the file system refuses to change; a second
// drive letter for the same folder, and a drive whose root is a package.
// install_faults.sh makes each case's folder, named after its test, in
// TESSARINE_FAULT_TREE, and says in the other variables what it could make.
#include "support/InstallerFixture.h"
#include "support/ShellLinks.h"
#include "system/ErrorPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Drives the installer's window through installs, reinstalls and uninstalls that meet a hostile
// file system, and checks what is left on disk, in the shortcuts and in the registry. The fixture
// moves the installer's folders into the prepared tree, so a test finds its links and locked files
// already in place. A test first proves that its condition exists or skips, then queues the
// expected message boxes and error window, and only then clicks, because the click runs the whole
// job. The text of the error window is afterwards read from Shown.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string cannot be made from a null pointer, so an unset variable reads as empty, and
    // the tests treat the two alike.
    return value ? value : "";
}

// GoogleTest makes a new object for each test, so each case gets a folder of its own. The
// constructor settles the paths, and SetUp then creates the folder before the base class sets up
// inside it.
class InstallFaults : public Installer {
protected:
    InstallFaults()
    {
        const std::string tree = Environment("TESSARINE_FAULT_TREE");
        // A constructor cannot end a test with ASSERT, so a missing tree only leaves the paths
        // alone here; SetUp reports it.
        if (tree.empty())
            return;
        // Must come before the two folders below, which are built from Root(). With the tree
        // "Z:\faults", the last test works in "Z:\faults\APackageAtTheRootOfADriveIsRefused\".
        RootFolder = AddPathDelimiter(tree) + testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        ProgramsFolder = Root() + "Programs\\";
        AllUsersProgramsFolder = Root() + "Program Files\\";
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so nothing is installed
        // outside the tree.
        ASSERT_FALSE(Environment("TESSARINE_FAULT_TREE").empty()) << "install_faults.sh runs these tests";
        // The script may have made the folder already, which is as good as making it now. Only the
        // last level is created, so the tree itself must exist.
        ASSERT_TRUE(::CreateDirectoryA(Root().c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        Installer::SetUp();
    }

    std::string UserData() const { return Root() + "userdata\\"; }

    // The case's folder under the drive letter that names the whole tree.
    std::string UnderOtherDrive(const std::string& path) const
    {
        const std::string tree = AddPathDelimiter(Environment("TESSARINE_FAULT_TREE"));
        // The path must begin with the tree, since its length is cut off unchecked. With the tree
        // "Z:\tmp\t\" (9 characters) and the other drive "Y", "Z:\tmp\t\Case\Chosen\" becomes
        // "Y:\Case\Chosen\".
        return Environment("TESSARINE_OTHER_DRIVE") + ":\\" + path.substr(tree.size());
    }

    // Every file of the program folder with its content.
    std::vector<std::pair<std::string, std::string>> InstalledFiles() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : Entries(Installed())) {
            const bool folder = ::GetFileAttributesA((Installed() + name).c_str()) & FILE_ATTRIBUTE_DIRECTORY;
            // The game writes its options to Tessarine.ini, so that file may differ without any
            // fault of the installer. Folders are passed over, so what lies inside them is not
            // compared.
            if (name != "Tessarine.ini" && !folder)
                files.emplace_back(name, Content(Installed() + name));
        }
        return files;
    }

    // Reads the files where they really lie, not through the links, which the uninstall may have
    // removed.
    void ExpectUserDataIntact()
    {
        EXPECT_EQ(Content(UserData() + "thesis.doc"), "thesis\n");
        EXPECT_TRUE(::GetFileAttributesA((UserData() + "Empty").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(Content(UserData() + "Full\\Kept.txt"), "kept\n");
    }
};

} // namespace

TEST_F(InstallFaults, AnUninstallLeavesWhatTheLinksInItsFolderLeadTo)
{
    // Links to a file, to an empty folder and to a folder with files elsewhere.
    for (const char* link : {"thesis.doc", "Empty", "Full"})
        ASSERT_TRUE(FileOrFolderExists(Installed() + link)) << "install_faults.sh made no link " << link;
    InstallIntoChosenFolder();
    UninstallRun(ProgramFile());
    ExpectUserDataIntact();
    for (const char* gone : {"Tessarine.exe", "Readme.txt", "Pictures", "Help.html"})
        EXPECT_FALSE(FileOrFolderExists(Installed() + gone)) << gone;
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, AnInstallWritesNothingThroughALinkNamedLikeAPackageFile)
{
    ASSERT_EQ(Content(Installed() + "Readme.txt"), "notes\n") << "install_faults.sh made no link Readme.txt";
    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
    InstallChosen(*form, Outcome::Failed);
    EXPECT_TRUE(Shows("* Description: \"The file is a link to another place.\"\r\n* Parameter 1: \"" + Installed() +
                      "Readme.txt\""))
        << Shown;
    // Had the copy followed the link, the package's read-me would now stand in the player's file.
    EXPECT_EQ(Content(UserData() + "notes.txt"), "notes\n");
    // The link is all that was there before, so a failed install must leave no other package file
    // beside it.
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Readme.txt"});
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, ALinkInThePackageToAFileElsewhereIsLeftOutOfTheCopy)
{
    ASSERT_EQ(Content(Package() + "Secret.txt"), "secret\n") << "install_faults.sh made no link Secret.txt";
    InstallIntoChosenFolder();
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Secret.txt"));
    // Shows that the copy did take place, so the absence of Secret.txt means it was left out.
    EXPECT_TRUE(FileOrFolderExists(Installed() + "Readme.txt"));
    EXPECT_EQ(Content(UserData() + "secret.txt"), "secret\n");
}

TEST_F(InstallFaults, AReinstallOnAFullDiskLeavesThePreviousInstallationWorking)
{
    if (Environment("TESSARINE_SMALL_DISK").empty())
        GTEST_SKIP() << "No small disk: mounting one needs root. Skipped.";
    InstallIntoChosenFolder();
    // Taken before the second install, to be compared with what the failure leaves.
    const auto files = InstalledFiles();
    const std::string desktopTarget = ReadShellLink(DesktopLink()).Target;
    const std::string uninstallTarget = ReadShellLink(MenuFolder() + "Uninstall.lnk").Target;
    // Makes the new package differ from the installed one, so a read-me replaced before the
    // failure would show in the comparison.
    Write(Package() + "Readme.txt", "a newer read-me");
    {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(Installed()) + "\"?",
                                 "Query", QueryFlags, IDOK);
        // The failed copy first brings this box, and the error window follows once it is answered.
        Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
        ExpectErrorWindow();
        Click(form->InstallButton);
    }
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to install program. " + GetSystemErrorText(ERROR_DISK_FULL) +
                                  "\r\n"))
        << Shown;
    // 112 is the value of ERROR_DISK_FULL, whose text is expected above.
    EXPECT_TRUE(Shows("* System error code: 112\r\n")) << Shown;
    // Compared inside EXPECT_TRUE so that a mismatch does not print whole program files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(InstalledFiles() == files);
    // Neither working names nor the package's own name for the program may stay behind in the
    // program folder.
    for (const char* aside : {"~Install.new", "~Install.old", "Install.exe"})
        EXPECT_FALSE(FileOrFolderExists(Installed() + aside)) << aside;
    EXPECT_EQ(ReadShellLink(DesktopLink()).Target, desktopTarget);
    EXPECT_EQ(uninstallTarget, ProgramFile());
    EXPECT_EQ(ReadShellLink(MenuFolder() + "Uninstall.lnk").Target, ProgramFile());
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + ProgramFile() + "\" /Uninstall");

    // It still runs, and still uninstalls.
    {
        // The block ends before the uninstall starts, and the game is closed in it, because the
        // file of a running program cannot be deleted.
        ChildProcess game(ProgramFile(), "");
        EXPECT_NE(game.WaitForWindow("Tessarine game", Patience), nullptr);
        EXPECT_TRUE(CloseStartedGame(ProgramFile()));
    }
    UninstallRun(ProgramFile());
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, AReinstallOverAProgramFileTheSystemKeepsLeavesTheInstallationAsItWas)
{
    if (Environment("TESSARINE_IMMUTABLE").empty())
        GTEST_SKIP() << "No file the system refuses to change: that needs root. Skipped.";
    // install_faults.sh made an older installation, its program file immutable.
    const auto files = InstalledFiles();
    // Confirms that the script's old program is in place; a successful reinstall would have
    // replaced this text.
    ASSERT_EQ(Content(ProgramFile()), "an old program\n");
    auto form = MakeForm(Places(Package() + "Install.exe"));
    form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
    InstallChosen(*form, Outcome::Failed, "Failed to install program. " + GetSystemErrorText(ERROR_ACCESS_DENIED));
    // The parameter names the installed program, so the failure came from moving the old file and
    // not from reading the package.
    EXPECT_TRUE(Shows("* Description: \"Failed to move file.\"\r\n* Parameter 1: \"" + ProgramFile() + "\"")) << Shown;
    EXPECT_TRUE(InstalledFiles() == files);
    for (const char* aside : {"~Install.new", "~Install.old", "Install.exe"})
        EXPECT_FALSE(FileOrFolderExists(Installed() + aside)) << aside;
    // The script's older installation has no shortcuts or entry, and a failed reinstall must not
    // add them.
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, AnUninstallThatCannotDeleteAFileInAReadOnlyFolderSaysSoAndTakesTheRest)
{
    if (Environment("TESSARINE_READ_ONLY_FOLDER").empty())
        GTEST_SKIP() << "No folder the system keeps from this user's writes. Skipped.";
    // install_faults.sh made the folder Locked in the program folder, with a file it keeps.
    ASSERT_EQ(Content(Installed() + "Locked\\Kept.txt"), "kept\n");
    InstallIntoChosenFolder();
    auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
    Dialogs.ExpectMessageBox(UninstallQuestion(Installed()), "Query", QueryFlags, IDOK);
    // Expected in place of the closing message that a successful uninstall shows.
    ExpectErrorWindow();
    Click(form->InstallButton);
    // A failure, not the message that all went well. Windows refuses the
    // file's delete; Wine 8 says it deleted the file, which stays, and the
    // folder holding it cannot go.
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to uninstall program. ")) << Shown;
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::Uninstall\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to delete file.\"\r\n* Parameter 1: \"" + Installed() +
                      "Locked\\Kept.txt\"\r\n") ||
                Shows("* Description: \"Failed to delete directory.\"\r\n* Parameter 1: \"" + Installed() +
                      "Locked\"\r\n"))
        << Shown;
    EXPECT_EQ(Content(Installed() + "Locked\\Kept.txt"), "kept\n");
    // One file that cannot go must not stop the rest: everything but its folder is deleted, and
    // the shortcuts and the entry go too.
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Locked"});
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, ThePackageIsKnownUnderAnotherDriveLetter)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    // Names the package's folder by a path whose text differs from the package's own, so comparing
    // the two as strings would not find them equal.
    const std::string chosen = UnderOtherDrive(Root() + "Setup\\");
    form->SetInstallFolder(WideFromUtf8(chosen));
    // No question is queued, because the refusal has to come before the player is asked to
    // confirm.
    ExpectErrorWindow();
    Click(form->InstallButton);
    EXPECT_TRUE(Shows("* Description: \"The program cannot be installed into its own package.\"")) << chosen << Shown;
    // The full list shows that the refused install neither added to the package nor took anything
    // from it.
    EXPECT_EQ(Entries(Package()), (std::vector<std::string>{"Help.html", "Hidden.txt", "Install.exe", "Pictures",
                                                             "Readme.txt", "Send me an email.url", "System.txt",
                                                             "Visit my site.url"}));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, AnUninstallUnderAnotherDriveLetterTakesItsShortcutsAndEntry)
{
    InstallIntoChosenFolder();
    // The shortcuts and the entry were written with the first drive letter, while the uninstaller
    // runs under the second, so it must recognise them as its own all the same.
    UninstallRun(UnderOtherDrive(ProgramFile()));
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(InstallFaults, APackageAtTheRootOfADriveIsRefused)
{
    const std::string drive = Environment("TESSARINE_ROOT_DRIVE") + ":\\";
    // FALSE lets the copy overwrite files left by an earlier run. This test does not skip: without
    // a drive letter the copy fails, and the test with it.
    for (const char* name : {"Install.exe", "Readme.txt", "Help.html"})
        ASSERT_TRUE(::CopyFileA((Package() + name).c_str(), (drive + name).c_str(), FALSE)) << drive << name;
    auto form = MakeForm(Places(drive + "Install.exe"));
    ExpectErrorWindow();
    Click(form->InstallButton);
    EXPECT_TRUE(Shows("* Description: \"The program cannot be installed from the root of a drive.\"\r\n"
                      "* Parameter 1: \"" +
                      drive + "\""))
        << Shown;
    // No folder was chosen in the window, so an install that went ahead would have gone to the
    // proposed programs folder.
    EXPECT_TRUE(Entries(Root() + "Programs").empty());
    EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    EXPECT_TRUE(Entries(Root() + "Start menu").empty());
    EXPECT_FALSE(UninstallEntryExists());
}
