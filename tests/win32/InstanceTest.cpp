// The real program in real processes: the single-instance guard and the choice
// between game and installer.
#include "game/window/RunningGame.h"
#include "gui/Handles.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The limit in milliseconds for the waits in these tests, 20 seconds for each one, not for a whole
// test.
const DWORD Patience = 20000;

// The game copied under the given name into a folder of its own.
class GameCopy : public ProgramCopy {
public:
    // The copied program is the same whatever the name, so a game and an installer in these tests
    // differ only in their file name and arguments.
    explicit GameCopy(const std::string& name) : ProgramCopy(TESSARINE_EXE, name) {}
};

// Closes the window as its close box would and returns the exit code.
DWORD CloseAndWait(ChildProcess& process, HWND window)
{
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    // PostMessageA only queues WM_CLOSE and returns at once, so this wait covers both the handling
    // of the message and the shutdown after it.
    return process.WaitForExit(Patience);
}

} // namespace

TEST(ProgramInstance, ASecondStartEndsAtOnceAndANewStartWorksAfterTheFirstEnded)
{
    GameCopy program("Tessarine.exe");
    ChildProcess first(program.Path(), "");
    // The second start must wait for this window; without that order either process could be the
    // first to claim the instance.
    HWND window = first.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr) << "the game window did not appear";

    ChildProcess second(program.Path(), "");
    EXPECT_EQ(second.WaitForExit(Patience), 0u);
    EXPECT_EQ(FindTopLevelWindows("Tessarine game").size(), 1u);
    // The refused start must leave the first game alone, so the very window found before has to be
    // alive still.
    EXPECT_TRUE(::IsWindow(window));

    // The first process must be gone before the third starts, or the third would be turned away
    // like the second.
    EXPECT_EQ(CloseAndWait(first, window), 0u);

    ChildProcess third(program.Path(), "");
    HWND again = third.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(again, nullptr) << "a new start after the first one ended showed no window";
    EXPECT_EQ(CloseAndWait(third, again), 0u);
}

TEST(ProgramInstance, TheInstallerCannotStartWhileTheGameRuns)
{
    GameCopy game("Tessarine.exe");
    GameCopy installer("Install.exe");
    ChildProcess running(game.Path(), "");
    HWND window = running.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);

    ChildProcess refused(installer.Path(), "");
    // A refused installer ends with code 0, as one closed by hand does, so only the missing window
    // in the next check tells the two apart.
    EXPECT_EQ(refused.WaitForExit(Patience), 0u);
    EXPECT_TRUE(FindTopLevelWindows("Install Tessarine").empty());
    EXPECT_EQ(CloseAndWait(running, window), 0u);
}

// One start of the program and the caption of the window it must show.
struct StartCase {
    const char* ProgramName;
    const char* Arguments;
    const char* Caption;
};

// GoogleTest finds this overload through the type of its argument and prints the start in words
// when a case fails.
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

// The installer's name counts in any mix of cases and with an argument it does not know. Under the
// game's name, "/uninstall" alone selects the uninstaller, while "x /Uninstall", where the switch
// comes second, must still open the game.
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
    // Two flat colours that meet at x = 200, which is enough of a picture for a game file to refer
    // to.
    WriteBmpFile(picture, 400, 300, [](int x, int) { return x < 200 ? 0xFF0000u : 0x0000FFu; });
    const std::string first = program.FolderPath() + "first.tsg";
    const std::string second = program.FolderPath() + "second.tsg";
    // Both games have the same content, so the caption with the file's path is what shows which of
    // them is loaded.
    for (const std::string& game : {first, second})
        WriteFileBytes(game, "[TessarineGame]\r\nPictureTitle=" + picture +
                                 "\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=3\r\n");

    // A game named on the command line loads at the start.
    ChildProcess running(program.Path(), "\"" + first + "\"");
    // The quotes around the path in the start above keep it one argument even if the folder's name
    // has blanks.
    HWND window = running.WaitForWindow("Tessarine - " + first, Patience);
    ASSERT_NE(window, nullptr) << "the game named on the command line did not load";

    // A second start hands its game to the running game and ends without a window of its own.
    ChildProcess again(program.Path(), "\"" + second + "\"");
    EXPECT_EQ(again.WaitForExit(Patience), 0u);
    // The end of the second process does not prove that the game is loaded already, so the test
    // waits for the new caption in the first process.
    HWND loaded = running.WaitForWindow("Tessarine - " + second, Patience);
    // The same handle means that the game was loaded into the existing window and not into a new
    // one.
    EXPECT_EQ(loaded, window) << "the running game did not load the second start's game";
    EXPECT_TRUE(FindTopLevelWindows("Tessarine - " + first).empty());
    EXPECT_EQ(CloseAndWait(running, window), 0u);
}

