// The real program's start: of the windows a session may never show, none is
// made before it is wanted.
#include "support/Processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const DWORD Patience = 20000;

struct OwnWindows {
    DWORD Process;
    std::vector<std::string> Captions;
};

BOOL CALLBACK CollectCaption(HWND wnd, LPARAM data)
{
    auto* windows = reinterpret_cast<OwnWindows*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(wnd, &owner);
    if (owner == windows->Process) {
        char caption[256] = {};
        ::GetWindowTextA(wnd, caption, sizeof caption);
        windows->Captions.emplace_back(caption);
    }
    return TRUE;
}

// The captions of all the process's top-level windows, hidden ones too.
std::vector<std::string> TopLevelCaptions(DWORD process)
{
    OwnWindows windows{process, {}};
    ::EnumWindows(&CollectCaption, reinterpret_cast<LPARAM>(&windows));
    return windows.Captions;
}

} // namespace

TEST(ProgramStart, MakesNeitherTheErrorNorTheAboutWindowBeforeTheyAreWanted)
{
    for (const char* name : {"Tessarine.exe", "Install.exe"}) {
        const ProgramCopy program(TESSARINE_EXE, name);
        ChildProcess process(program.Path(), "");
        const char* caption = std::string(name) == "Install.exe" ? "Install Tessarine" : "Tessarine game";
        HWND window = process.WaitForWindow(caption, Patience);
        ASSERT_NE(window, nullptr) << name;
        const std::vector<std::string> captions = TopLevelCaptions(process.Id());
        for (const std::string& shown : captions) {
            EXPECT_NE(shown, "Error") << name;
            EXPECT_NE(shown, "About") << name;
        }
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << name;
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(process.WaitForExit(Patience), 0u) << name;
    }
}
