// The two kinds of installation: for the player alone (the player's own
// programs folder, shortcuts, file type and entry, the player's files beside
// the program) and for all users (Program Files, the shortcuts of all users,
// the machine's file type and entry, each player's files in the player's own
// folder), with the work for all users handed to a run with raised rights.
#include "gui/Handles.h"
#include "gui/Registry.h"
#include "install/GameFileType.h"
#include "install/RaisedWork.h"
#include "install/UninstallMessages.h"
#include "support/InstallerFixture.h"
#include "support/PictureFiles.h"
#include "support/ShellLinks.h"
#include "system/DataFolder.h"
#include "system/ErrorPlatform.h"
#include "system/FileOperations.h"
#include "system/LaunchCalls.h"
#include "gui/UnderWine.h"
#include "system/Utilities.h"

#include <gtest/gtest.h>

namespace {

const char ForAllUsersText[] = "Install for &all users of this computer (needs administrator rights)";

// The question before an uninstall of an installation for all users.
std::string AllUsersUninstallQuestion(const std::string& programFolder, int games)
{
    return "Delete directory \"" + programFolder +
           "\" (and all contained files)?\r\n\r\nEach player's options and saved games stay in the player's own "
           "folder; yours is \"" +
           Utf8FromWide(GetPlayersDataFolder()) + "\", with " +
           (games == 0   ? std::string("no saved games")
            : games == 1 ? std::string("1 saved game")
                         : std::to_string(games) + " saved games") +
           ".";
}

std::string PlayersFolder()
{
    return Utf8FromWide(GetPlayersDataFolder());
}

// Whether the file type lies under the root's classes.
bool TypeExists(HKEY root)
{
    UniqueRegistryKey key;
    return ::RegOpenKeyExW(root, L"Software\\Classes\\Tessarine.Game", 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

// What reached the shell's execute call, passed on to the shell itself
// unless a test answers in its place.
struct SeenShellCall {
    std::string Verb;
    std::string File;
    std::string Parameters;
};

class ShellCallsSeen {
public:
    ShellCallsSeen() : Saved(LaunchCalls())
    {
        LaunchCalls().ShellExecuteEx = [this](SHELLEXECUTEINFOW* info) {
            const auto text = [](const wchar_t* value) { return value ? Utf8FromWide(value) : std::string(); };
            Calls.push_back({text(info->lpVerb), text(info->lpFile), text(info->lpParameters)});
            return Answer ? Answer(info) : Saved.ShellExecuteEx(info);
        };
    }
    ~ShellCallsSeen() { LaunchCalls() = Saved; }
    ShellCallsSeen(const ShellCallsSeen&) = delete;
    ShellCallsSeen& operator=(const ShellCallsSeen&) = delete;

    std::vector<SeenShellCall> Calls;
    std::function<BOOL(SHELLEXECUTEINFOW* info)> Answer;

private:
    TLaunchCalls Saved;
};

class InstallKinds : public Installer {
protected:
    void SetUp() override
    {
        Installer::SetUp();
        // What a game installed for all users wrote before is no test's.
        DeletePlayersFolder();
    }

    void TearDown() override
    {
        DeletePlayersFolder();
        // A run with raised rights works in the system's folders of all users.
        ::DeleteFileW((GetWideCommonDesktopPath() + L"Tessarine.lnk").c_str());
        const std::wstring commonMenu = GetWideCommonProgramsMenuPath() + L"Tessarine";
        if (FileOrFolderExists(commonMenu))
            DeleteDirectoryNoErrors(commonMenu);
        Installer::TearDown();
    }

    static void Click(TButton* button) { Installer::Click(button); }
    // The player's click on the box, as on its access key.
    static void Click(TCheckBox* box) { ::SendMessageA(box->Handle(), BM_CLICK, 0, 0); }

    static void DeletePlayersFolder()
    {
        const std::wstring players = GetPlayersDataFolder();
        if (!players.empty() && FileOrFolderExists(players))
            DeleteDirectoryNoErrors(players);
    }

    // Installs the package into the chosen folder for the kind and closes the game it starts.
    void InstallFor(TInstallationKind kind)
    {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetKind(kind);
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        InstallChosen(*form, Outcome::Installed);
        EXPECT_TRUE(CloseStartedGame(ProgramFile())) << "the installed game did not start";
    }

    // The question of an uninstall of the kind.
    std::string QuestionFor(TInstallationKind kind, int games = 0) const
    {
        return kind == TInstallationKind::ForAllUsers ? AllUsersUninstallQuestion(Installed(), games)
                                                      : UninstallQuestion(Installed(), games);
    }
};

// What an installation of a kind makes, and where the game it installed keeps the player's files.
struct KindCase {
    const char* Name;
    TInstallationKind Kind;
    bool Raised;
};

class EachKind : public InstallKinds, public testing::WithParamInterface<KindCase> {
protected:
    bool ForAllUsers() const { return GetParam().Kind == TInstallationKind::ForAllUsers; }
    std::string DesktopLinkOfKind() const { return ForAllUsers() ? CommonDesktopLink() : DesktopLink(); }
    std::string MenuFolderOfKind() const { return ForAllUsers() ? CommonMenuFolder() : MenuFolder(); }
    std::string OtherDesktopLink() const { return ForAllUsers() ? DesktopLink() : CommonDesktopLink(); }
    std::string OtherMenuFolder() const { return ForAllUsers() ? MenuFolder() : CommonMenuFolder(); }
    HKEY EntryRoot() const { return ForAllUsers() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    HKEY OtherRoot() const { return ForAllUsers() ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
    // Where the game keeps the player's files.
    std::string DataFolder() const { return ForAllUsers() ? PlayersFolder() : Installed(); }
};

void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.Name;
}

std::string KindName(const testing::TestParamInfo<KindCase>& kind)
{
    return kind.param.Name;
}

const KindCase Kinds[] = {
    {"ForThePlayer", TInstallationKind::ForThePlayer, false},
    // With the rights already, as a program started as administrator.
    {"ForAllUsers", TInstallationKind::ForAllUsers, true},
};

} // namespace

TEST_F(InstallKinds, TheChoiceProposesThePlayersProgramsFolderOrProgramFilesAndKeepsAFolderChosen)
{
    auto form = MakeForm(Places(Package() + "Install.exe"));
    EXPECT_EQ(form->ForAllUsersCheckBox->GetCaption(), ForAllUsersText);
    EXPECT_FALSE(form->ForAllUsersCheckBox->GetChecked());
    EXPECT_TRUE(form->ForAllUsersCheckBox->GetEnabled());
    EXPECT_EQ(form->GetKind(), TInstallationKind::ForThePlayer);
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramsFolder);

    Click(form->ForAllUsersCheckBox);
    EXPECT_TRUE(form->ForAllUsersCheckBox->GetChecked());
    EXPECT_EQ(form->GetKind(), TInstallationKind::ForAllUsers);
    EXPECT_EQ(form->InstallToEdit->GetText(), AllUsersProgramsFolder);
    Click(form->ForAllUsersCheckBox);
    EXPECT_EQ(form->GetKind(), TInstallationKind::ForThePlayer);
    EXPECT_EQ(form->InstallToEdit->GetText(), ProgramsFolder);

    Dialogs.ExpectBrowseForFolder("", "", Root() + "Chosen");
    Click(form->BrowseButton);
    Click(form->ForAllUsersCheckBox);
    EXPECT_EQ(form->GetKind(), TInstallationKind::ForAllUsers);
    EXPECT_EQ(form->InstallToEdit->GetText(), Root() + "Chosen\\");
}

TEST_P(EachKind, PutsTheProgramItsShortcutsItsEntryAndItsFileTypeInThePlacesOfTheKindAndItsUninstallTakesThem)
{
    Raised = GetParam().Raised;
    InstallFor(GetParam().Kind);

    EXPECT_EQ(ReadShellLink(DesktopLinkOfKind()).Target, ProgramFile());
    EXPECT_EQ(Entries(MenuFolderOfKind()),
              (std::vector<std::string>{"Help.lnk", "Readme.lnk", "Send me an email.lnk", "Tessarine.lnk",
                                        "Uninstall.lnk", "Visit my site.lnk"}));
    EXPECT_EQ(ReadShellLink(MenuFolderOfKind() + "Uninstall.lnk").Arguments, "/Uninstall");
    EXPECT_FALSE(FileOrFolderExists(OtherDesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(OtherMenuFolder()));
    EXPECT_EQ(UninstallValue("UninstallString", EntryRoot()), "\"" + ProgramFile() + "\" /Uninstall");
    EXPECT_EQ(UninstallValue("DisplayName", EntryRoot()), "Tessarine");
    EXPECT_FALSE(UninstallEntryExists(OtherRoot()));
    EXPECT_EQ(GameFileTypeProgram(EntryRoot()), WideFromUtf8(ProgramFile()));
    EXPECT_TRUE(GameFilesOpenWithTheType(EntryRoot()));
    EXPECT_TRUE(GameFilesOfferTheType(EntryRoot()));
    // Wine's shell reads the machine's classes alone: a type for the player lies there as well.
    EXPECT_EQ(TypeExists(OtherRoot()), !ForAllUsers() && RunsUnderWine());
    EXPECT_EQ(IsInstalledForAllUsers(WideFromUtf8(Installed())), ForAllUsers());

    // The game that ran keeps the player's options and games folder in the folder of the kind, and only there.
    EXPECT_NE(Content(DataFolder() + "Tessarine.ini").find("[TessarineGame]"), std::string::npos) << DataFolder();
    EXPECT_TRUE(FileOrFolderExists(DataFolder() + "TessarineGames"));
    if (ForAllUsers()) {
        EXPECT_FALSE(FileOrFolderExists(Installed() + "Tessarine.ini"));
        EXPECT_FALSE(FileOrFolderExists(Installed() + "TessarineGames"));
    } else {
        EXPECT_FALSE(FileOrFolderExists(PlayersFolder() + "Tessarine.ini"));
    }
    Write(DataFolder() + "TessarineGames\\Evening.tsg", "[TessarineGame]\r\n");

    auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
    EXPECT_EQ(form->GetKind(), GetParam().Kind);
    EXPECT_EQ(form->ForAllUsersCheckBox->GetCaption(), "Installed for &all users of this computer");
    EXPECT_EQ(form->ForAllUsersCheckBox->GetChecked(), ForAllUsers());
    EXPECT_FALSE(form->ForAllUsersCheckBox->GetEnabled());
    Dialogs.ExpectMessageBox(QuestionFor(GetParam().Kind, 1), "Query", QueryFlags, IDOK);
    Dialogs.ExpectMessageBox(FinalMessage, "Message", InfoFlags, IDOK);
    Click(form->InstallButton);

    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(FileOrFolderExists(DesktopLinkOfKind()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolderOfKind()));
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_FALSE(UninstallEntryExists(root));
        EXPECT_FALSE(TypeExists(root));
        EXPECT_FALSE(GameFilesOfferTheType(root));
    }
    // The players' own folders are theirs: an uninstall for all users leaves them.
    if (ForAllUsers()) {
        EXPECT_EQ(Content(PlayersFolder() + "TessarineGames\\Evening.tsg"), "[TessarineGame]\r\n");
        EXPECT_TRUE(FileOrFolderExists(PlayersFolder() + "Tessarine.ini"));
    }
}

TEST_P(EachKind, ASavedGameOpensInTheInstalledGameWhenThePlayerOpensIt)
{
    Raised = GetParam().Raised;
    InstallFor(GetParam().Kind);
    const std::string picture = Root() + "sea.bmp";
    WriteBmpFile(picture, 400, 300, [](int x, int) { return x < 200 ? 0xFF0000u : 0x0000FFu; });
    const std::string game = Root() + "Evening.tsg";
    WriteFileBytes(game, "[TessarineGame]\r\nPictureTitle=" + picture +
                             "\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=3\r\n");
    // What a double click in Explorer does: the shell opens the document.
    RunFile(game, "", "", true, false);
    EXPECT_EQ(FunStatContext.Status, fsPerfect) << FunStatContext.Description;
    EXPECT_TRUE(CloseStartedGame(ProgramFile(), nullptr, "Tessarine - " + game)) << "the game did not open";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, testing::ValuesIn(Kinds), KindName);

TEST_F(InstallKinds, SavedGamesOfferTheGameUnderOpenWithAndTheUninstallTakesOnlyThatOffer)
{
    InstallIntoChosenFolder();
    EXPECT_TRUE(GameFilesOfferTheType());
    // Another program takes the extension and offers itself too.
    TRegistry classes;
    ASSERT_TRUE(classes.OpenKey("Software\\Classes\\.tsg", false));
    classes.WriteString("", "Other.Program");
    ASSERT_TRUE(classes.OpenKey("Software\\Classes\\.tsg\\OpenWithProgids", false));
    classes.WriteString("Other.Program", "");
    classes.CloseKey();
    EXPECT_TRUE(GameFilesOfferTheType());

    UninstallRun(ProgramFile());
    EXPECT_FALSE(GameFilesOfferTheType());
    EXPECT_FALSE(GameFilesOpenWithTheType());
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Classes\\.tsg\\OpenWithProgids", L"Other.Program",
                             RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "the other program's offer went";
    wchar_t type[64] = L"";
    DWORD size = sizeof type;
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Classes\\.tsg", nullptr, RRF_RT_REG_SZ, nullptr, type,
                             &size),
              ERROR_SUCCESS);
    EXPECT_EQ(Utf8FromWide(type), "Other.Program");
}