namespace {

// The instance mutex as a game run with raised rights leaves it to a start
// with the player's own: there, but with a list of access that lets nobody in.
UniqueKernelHandle InaccessibleInstanceMutex()
{
    SECURITY_DESCRIPTOR descriptor{};
    ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // An empty list refuses everybody, whereas a null list would let everybody in. It needs no
    // room for entries, so the bare header is its full size.
    ACL nobody{};
    ::InitializeAcl(&nobody, sizeof nobody, ACL_REVISION);
    ::SetSecurityDescriptorDacl(&descriptor, TRUE, &nobody, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    // The creator's own handle works in spite of the list, which is checked only when the name is
    // opened again. The mutex lives as long as a handle to it is open, so the caller must keep the
    // result.
    return UniqueKernelHandle(::CreateMutexW(&attributes, TRUE, L"Mutex_ProgramInstance_Tessarine"));
}

// Stands in for the running game's window: it takes what a second start hands over.
struct RunningGameStandIn {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COPYDATA) {
            // The pointer is set only after CreateWindowExW has returned. Messages sent during
            // creation find none, but they go to DefWindowProcW below and never read it.
            auto* self = reinterpret_cast<RunningGameStandIn*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            const std::optional<TGivenFileName> handed =
                HandedOverFile(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
            // FALSE tells the sender that nothing was taken, and Handed stays as it was.
            if (!handed || handed->Fault != TFileNameFault::None)
                return FALSE;
            self->Handed = handed->Name;
            return TRUE;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    RunningGameStandIn()
    {
        WNDCLASSW type{};
        type.lpfnWndProc = &Procedure;
        type.hInstance = ::GetModuleHandleW(nullptr);
        type.lpszClassName = L"TessarineRunningGameStandIn";
        ::RegisterClassW(&type);
        // Without WS_VISIBLE the window never shows on the screen, yet it can receive messages. It
        // belongs to the thread that creates it, and that thread must take its messages.
        Window.Reset(::CreateWindowExW(0, type.lpszClassName, L"Stand-in", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                       nullptr, type.hInstance, nullptr));
        ::SetWindowLongPtrW(Window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The marking comes last, when the window already knows its object and can answer a
        // handover.
        MarkRunningGameWindow(Window.Get());
    }

    UniqueWindow Window;
    // Empty until a file without a fault has arrived.
    std::optional<std::string> Handed;
};

// Waits for the process to end, taking this thread's messages meanwhile.
DWORD WaitForExitTakingMessages(ChildProcess& process, DWORD milliseconds)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    const DWORD start = ::GetTickCount();
    HANDLE handle = process.Handle();
    while (::GetTickCount() - start < milliseconds) {
        // A plain wait would block both sides, since the second start's WM_COPYDATA is answered by
        // this thread. WAIT_OBJECT_0 means the process has ended; a message or the end of the 50
        // ms slice leads on to the loop below and a new look at the time limit.
        if (::MsgWaitForMultipleObjects(1, &handle, FALSE, 50, QS_ALLINPUT | QS_SENDMESSAGE) == WAIT_OBJECT_0)
            return process.WaitForExit(0);
        MSG message;
        // PeekMessageW also delivers messages sent from other processes, straight to the window
        // procedure and without returning them here.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    }
    // This is 259, so a time-out cannot pass for the exit code 0 that the test expects.
    return STILL_ACTIVE;
}

} // namespace

TEST(ProgramInstance, AStartRefusedTheRunningGamesMutexHandsItsFileOverAndStartsNoGame)
{
    UniqueKernelHandle held = InaccessibleInstanceMutex();
    ASSERT_TRUE(held) << "the test's mutex could not be made (error " << ::GetLastError() << ")";
    // Proves the setup: opening the same name again must fail in this process too, as it will in
    // the program started below.
    ASSERT_EQ(::CreateMutexW(nullptr, FALSE, L"Mutex_ProgramInstance_Tessarine"), nullptr);
    ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "the mutex lets this process in";
    RunningGameStandIn running;

    GameCopy program("Tessarine.exe");
    // No such file is written; the test follows only its name.
    const std::string game = program.FolderPath() + "handed.tsg";
    ChildProcess second(program.Path(), "\"" + game + "\"");
    EXPECT_EQ(WaitForExitTakingMessages(second, Patience), 0u);
    // An empty Handed differs from any string, so this fails as well when nothing was handed over.
    EXPECT_EQ(running.Handed, game);
    EXPECT_TRUE(FindTopLevelWindows("Tessarine game").empty());
    EXPECT_TRUE(FindTopLevelWindows("Tessarine - " + game).empty());
}
