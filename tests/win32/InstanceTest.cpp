// The real program in real processes: the single-instance guard and the choice
// between game and installer.
#include "support/PictureFiles.h"
#include "support/Processes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One limit shared by all waits in these tests, whether for a window to appear or for a process to
// end.
const DWORD Patience = 20000;

// The game copied under the given name into a folder of its own.
class GameCopy : public ProgramCopy {
public:
    // The same executable is copied whatever name is given, so a copy called Install.exe differs
    // from the game in its file name alone.
    explicit GameCopy(const std::string& name) : ProgramCopy(TESSARINE_EXE, name) {}
};

// Closes the window as its close box would and returns the exit code.
DWORD CloseAndWait(ChildProcess& process, HWND window)
{
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    // WM_CLOSE is posted, not sent, so the call above returns before the window has handled it.
    // The exit code can be read once the process has ended, and this wait limits the time for
    // that.
    return process.WaitForExit(Patience);
}

} // namespace

TEST(ProgramInstance, ASecondStartEndsAtOnceAndANewStartWorksAfterTheFirstEnded)
{
    GameCopy program("Tessarine.exe");
    ChildProcess first(program.Path(), "");
    HWND window = first.WaitForWindow("Tessarine game", Patience);
    // This has to stop the test: posting WM_CLOSE to a null window puts it in the test's own
    // thread queue, and the game would not be asked to close.
    ASSERT_NE(window, nullptr) << "the game window did not appear";

    ChildProcess second(program.Path(), "");
    // Code 0 means that the second start gives way quietly and does not count as a failure.
    EXPECT_EQ(second.WaitForExit(Patience), 0u);
    EXPECT_EQ(FindTopLevelWindows("Tessarine game").size(), 1u);
    EXPECT_TRUE(::IsWindow(window));

    EXPECT_EQ(CloseAndWait(first, window), 0u);

    // CloseAndWait has already seen the first process end, so nothing is left that could hold the
    // guard. A start before that would only repeat the second one.
    ChildProcess third(program.Path(), "");
    HWND again = third.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(again, nullptr) << "a new start after the first one ended showed no window";
    EXPECT_EQ(CloseAndWait(third, again), 0u);
}

// Each copy has its own folder and its own name, so the refusal cannot depend on a shared path:
// the guard has to cover both modes of the program.
TEST(ProgramInstance, TheInstallerCannotStartWhileTheGameRuns)
{
    GameCopy game("Tessarine.exe");
    GameCopy installer("Install.exe");
    ChildProcess running(game.Path(), "");
    HWND window = running.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);

    ChildProcess refused(installer.Path(), "");
    EXPECT_EQ(refused.WaitForExit(Patience), 0u);
    EXPECT_TRUE(FindTopLevelWindows("Install Tessarine").empty());
    EXPECT_EQ(CloseAndWait(running, window), 0u);
}

struct StartCase {
    const char* ProgramName;
    const char* Arguments;
    const char* Caption;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter of a
// failed case; without it the struct would appear as raw bytes.
void PrintTo(const StartCase& s, std::ostream* out)
{
    *out << s.ProgramName << " " << s.Arguments;
}

class ProgramMode : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramMode, ShowsTheWindowOfItsModeAndEndsWithCodeZeroWhenClosed)
{
    GameCopy program(GetParam().ProgramName);
    ChildProcess process(program.Path(), GetParam().Arguments);
    HWND window = process.WaitForWindow(GetParam().Caption, Patience);
    ASSERT_NE(window, nullptr) << "no window \"" << GetParam().Caption << "\"";
    EXPECT_EQ(CloseAndWait(process, window), 0u);
}

// The installer is chosen by file name in any of these spellings, and an unknown argument does not
// change that. Under the game's name, /uninstall as the first argument selects the uninstaller,
// while "x /Uninstall" still opens the game.
INSTANTIATE_TEST_SUITE_P(Starts, ProgramMode,
                         testing::Values(StartCase{"INSTALL.EXE", "", "Install Tessarine"},
                                         StartCase{"install.Exe", "/somethingelse", "Install Tessarine"},
                                         StartCase{"Tessarine.exe", "/uninstall", "Uninstall Tessarine"},
                                         StartCase{"Tessarine.exe", "x /Uninstall", "Tessarine game"},
                                         StartCase{"Tessarine.exe", "", "Tessarine game"}));

TEST(ProgramInstance, AFileOnTheCommandLineOpensAndASecondStartHandsItsFileToTheRunningGame)
{
    GameCopy program("Tessarine.exe");
    const std::string picture = program.FolderPath() + "sea.bmp";
    WriteBmpFile(picture, 400, 300, [](int x, int) { return x < 200 ? 0xFF0000u : 0x0000FFu; });
    const std::string first = program.FolderPath() + "first.tsg";
    const std::string second = program.FolderPath() + "second.tsg";
    // Both games have the same content and name the same picture by its full path, so only the
    // window title can tell which of them is loaded.
    for (const std::string& game : {first, second})
        WriteFileBytes(game, "[TessarineGame]\r\nPictureTitle=" + picture +
                                 "\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=3\r\n");

    // A game named on the command line loads at the start.
    ChildProcess running(program.Path(), "\"" + first + "\"");
    HWND window = running.WaitForWindow("Tessarine - " + first, Patience);
    ASSERT_NE(window, nullptr) << "the game named on the command line did not load";

    // A second start hands its game to the running game and ends without a window of its own.
    ChildProcess again(program.Path(), "\"" + second + "\"");
    EXPECT_EQ(again.WaitForExit(Patience), 0u);
    // The title is waited for, since the end of the second process does not prove that the running
    // game has finished loading.
    HWND loaded = running.WaitForWindow("Tessarine - " + second, Patience);
    // An equal handle shows that the game was loaded into the existing window and that no new one
    // was created for it.
    EXPECT_EQ(loaded, window) << "the running game did not load the second start's game";
    EXPECT_TRUE(FindTopLevelWindows("Tessarine - " + first).empty());
    EXPECT_EQ(CloseAndWait(running, window), 0u);
}
