// What the uninstaller tells the player: what goes with the program folder,
// and what of what stayed was in use and what is a failure.
#include "install/UninstallMessages.h"
#include "support/Processes.h"
#include "system/Error.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks the texts of an uninstallation against real files in a temporary folder.
// UninstallQuestion is asked before anything goes and counts the saved games on disk. Afterwards
// SortWhatStayed splits the entries that could not be deleted into those in use, which
// UninstallDoneMessage lists under its success text, and failures, the kind of list that
// RaiseLeftBehind turns into an error in the shared Err record. The tests follow that order, but
// each builds its own input.
class UninstallMessages : public testing::Test {
protected:
    std::wstring Here() const { return WideFromUtf8(Folder.Path()); }
    // The path already ends with a separator, so a name is simply appended. The stream creates no
    // folders, and a failure to open passes silently, so a subfolder has to be made first.
    void Make(const std::string& name) const { std::ofstream(Folder.Path() + name) << "content"; }

    TemporaryFolder Folder;
};

} // namespace

TEST_F(UninstallMessages, TheQuestionSaysWhatGoesWithAFolderOfThePlayerAndWhatStaysForAllUsers)
{
    const std::string start = "Delete directory \"" + Folder.Path() + "\" (and all contained files)?\r\n\r\n";
    // No games folder exists yet, which counts as no saved games and is not an error.
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForThePlayer, Here(), L""),
              start + "With it go your options; it holds no saved games.");
    ::CreateDirectoryW((Here() + L"TessarineGames").c_str(), nullptr);
    ::CreateDirectoryW((Here() + L"TessarineGames\\Old").c_str(), nullptr);
    Make("TessarineGames\\Evening.tsg");
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForThePlayer, Here(), L""),
              start + "With it go your options and your 1 saved game.");
    // Games in folders of their own, and in either letter case, are games too; other files are not.
    Make("TessarineGames\\Old\\Morning.TSG");
    Make("TessarineGames\\Notes.txt");
    Make("TessarineGames\\Evening.tsg.bak");
    // Evening.tsg and Old\Morning.TSG are counted. Only the last extension matters, so
    // Evening.tsg.bak is not a game although .tsg stands in its name.
    EXPECT_EQ(CountSavedGames(Here()), 2);
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForThePlayer, Here(), L""),
              start + "With it go your options and your 2 saved games.");

    // For all users the player's own folder is named with its games, which stay.
    const TemporaryFolder players;
    const std::string allUsers = start + "Each player's options and saved games stay in the player's own folder";
    // The program folder still holds two games at this point, yet the text says none: for all
    // users the count is taken from the player's own folder.
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForAllUsers, Here(), WideFromUtf8(players.Path())),
              allUsers + "; yours is \"" + players.Path() + "\", with no saved games.");
    std::ofstream(players.Path() + "Night.tsg") << "game";
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForAllUsers, Here(), WideFromUtf8(players.Path())),
              allUsers + "; yours is \"" + players.Path() + "\", with 1 saved game.");
    // Without a folder for the player the part that names it is left out, and the sentence simply
    // ends.
    EXPECT_EQ(UninstallQuestion(TInstallationKind::ForAllUsers, Here(), L""), allUsers + ".");
}

