// The packaged program as a player runs it, watched from outside: its
// start-up to the shown window beside a minimal Win32 window program with and
// without the program's manifest, the same after starting the services the
// game starts first, and beside the game's own windows made with bare Win32
// calls, without and with those services, and its memory: idle after start-up, with a 12-megapixel photo
// loaded, at the peak of a 48-megapixel photo's load and after three of those
// in a row. The photos are loaded as a player loads them, through F5 and the
// system's open dialog; the bare windows' memory is measured idle and after
// that dialog, for what the system's part of it is.
#include "BenchTiming.h"
#include "BenchPictures.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/RealDialogs.h"
#include "pictures/MyGDIPlus.h"
#include "system/Program.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char GameCaption[] = "Tessarine game";
const int StartRounds = 11;

double Megabytes(SIZE_T bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

PROCESS_MEMORY_COUNTERS MemoryOf(const ChildProcess& process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process.Handle(), &counters, sizeof counters))
        throw std::runtime_error("No memory counters of the program.");
    return counters;
}

// The working set once it has stopped changing (Wine maps pages lazily).
SIZE_T SettledWorkingSet(const ChildProcess& process)
{
    SIZE_T previous = 0;
    for (int round = 0; round < 40; ++round) {
        ::Sleep(100);
        const SIZE_T now = MemoryOf(process).WorkingSetSize;
        if (now == previous)
            return now;
        previous = now;
    }
    return previous;
}

void Close(ChildProcess& process, HWND window)
{
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    if (process.WaitForExit(30000) == STILL_ACTIVE)
        throw std::runtime_error("The program did not close.");
}

// Until the window's thread handles messages again: it has done what it was doing.
void WaitUntilResponding(HWND window)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result))
        throw std::runtime_error("The program does not respond.");
}

// A program started and its window shown, its message loop running. The
// window is looked for every millisecond, so the time it appeared is known to about that.
struct TShown {
    TShown(const std::string& program, const std::string& caption, const std::string& arguments = {})
        : Process(program, arguments)
    {
        Window = Process.WaitForWindow(caption, 30000, 1);
        if (!Window)
            throw std::runtime_error("No window \"" + caption + "\" from " + program);
        WaitUntilResponding(Window);
    }
    ChildProcess Process;
    HWND Window = nullptr;
};

double TimeToShown(const std::string& program, const std::string& caption, const std::string& arguments = {})
{
    const LARGE_INTEGER start = Now();
    TShown shown(program, caption, arguments);
    const double elapsed = Milliseconds(start, Now());
    Close(shown.Process, shown.Window);
    return elapsed;
}

struct TStartUpPrograms {
    std::string Game;
    std::string Minimal;
    std::string MinimalWithManifest;
    std::string MinimalWithServices;
    std::string BareWindowTree;
    std::string BareWindowTreeWithServices;
};

// Where and how large the game shows its window at its first start, as
// "left top width height". That start writes the options file the others read.
std::string FirstWindowBounds(const std::string& game)
{
    TShown first(game, GameCaption);
    RECT window{};
    ::GetWindowRect(first.Window, &window);
    Close(first.Process, first.Window);
    return std::to_string(window.left) + " " + std::to_string(window.top) + " " +
           std::to_string(window.right - window.left) + " " + std::to_string(window.bottom - window.top);
}

