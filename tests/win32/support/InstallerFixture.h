#pragma once

// The installer window with its install and uninstall, on a package folder
// made for each test. The desktops, the start menus and the programs folders,
// the player's and those of all users, are folders of the test's own; the
// uninstall entry and the file type are the real ones of the prefix's
// registry. The installed game really starts and is closed again.
// The program the package holds is TESSARINE_EXE, which the test program
// defines.
#include "gui/Handles.h"
#include "text/WideText.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "system/ErrorForm.h"
#include "system/File.h"
#include "system/FunStatus.h"
#include "install/Install.h"
#include "install/UninstallRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

const UINT QueryFlags = MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL;
const UINT InfoFlags = MB_OK | MB_ICONINFORMATION | MB_TASKMODAL;
const UINT WarningFlags = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
const char InstallFailure[] =
    "Failed to install program. Check to see if you have rights to write in the installation directory.";
const char FinalMessage[] = "Uninstallation successful. Some files that were in use were not deleted.";
const DWORD Patience = 20000;

inline std::string Content(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string Content(const std::string& path)
{
    return Content(WideFromUtf8(path));
}

inline void Write(const std::wstring& path, const std::string& content, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    std::ofstream(std::filesystem::path(path), std::ios::binary) << content;
    if (attributes != FILE_ATTRIBUTE_NORMAL)
        ::SetFileAttributesW(path.c_str(), attributes);
}

inline void Write(const std::string& path, const std::string& content, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    Write(WideFromUtf8(path), content, attributes);
}

// The names in a folder, sorted; hidden ones included.
inline std::vector<std::wstring> WideEntries(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW((AddPathDelimiter(folder) + L"*").c_str(), &found));
    if (!search)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(search.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::wstring& name : WideEntries(WideFromUtf8(folder)))
        names.push_back(Utf8FromWide(name));
    return names;
}

// A string value of the uninstall entry under the root (the player's, as an
// installation for the player alone makes it, unless told); nothing when the
// entry or the value is missing.
inline std::optional<std::string> UninstallValue(const std::string& name, HKEY root = HKEY_CURRENT_USER)
{
    wchar_t value[1024] = L"";
    DWORD size = sizeof value;
    if (::RegGetValueW(root, WideFromUtf8(UninstallRegistryKey("Tessarine")).c_str(), WideFromUtf8(name).c_str(),
                       RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return Utf8FromWide(value);
}

inline bool UninstallEntryExists(HKEY root = HKEY_CURRENT_USER)
{
    UniqueRegistryKey key;
    return ::RegOpenKeyExW(root, WideFromUtf8(UninstallRegistryKey("Tessarine")).c_str(), 0, KEY_READ, key.Put()) ==
           ERROR_SUCCESS;
}

// The keys an install may write into the prefix's registry, under both roots.
inline void DeleteInstallersKeys()
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        ::RegDeleteTreeW(root, WideFromUtf8(UninstallRegistryKey("Tessarine")).c_str());
        ::RegDeleteTreeW(root, L"Software\\Classes\\Tessarine.Game");
        ::RegDeleteTreeW(root, L"Software\\Classes\\.tsg");
    }
}

// The question before an uninstall of an installation for the player alone,
// whose folder holds the saved games.
inline std::string UninstallQuestion(const std::string& programFolder, int games = 0)
{
    return "Delete directory \"" + programFolder + "\" (and all contained files)?\r\n\r\n" +
           (games == 0   ? std::string("With it go your options; it holds no saved games.")
            : games == 1 ? std::string("With it go your options and your 1 saved game.")
                         : "With it go your options and your " + std::to_string(games) + " saved games.");
}

inline std::string ProcessImage(DWORD processId)
{
    UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    wchar_t path[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameW(process.Get(), 0, path, &size))
        return {};
    return Utf8FromWide(path);
}