TEST_F(InstallKinds, AnUninstallNamesTheFilesInUseItLeftAndSucceeds)
{
    InstallIntoChosenFolder();
    const std::string held = Installed() + "Held.txt";
    Write(held, "held");
    // Another program that runs from the folder: its file cannot go while it runs.
    const std::string other = Installed() + "Other.exe";
    ASSERT_TRUE(::CopyFileW(WideFromUtf8(ProgramFile()).c_str(), WideFromUtf8(other).c_str(), FALSE));
    {
        ChildProcess running(other, "");
        ASSERT_NE(running.WaitForWindow("Tessarine game", Patience), nullptr);
        UniqueFileHandle file(::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
        Dialogs.ExpectMessageBox(UninstallQuestion(Installed()), "Query", QueryFlags, IDOK);
        // Named in their order, the running uninstaller's own file not among them.
        Dialogs.ExpectMessageBox(std::string(FinalMessage) + "\r\n\r\n" + held + "\r\n" + other, "Message", InfoFlags,
                                 IDOK);
        Click(form->InstallButton);
        EXPECT_TRUE(CloseStartedGame(other));
    }
    EXPECT_FALSE(FileOrFolderExists(DesktopLink()));
    EXPECT_FALSE(FileOrFolderExists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
}

namespace {

// Without the rights: the work for all users goes to a run with them.
class HandedOver : public InstallKinds {
protected:
    // Chooses the installation for all users in the chosen folder and presses Install.
    std::unique_ptr<TInstallForm> InstallForAllUsers(Outcome outcome,
                                                     const std::string& failureMessage = InstallFailure)
    {
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetKind(TInstallationKind::ForAllUsers);
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        InstallChosen(*form, outcome, failureMessage);
        return form;
    }

    std::string CommonDesktopLinkOfSystem() const { return Utf8FromWide(GetWideCommonDesktopPath()) + "Tessarine.lnk"; }
    std::string CommonMenuFolderOfSystem() const
    {
        return Utf8FromWide(GetWideCommonProgramsMenuPath()) + "Tessarine\\";
    }
};

} // namespace

TEST_F(HandedOver, AnInstallForAllUsersIsDoneByARunWithRaisedRightsAndSoIsItsUninstall)
{
    {
        ShellCallsSeen shell;
        InstallForAllUsers(Outcome::Installed);
        ASSERT_EQ(shell.Calls.size(), 2u);
        EXPECT_EQ(shell.Calls[0].Verb, "runas");
        EXPECT_EQ(shell.Calls[0].File, Package() + "Install.exe");
        EXPECT_TRUE(shell.Calls[0].Parameters.starts_with("/InstallForAllUsers \"" + RemovePathDelimiter(Installed()) +
                                                          "\" \""))
            << shell.Calls[0].Parameters;
        // The game starts as the installer runs, unraised.
        EXPECT_EQ(shell.Calls[1].Verb, "");
        EXPECT_EQ(shell.Calls[1].File, ProgramFile());
        EXPECT_TRUE(CloseStartedGame(ProgramFile())) << "the installed game did not start";
    }
    // The raised run worked in the system's places of all users, none of the player's.
    EXPECT_EQ(Content(ProgramFile()), Content(WindowsPathOf(TESSARINE_EXE)));
    EXPECT_TRUE(IsInstalledForAllUsers(WideFromUtf8(Installed())));
    EXPECT_EQ(ReadShellLink(CommonDesktopLinkOfSystem()).Target, ProgramFile());
    EXPECT_EQ(Entries(CommonMenuFolderOfSystem()).size(), 6u);
    EXPECT_EQ(UninstallValue("UninstallString", HKEY_LOCAL_MACHINE), "\"" + ProgramFile() + "\" /Uninstall");
    EXPECT_EQ(GameFileTypeProgram(HKEY_LOCAL_MACHINE), WideFromUtf8(ProgramFile()));
    EXPECT_FALSE(UninstallEntryExists(HKEY_CURRENT_USER));
    EXPECT_TRUE(Entries(Root() + "Desktop").empty());
    EXPECT_TRUE(Entries(Root() + "Start menu").empty());
    // The game keeps the player's files in the player's own folder.
    EXPECT_TRUE(FileOrFolderExists(PlayersFolder() + "Tessarine.ini"));
    EXPECT_FALSE(FileOrFolderExists(Installed() + "Tessarine.ini"));

    {
        ShellCallsSeen shell;
        auto form = MakeForm(Places(ProgramFile(), {"/Uninstall"}));
        EXPECT_EQ(form->GetKind(), TInstallationKind::ForAllUsers);
        Dialogs.ExpectMessageBox(AllUsersUninstallQuestion(Installed(), 0), "Query", QueryFlags, IDOK);
        Dialogs.ExpectMessageBox(FinalMessage, "Message", InfoFlags, IDOK);
        Click(form->InstallButton);
        ASSERT_EQ(shell.Calls.size(), 1u);
        EXPECT_EQ(shell.Calls[0].Verb, "runas");
        EXPECT_EQ(shell.Calls[0].File, ProgramFile());
        EXPECT_TRUE(shell.Calls[0].Parameters.starts_with("/Uninstall /UninstallForAllUsers \""))
            << shell.Calls[0].Parameters;
    }
    // Only the raised run's own program file stayed: it ran.
    EXPECT_EQ(Entries(Installed()), std::vector<std::string>{"Tessarine.exe"});
    EXPECT_FALSE(FileOrFolderExists(CommonDesktopLinkOfSystem()));
    EXPECT_FALSE(FileOrFolderExists(CommonMenuFolderOfSystem()));
    EXPECT_FALSE(UninstallEntryExists(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(GameFileTypeProgram(HKEY_LOCAL_MACHINE), L"");
    EXPECT_TRUE(FileOrFolderExists(PlayersFolder() + "Tessarine.ini"));
}

TEST_F(HandedOver, RightsRefusedAtTheSystemsQuestionChangeNothing)
{
    ShellCallsSeen shell;
    shell.Answer = [](SHELLEXECUTEINFOW*) {
        ::SetLastError(ERROR_CANCELLED);
        return FALSE;
    };
    InstallForAllUsers(Outcome::Installed);
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Verb, "runas");
    EXPECT_TRUE(Entries(Root() + "Chosen").empty());
    EXPECT_FALSE(UninstallEntryExists(HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(FileOrFolderExists(CommonDesktopLinkOfSystem()));
    EXPECT_TRUE(FindTopLevelWindows("Tessarine game").empty());
}

TEST_F(HandedOver, TheRaisedRunsBoxesAndFailureAreShownByTheWindowAndNoGameStarts)
{
    ShellCallsSeen shell;
    {
        // Held without sharing: the package's read-me cannot be copied.
        UniqueFileHandle held(::CreateFileA((Package() + "Readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        auto form = MakeForm(Places(Package() + "Install.exe"));
        form->SetKind(TInstallationKind::ForAllUsers);
        form->SetInstallFolder(WideFromUtf8(Root() + "Chosen"));
        Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(Installed()) + "\"?",
                                 "Query", QueryFlags, IDOK);
        Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
        ExpectErrorWindow();
        Click(form->InstallButton);
        ASSERT_EQ(Dialogs.MessageBoxOwners().size(), 2u);
        EXPECT_EQ(Dialogs.MessageBoxOwners().back(), form->Handle());
    }
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to install program. " +
                                  GetSystemErrorText(ERROR_SHARING_VIOLATION) + "\r\n"))
        << Shown;
    EXPECT_TRUE(Shows("* Function: \"CopyDeleteDirectory\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"Failed to copy file.\"\r\n* Parameter 1: \"" + Package() + "Readme.txt\""))
        << Shown;
    EXPECT_TRUE(Shows("* System error code: 32\r\n")) << Shown;
    EXPECT_EQ(shell.Calls.size(), 1u) << "a game was started";
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(UninstallEntryExists(HKEY_LOCAL_MACHINE));
}

TEST_F(HandedOver, ARunThatLeavesNoOutcomeIsAFailureThatSaysSo)
{
    ShellCallsSeen shell;
    // In the raised run's place, a program that ends at once with code 3.
    shell.Answer = [](SHELLEXECUTEINFOW* info) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        std::wstring command = L"cmd.exe /c exit 3";
        if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &startup, &started))
            return FALSE;
        ::CloseHandle(started.hThread);
        info->hProcess = started.hProcess;
        return TRUE;
    };
    InstallForAllUsers(Outcome::Failed);
    EXPECT_TRUE(Shows("* Function: \"TInstallForm::HandOver\"")) << Shown;
    EXPECT_TRUE(Shows("* Description: \"The installer with raised rights gave no outcome.\"")) << Shown;
    EXPECT_TRUE(Shows("* Parameter 2: \"Exit code 3\"")) << Shown;
    EXPECT_EQ(shell.Calls.size(), 1u);
}

TEST_F(InstallKinds, TheRaisedWorkRunsDirectlyAndWritesItsOutcomeOnlyIntoTheEmptyFileMadeForIt)
{
    EXPECT_FALSE(IsRaisedWorkRun(Places(Package() + "Install.exe")));
    EXPECT_FALSE(IsRaisedWorkRun(Places(ProgramFile(), {"/Uninstall"})));
    // The game is no package to install.
    EXPECT_FALSE(IsRaisedWorkRun(Places(ProgramFile(), {"/InstallForAllUsers", Root() + "Chosen", Root() + "x"})));
    const std::string outcomeFile = Root() + "outcome.tmp";
    Write(outcomeFile, "");
    const TInstallPlaces install =
        Places(Package() + "Install.exe", {"/installforallusers", RemovePathDelimiter(Installed()), outcomeFile});
    ASSERT_TRUE(IsRaisedWorkRun(install));
    EXPECT_EQ(RunRaisedWork(install, "Tessarine"), 0);
    TRaisedOutcome outcome = ReadRaisedOutcome(WideFromUtf8(outcomeFile));
    EXPECT_FALSE(outcome.Failed);
    EXPECT_TRUE(outcome.Boxes.empty());
    EXPECT_EQ(ReadShellLink(CommonDesktopLink()).Target, ProgramFile());
    EXPECT_EQ(Entries(CommonMenuFolder()).size(), 6u);
    EXPECT_TRUE(IsInstalledForAllUsers(WideFromUtf8(Installed())));
    EXPECT_EQ(UninstallValue("DisplayName", HKEY_LOCAL_MACHINE), "Tessarine");

    // A file that holds anything is no outcome's to write over.
    Write(outcomeFile, "the player's own");
    EXPECT_EQ(RunRaisedWork(install, "Tessarine"), 1);
    EXPECT_EQ(Content(outcomeFile), "the player's own");

    // A failure goes into the outcome whole: the menu folder gone, the uninstall ends there.
    for (const std::string& link : Entries(CommonMenuFolder()))
        ::DeleteFileA((CommonMenuFolder() + link).c_str());
    ASSERT_TRUE(::RemoveDirectoryA(CommonMenuFolder().c_str()));
    Write(outcomeFile, "");
    const TInstallPlaces uninstall = Places(ProgramFile(), {"/Uninstall", "/UninstallForAllUsers", outcomeFile});
    ASSERT_TRUE(IsRaisedWorkRun(uninstall));
    EXPECT_EQ(RunRaisedWork(uninstall, "Tessarine"), 0);
    outcome = ReadRaisedOutcome(WideFromUtf8(outcomeFile));
    EXPECT_TRUE(outcome.Failed);
    EXPECT_EQ(outcome.Failure.RaisedAt.Function, "DeleteDirectoryNoErrors");
    EXPECT_NE(outcome.Failure.RaisedAt.Line, 0);
    EXPECT_EQ(outcome.Failure.Description, "Can not find directory.");
    EXPECT_EQ(outcome.Failure.Parameter1, RemovePathDelimiter(CommonMenuFolder()));
    EXPECT_EQ(outcome.Failure.TrappedAt.Function, "RunRaisedWork");
    EXPECT_FALSE(FileOrFolderExists(Installed()));
    EXPECT_FALSE(FileOrFolderExists(CommonDesktopLink()));
    EXPECT_TRUE(UninstallEntryExists(HKEY_LOCAL_MACHINE));
}