void BenchStartUp(const TStartUpPrograms& programs, const std::string& gameBounds)
{
    // In turns, so that a slow moment of the machine falls on all of them alike.
    std::vector<double> games;
    std::vector<double> minimals;
    std::vector<double> manifested;
    std::vector<double> serviced;
    std::vector<double> bareTrees;
    std::vector<double> servicedTrees;
    // The bare windows are shown where the game shows its own.
    for (int round = 0; round < StartRounds; ++round) {
        games.push_back(TimeToShown(programs.Game, GameCaption));
        minimals.push_back(TimeToShown(programs.Minimal, "Minimal window"));
        manifested.push_back(TimeToShown(programs.MinimalWithManifest, "Minimal window"));
        serviced.push_back(TimeToShown(programs.MinimalWithServices, "Minimal window"));
        bareTrees.push_back(TimeToShown(programs.BareWindowTree, "Bare window tree", gameBounds));
        servicedTrees.push_back(TimeToShown(programs.BareWindowTreeWithServices, "Bare window tree", gameBounds));
    }
    const double gameTime = Median(games);
    const double minimalTime = Median(minimals);
    const double manifestTime = Median(manifested);
    const double servicesTime = Median(serviced);
    const double bareTreeTime = Median(bareTrees);
    const double servicedTreeTime = Median(servicedTrees);
    std::printf("Start-up to the shown window, median of %d rounds:\n", StartRounds);
    std::printf("  the packaged game:                          %6.1f ms\n", gameTime);
    std::printf("  a minimal window with the game's manifest:  %6.1f ms  ratio %.2f (aim: 1.5 or less)\n",
                manifestTime, gameTime / manifestTime);
    std::printf("  a minimal window without it:                %6.1f ms  ratio %.2f\n", minimalTime,
                gameTime / minimalTime);
    std::printf("  the same, after starting the common controls,\n"
                "    OLE and GDI+:                             %6.1f ms  ratio %.2f; %.2f times the minimal window "
                "with the manifest\n",
                servicesTime, gameTime / servicesTime, servicesTime / manifestTime);
    std::printf("  the game's windows in bare Win32 calls,\n"
                "    at the game's size:                       %6.1f ms  ratio %.2f; %.2f times the minimal window "
                "with the manifest\n",
                bareTreeTime, gameTime / bareTreeTime, bareTreeTime / manifestTime);
    std::printf("  the same windows after starting the common\n"
                "    controls, OLE and GDI+:                   %6.1f ms  the game is %.2f x this (aim: 1.10 or "
                "less);\n"
                "    %.2f times the minimal window with the services\n",
                servicedTreeTime, gameTime / servicedTreeTime, servicedTreeTime / servicesTime);
}