TEST_F(UninstallMessages, WhatStayedIsTheRunningProgramAFileInUseOrAFailure)
{
    using TKind = TLeftBehind::TKind;
    const std::wstring program = Here() + L"Tessarine.exe";
    // The one listed file that really exists, so that a trial write to it can succeed.
    Make("Free.txt");
    // The names are out of alphabetical order on purpose, so that sorting shows in the result.
    const std::vector<TLeftBehind> left{
        // The running program, under another spelling, whatever the system said.
        {TKind::File, Here() + L"TESSARINE.EXE", ERROR_ACCESS_DENIED},
        {TKind::File, Here() + L"Zeta.txt", ERROR_SHARING_VIOLATION},
        {TKind::File, Here() + L"Alpha.txt", ERROR_LOCK_VIOLATION},
        {TKind::Folder, Here() + L"Current", ERROR_SHARING_VIOLATION},
        // Refused, and free to be written: no program holds it.
        {TKind::File, Here() + L"Free.txt", ERROR_ACCESS_DENIED},
        {TKind::Folder, Here() + L"Locked", ERROR_ACCESS_DENIED},
        {TKind::RegistryKey, L"HKEY_CURRENT_USER\\Software\\Classes\\Tessarine.Game", ERROR_SHARING_VIOLATION},
    };
    const TWhatStayed stayed = SortWhatStayed(left, program);
    // Sorted by name: entries 2, 3 and 1 of the list. Sharing and lock violations mean in use, for
    // a folder as well as a file. The running program, entry 0, is in neither result, even though
    // its error was a refusal.
    EXPECT_EQ(stayed.InUse,
              (std::vector<std::wstring>{Here() + L"Alpha.txt", Here() + L"Current", Here() + L"Zeta.txt"}));
    // Failures keep the order they came in, which matters because the first one is named in the
    // error. A registry key is a failure even with a sharing violation, and so is a folder to
    // which access was denied.
    EXPECT_EQ(stayed.Failures, (std::vector<TLeftBehind>{left[4], left[5], left[6]}));
    EXPECT_EQ(UninstallDoneMessage(stayed.InUse),
              "Uninstallation successful. Some files that were in use were not deleted.\r\n\r\n" + Folder.Path() +
                  "Alpha.txt\r\n" + Folder.Path() + "Current\r\n" + Folder.Path() + "Zeta.txt");
    // With nothing to list, the sentence stays and the empty line after it goes.
    EXPECT_EQ(UninstallDoneMessage({}), "Uninstallation successful. Some files that were in use were not deleted.");
}

TEST_F(UninstallMessages, TheFailureNamesTheFirstEntryThatStayedWithTheSystemsReasonAndCountsTheOthers)
{
    using TKind = TLeftBehind::TKind;
    struct Case {
        std::vector<TLeftBehind> Failures;
        const char* Description;
        const char* Others;
    };
    // One, two and three entries, so that the count of the others is empty, singular and plural.
    // Each case starts with another kind of entry, since the first one chooses the description.
    const Case cases[] = {
        {{{TKind::File, L"C:\\Games\\Tessarine\\Errors.log", ERROR_ACCESS_DENIED}}, "Failed to delete file.", ""},
        {{{TKind::Folder, L"C:\\Games\\Tessarine", ERROR_ACCESS_DENIED},
          {TKind::File, L"C:\\Games\\Tessarine\\a", ERROR_ACCESS_DENIED}},
         "Failed to delete directory.",
         "1 more entry could not be deleted."},
        {{{TKind::RegistryKey, L"HKEY_LOCAL_MACHINE\\Software\\Classes\\Tessarine.Game", ERROR_ACCESS_DENIED},
          {TKind::File, L"C:\\a", ERROR_ACCESS_DENIED},
          {TKind::File, L"C:\\b", ERROR_ACCESS_DENIED}},
         "Failed to delete registry key.",
         "2 more entries could not be deleted."},
    };
    for (const Case& failure : cases) {
        // Err is filled by the time the exception arrives, and each round overwrites it, so the
        // checks below belong to this case alone.
        EXPECT_THROW(RaiseLeftBehind(failure.Failures), TRaisedErr);
        EXPECT_EQ(Err.RaisedAt.Function, "TInstallForm::Uninstall");
        EXPECT_EQ(Err.Description, failure.Description);
        EXPECT_EQ(Err.Parameter1, Utf8FromWide(failure.Failures.front().Name));
        EXPECT_EQ(Err.Parameter2, failure.Others);
        EXPECT_EQ(Err.SystemErrorCode, ERROR_ACCESS_DENIED);
    }
}
