// The real program's start: of the windows a session may never show, none is
// made before it is wanted, nor is the library of the file dialogs loaded.
#include "support/Processes.h"
#include "gui/Handles.h"
#include "support/RealDialogs.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <algorithm>
#include <stdexcept>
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

// Whether the process has loaded the DLL of this name, in any case.
bool HasLoaded(HANDLE process, const std::string& dll)
{
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!::EnumProcessModules(process, modules, sizeof modules, &bytes))
        throw std::runtime_error("The program's modules cannot be listed.");
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        char name[MAX_PATH] = {};
        ::GetModuleBaseNameA(process, modules[i], name, sizeof name);
        if (::lstrcmpiA(name, dll.c_str()) == 0)
            return true;
    }
    return false;
}

// The texts of the window's controls, one after the other.
std::string ChildTexts(HWND window)
{
    std::string texts;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        std::vector<char> text(65536, '\0');
        ::SendMessageA(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        texts += text.data();
        texts += "\n";
        texts += ChildTexts(child);
    }
    return texts;
}

// While it lives, Wine loads no DLL of this name for programs of the name:
// Wine's own list of DLLs for a program, the prefix's registry.
class DllDisabledFor {
public:
    DllDisabledFor(const std::string& program, const std::string& dll)
        : Key("Software\\Wine\\AppDefaults\\" + program + "\\DllOverrides")
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("The program's list of DLLs cannot be written.");
        Overrides.Reset(key);
        // An empty text: disabled.
        ::RegSetValueExA(key, dll.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    }
    ~DllDisabledFor()
    {
        Overrides.Reset();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, Key.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, Key.substr(0, Key.rfind('\\')).c_str());
    }
    DllDisabledFor(const DllDisabledFor&) = delete;
    DllDisabledFor& operator=(const DllDisabledFor&) = delete;

private:
    std::string Key;
    UniqueRegistryKey Overrides;
};

} // namespace

TEST(ProgramStart, AFileDialogsLibraryThatCannotBeLoadedIsAnErrorTheErrorWindowShows)
{
    const char name[] = "TessarineWithoutDialogs.exe";
    const DllDisabledFor disabled(name, "comdlg32");
    const ProgramCopy program(TESSARINE_EXE, name);
    ChildProcess process(program.Path(), "");
    HWND window = process.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);

    ::PostMessageA(window, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(window, WM_KEYUP, VK_F5, 0xC0000001);
    HWND error = process.WaitForWindow("Error", Patience);
    ASSERT_NE(error, nullptr) << "the failed load showed no error window";
    const std::string shown = ChildTexts(error);
    EXPECT_NE(shown.find("Failed to load file."), std::string::npos) << shown;
    EXPECT_NE(shown.find("The system's library comdlg32.dll cannot be loaded"), std::string::npos) << shown;
    EXPECT_FALSE(HasLoaded(process.Handle(), "comdlg32.dll"));
    ::PostMessageA(error, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntilClosed(error));

    // The game goes on, and closes as ever.
    EXPECT_TRUE(::IsWindow(window));
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.WaitForExit(Patience), 0u);
}

TEST(ProgramStart, LoadsTheFileDialogsLibraryOnlyWhenADialogIsWanted)
{
    const ProgramCopy program(TESSARINE_EXE, "Tessarine.exe");
    ChildProcess process(program.Path(), "");
    HWND window = process.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);
    // The network paths' library too: only a file's name needs it.
    EXPECT_FALSE(HasLoaded(process.Handle(), "comdlg32.dll"));
    EXPECT_FALSE(HasLoaded(process.Handle(), "mpr.dll"));

    // F5 opens the picture dialog, and the library with it.
    ::PostMessageA(window, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(window, WM_KEYUP, VK_F5, 0xC0000001);
    HWND dialog = process.WaitForWindow("Open", Patience);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(HasLoaded(process.Handle(), "comdlg32.dll"));
    PressButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed(dialog));

    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.WaitForExit(Patience), 0u);
}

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