// Waits for the game window of the program file (its caption the one given),
// then runs the look (given the game's process) and closes the window as its
// close box would; false when none came.
inline bool CloseStartedGame(const std::string& programFile,
                             const std::function<void(HANDLE process)>& look = nullptr,
                             const std::string& caption = "Tessarine game")
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < Patience) {
        for (HWND window : FindTopLevelWindows(caption)) {
            DWORD processId = 0;
            ::GetWindowThreadProcessId(window, &processId);
            if (!IsSameFile(ProcessImage(processId), programFile))
                continue;
            UniqueKernelHandle process(
                ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
            if (look && process)
                look(process.Get());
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
        DeleteInstallersKeys();
        for (const char* folder : {"Setup", "Setup\\Tessarine", "Setup\\Tessarine\\Pictures", "Programs",
                                   "Program Files", "Chosen", "Desktop", "Start menu", "Public desktop",
                                   "Common start menu"})
            // A case may bring some of them with it.
            ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(Root() + folder).c_str(), nullptr) ||
                        ::GetLastError() == ERROR_ALREADY_EXISTS)
                << Root() << folder;
        ASSERT_TRUE(::CopyFileW(WideFromUtf8(WindowsPathOf(TESSARINE_EXE)).c_str(),
                                WideFromUtf8(Package() + "Install.exe").c_str(), FALSE));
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
        DeleteInstallersKeys();
        // Files the tests made read-only must go with the folder.
        for (const std::string& folder : {Installed(), Package()})
            for (const std::string& name : Entries(folder))
                ::SetFileAttributesW(WideFromUtf8(folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // With its trailing backslash.
    const std::string& Root() const { return RootFolder; }
    std::string Package() const { return Root() + "Setup\\Tessarine\\"; }
    std::string Installed() const { return Root() + "Chosen\\Tessarine\\"; }
    std::string ProgramFile() const { return Installed() + "Tessarine.exe"; }
    std::string MenuFolder() const { return Root() + "Start menu\\Tessarine\\"; }
    std::string DesktopLink() const { return Root() + "Desktop\\Tessarine.lnk"; }
    // Those of an installation for all users.
    std::string CommonMenuFolder() const { return Root() + "Common start menu\\Tessarine\\"; }
    std::string CommonDesktopLink() const { return Root() + "Public desktop\\Tessarine.lnk"; }

    // The places of a run of the program file with the parameters.
    TInstallPlaces Places(const std::wstring& programFile, std::vector<std::string> parameters = {})
    {
        TInstallPlaces places;
        places.ProgramFileName = [programFile] { return programFile; };
        places.ProgramParameter = [programFile, parameters](int index) {
            if (index == 0)
                return Utf8FromWide(programFile);
            return static_cast<size_t>(index) <= parameters.size() ? parameters[index - 1] : std::string();
        };
        places.ProgramFilesPath = [this] { return WideFromUtf8(AllUsersProgramsFolder); };
        places.UserProgramFilesPath = [this] { return WideFromUtf8(ProgramsFolder); };
        places.DesktopPath = [this] { return WideFromUtf8(Root() + "Desktop\\"); };
        places.ProgramsMenuPath = [this] { return WideFromUtf8(Root() + "Start menu"); };
        places.CommonDesktopPath = [this] { return WideFromUtf8(Root() + "Public desktop\\"); };
        places.CommonProgramsMenuPath = [this] { return WideFromUtf8(Root() + "Common start menu"); };
        places.RunsRaised = [this] { return Raised; };
        return places;
    }
    TInstallPlaces Places(const std::string& programFile, std::vector<std::string> parameters = {})
    {
        return Places(WideFromUtf8(programFile), std::move(parameters));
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
    // in the error window with the failure message, or does not.
    enum class Outcome { Installed, Failed };
    void InstallChosen(TInstallForm& form, Outcome outcome, const std::string& failureMessage = InstallFailure)
    {
        Dialogs.ExpectMessageBox("Install the program in directory \"" + RemovePathDelimiter(Installed()) + "\"?",
                                 "Query", QueryFlags, IDOK);
        if (outcome == Outcome::Failed)
            ExpectErrorWindow();
        Click(form.InstallButton);
        EXPECT_FALSE(form.GetVisible());
        if (outcome == Outcome::Failed) {
            EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\n" + failureMessage + "\r\n")) << Shown;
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

    // Uninstalls the program file's installation for the player, whose folder
    // holds the saved games, and confirms the final message.
    void UninstallRun(const std::string& programFile, int games = 0)
    {
        auto form = MakeForm(Places(programFile, {"/Uninstall"}));
        Dialogs.ExpectMessageBox(UninstallQuestion(ExtractFolder(programFile), games), "Query", QueryFlags, IDOK);
        Dialogs.ExpectMessageBox(FinalMessage, "Message", InfoFlags, IDOK);
        Click(form->InstallButton);
        EXPECT_FALSE(form->GetVisible());
    }

    TemporaryFolder Folder;
    std::string RootFolder = Folder.Path();
    // The programs folders that the installer proposes: the player's own, and that of all users.
    std::string ProgramsFolder = Root() + "Programs\\";
    std::string AllUsersProgramsFolder = Root() + "Program Files\\";
    // Whether the installer runs with the rights an installation for all users needs.
    bool Raised = false;
    ScriptedDialogs Dialogs;
    TErrorForm ErrorWindow;
    std::string Shown;
};