// F5, as the player presses it, and the open dialog it opens, filled in.
HWND OpenDialog(ChildProcess& program, HWND window)
{
    ::PostMessageA(window, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(window, WM_KEYUP, VK_F5, 0xC0000001);
    const HWND dialog = program.WaitForWindow("Open", 10000, 1);
    if (!dialog)
        throw std::runtime_error("F5 opened no open dialog.");
    // The dialog fills itself in after it shows.
    ::Sleep(200);
    return dialog;
}

void LoadPicture(ChildProcess& game, HWND window, const std::string& file)
{
    const HWND dialog = OpenDialog(game, window);
    const HWND edit = FileNameEdit(dialog);
    if (!edit)
        throw std::runtime_error("The picture dialog has no file name box.");
    TypeText(edit, file);
    PressButton(dialog, IDOK);
    if (!WaitUntilClosed(dialog, 10000))
        throw std::runtime_error("The picture dialog did not close.");
    WaitUntilResponding(window);
    if (game.WaitForWindow("Error", 0, 0))
        throw std::runtime_error("The game could not load " + file + ".");
}

// Ctrl+F5, Reload current picture, typed at the game as the player types it.
void ReloadPicture(HWND window)
{
    ::SetForegroundWindow(window);
    INPUT keys[4]{};
    const WORD codes[4] = {VK_CONTROL, VK_F5, VK_F5, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    if (::SendInput(4, keys, sizeof(INPUT)) != 4)
        throw std::runtime_error("The keys could not be typed.");
}

// Until the window's caption is the text: a picture load sets it to the bare product word.
void WaitForCaption(HWND window, const std::string& caption)
{
    for (int waited = 0; waited < 30000; waited += 20) {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        if (caption == text)
            return;
        ::Sleep(20);
    }
    throw std::runtime_error("The game's caption did not become \"" + caption + "\".");
}

void BenchMemory(const std::string& program, const std::string& bareWindowTree, const std::string& gameBounds,
                 const std::string& twelve, const std::string& fortyEight)
{
    std::printf("Working set of the packaged game (Wine's resident pages):\n");
    {
        TShown game(program, GameCaption);
        std::printf("  idle after start-up:                        %6.1f MB (aim: 30 MB or less)\n",
                    Megabytes(SettledWorkingSet(game.Process)));
        LoadPicture(game.Process, game.Window, twelve);
        std::printf("  with a 12-megapixel photo loaded:           %6.1f MB (aim: 40 MB or less), through the open "
                    "dialog\n",
                    Megabytes(SettledWorkingSet(game.Process)));
        Close(game.Process, game.Window);
    }
    {
        // The next start has it as the current picture: Ctrl+F5 loads it without the dialog.
        TShown game(program, GameCaption);
        ReloadPicture(game.Window);
        WaitForCaption(game.Window, "Tessarine");
        WaitUntilResponding(game.Window);
        std::printf("                                              %6.1f MB, reloaded at the next start (Ctrl+F5)\n",
                    Megabytes(SettledWorkingSet(game.Process)));
        Close(game.Process, game.Window);
    }
    {
        TShown game(program, GameCaption);
        const SIZE_T idle = SettledWorkingSet(game.Process);
        LoadPicture(game.Process, game.Window, fortyEight);
        const SIZE_T peak = MemoryOf(game.Process).PeakWorkingSetSize;
        const SIZE_T once = SettledWorkingSet(game.Process);
        LoadPicture(game.Process, game.Window, fortyEight);
        LoadPicture(game.Process, game.Window, fortyEight);
        const SIZE_T thrice = SettledWorkingSet(game.Process);
        std::printf("  a 48-megapixel photo: idle %.1f MB, peak of its load %.1f MB (aim: 100 MB or less),\n"
                    "    after one load %.1f MB, after three in a row %.1f MB (aim: where one ends)\n",
                    Megabytes(idle), Megabytes(peak), Megabytes(once), Megabytes(thrice));
        Close(game.Process, game.Window);
    }
    {
        // What the system's part costs: the same windows and dialog without the game.
        TShown bare(bareWindowTree, "Bare window tree", gameBounds);
        const SIZE_T idle = SettledWorkingSet(bare.Process);
        const HWND dialog = OpenDialog(bare.Process, bare.Window);
        PressButton(dialog, IDCANCEL);
        if (!WaitUntilClosed(dialog, 10000))
            throw std::runtime_error("The bare windows' open dialog did not close.");
        WaitUntilResponding(bare.Window);
        std::printf("  beside it, the game's windows in bare Win32 calls: %.1f MB idle, %.1f MB once the open dialog\n"
                    "    was shown and cancelled\n",
                    Megabytes(idle), Megabytes(SettledWorkingSet(bare.Process)));
        Close(bare.Process, bare.Window);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const TProgram program;
    try {
        if (argc == 5 && std::string(argv[1]) == MakeSwitch)
            return MakeBenchPicture(argv[2], std::stoi(argv[3]), argv[4]);
        TemporaryFolder folder;
        const TStartUpPrograms programs{folder.Path() + "Tessarine.exe", folder.Path() + "MinimalWindow.exe",
                                        folder.Path() + "MinimalWindowManifest.exe",
                                        folder.Path() + "MinimalWindowServices.exe",
                                        folder.Path() + "BareWindowTree.exe",
                                        folder.Path() + "BareWindowTreeServices.exe"};
        if (!::CopyFileA(WindowsPathOf(TESSARINE_PACKAGED_EXE).c_str(), programs.Game.c_str(), FALSE) ||
            !::CopyFileA(WindowsPathOf(MINIMAL_WINDOW_EXE).c_str(), programs.Minimal.c_str(), FALSE) ||
            !::CopyFileA(WindowsPathOf(MINIMAL_WINDOW_MANIFEST_EXE).c_str(), programs.MinimalWithManifest.c_str(),
                         FALSE) ||
            !::CopyFileA(WindowsPathOf(MINIMAL_WINDOW_SERVICES_EXE).c_str(), programs.MinimalWithServices.c_str(),
                         FALSE) ||
            !::CopyFileA(WindowsPathOf(BARE_WINDOW_TREE_EXE).c_str(), programs.BareWindowTree.c_str(), FALSE) ||
            !::CopyFileA(WindowsPathOf(BARE_WINDOW_TREE_SERVICES_EXE).c_str(),
                         programs.BareWindowTreeWithServices.c_str(), FALSE))
            throw std::runtime_error("The programs could not be copied to " + folder.Path());
        const std::string gameBounds = FirstWindowBounds(programs.Game);
        BenchStartUp(programs, gameBounds);
        const std::string twelve = folder.Path() + "twelve.jpg";
        const std::string fortyEight = folder.Path() + "forty-eight.jpg";
        MakePictureAside(twelve, 12, "image/jpeg");
        MakePictureAside(fortyEight, 48, "image/jpeg");
        BenchMemory(programs.Game, programs.BareWindowTree, gameBounds, twelve, fortyEight);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
