#include "gui/DialogService.h"
#include "gui/Handles.h"
#include "gui/ScopeGuard.h"
#include "gui/SystemLibraries.h"
#include "support/Processes.h"
#include "install/Install.h"
#include "system/FilePath.h"
#include "system/Program.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cctype>
#include <cstdio>
#include <exception>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The folder of a path the system gave, without its last separator.
std::wstring ExtractFolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\'));
}

} // namespace

TEST(ProgramPaths, NameTheRunningExecutable)
{
    const std::string file = GetProgramFileName();
    EXPECT_EQ(Lower(GetProgramName()), "win32_tests.exe");
    EXPECT_EQ(GetProgramPath().back(), '\\');
    EXPECT_EQ(GetProgramPath() + GetProgramName(), file);
    EXPECT_EQ(GetProgramParameter(0), file);
    EXPECT_EQ(GetProgramParameter(1000), "");
    EXPECT_EQ(GetProgramParameter(-1), "");
}

struct ModeCase {
    const char* ProgramName;
    const char* FirstParameter;
    bool Installer;
};

void PrintTo(const ModeCase& m, std::ostream* out)
{
    *out << m.ProgramName << " " << m.FirstParameter;
}

class InstallerMode : public testing::TestWithParam<ModeCase> {};

TEST_P(InstallerMode, FollowsTheProgramsNameAndFirstParameter)
{
    EXPECT_EQ(IsInstallerModeFor(GetParam().ProgramName, GetParam().FirstParameter), GetParam().Installer);
}

INSTANTIATE_TEST_SUITE_P(Runs, InstallerMode,
                         testing::Values(ModeCase{"Install.exe", "", true}, ModeCase{"INSTALL.EXE", "", true},
                                         ModeCase{"install.Exe", "/whatever", true},
                                         ModeCase{"Tessarine.exe", "/Uninstall", true},
                                         ModeCase{"Tessarine.exe", "/uninstall", true},
                                         ModeCase{"Tessarine.exe", "", false},
                                         ModeCase{"Tessarine.exe", "/Uninstal", false},
                                         ModeCase{"Install.exe.bak", "", false},
                                         ModeCase{"MyInstall.exe", "", false}));

TEST(InstallerMode, OfThisRunIsGameMode)
{
    EXPECT_FALSE(IsInstallerMode());
}

// Wherever the program lies, a DLL there (one left in the downloads folder, say)
// is never taken for one of the system's: from the start of the bracket on, a
// DLL named without its folder is looked for in the system's folder alone.
TEST(ProcessBracket, LooksForDllsInTheSystemsFolderOnly)
{
    const std::string beside = ExtractFolder(GetProgramFileName()) + "library-probe.dll";
    const std::string built = WindowsPathOf(TESSARINE_LIBRARY_PROBE);
    const bool copied = ::lstrcmpiA(built.c_str(), beside.c_str()) != 0 &&
                        ::CopyFileW(WideFromUtf8(built).c_str(), WideFromUtf8(beside).c_str(), FALSE);
    const ScopeGuard removed([&] {
        if (copied)
            ::DeleteFileW(WideFromUtf8(beside).c_str());
    });
    ASSERT_NE(::GetFileAttributesW(WideFromUtf8(beside).c_str()), INVALID_FILE_ATTRIBUTES) << beside;
    ::SetLastError(0);
    UniqueLibrary byName(::LoadLibraryW(L"library-probe.dll"));
    EXPECT_FALSE(byName) << "a DLL beside the program was loaded by its name alone";
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // Named with its folder, it loads: the file is a DLL.
    UniqueLibrary byPath(::LoadLibraryW(WideFromUtf8(beside).c_str()));
    EXPECT_TRUE(byPath);

    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    UniqueLibrary mail = LoadSystemLibrary(L"mapi32.dll");
    ASSERT_TRUE(mail);
    wchar_t loaded[MAX_PATH] = {};
    ::GetModuleFileNameW(mail.Get(), loaded, MAX_PATH);
    EXPECT_EQ(::lstrcmpiW(ExtractFolderOf(loaded).c_str(), system), 0) << Utf8FromWide(loaded);
}

TEST(ProcessBracket, HasInitialisedComForTheMainThread)
{
    // S_FALSE: this thread's apartment already exists, made before the tests ran.
    const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_EQ(result, S_FALSE);
    if (SUCCEEDED(result))
        ::CoUninitialize();
}

TEST(ProcessBracket, HasTheSystemFailWhatReachesADriveWithoutItsDiskInsteadOfAsking)
{
    EXPECT_TRUE(::GetErrorMode() & SEM_FAILCRITICALERRORS);
}

namespace {

// Writes each message box to the error output, where the parent of a death
// test can read it, and answers OK; any other dialog is cancelled.
class ReportingDialogs final : public TDialogService {
public:
    int MessageBox(HWND, const std::string& text, const std::string& caption, UINT) override
    {
        std::fprintf(stderr, "[message box \"%s\" captioned \"%s\"]\n", text.c_str(), caption.c_str());
        std::fflush(stderr);
        return IDOK;
    }
    int ShowModal(TForm&) override { return IDCANCEL; }
    void Beep(UINT) override {}
    bool OpenFile(HWND, const std::string&, std::string&) override { return false; }
    bool SaveFile(HWND, const std::string&, std::string&) override { return false; }
    bool BrowseForFolder(HWND, const std::string&, const std::string&, std::string& folder) override
    {
        folder.clear();
        return false;
    }
};

} // namespace

TEST(ProcessBracketDeathTest, AnExceptionNobodyCanHandleIsReportedAndEndsTheProcessWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ReportingDialogs dialogs;
            SetDialogService(&dialogs);
            std::terminate();
        },
        testing::ExitedWithCode(1),
        "message box \"The error-dialog form is not created. You must create it.\" captioned \"Error\"");
}
