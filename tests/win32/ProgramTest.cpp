#include "gui/DialogService.h"
#include "install/Install.h"
#include "system/Program.h"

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
