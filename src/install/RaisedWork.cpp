/*
 * Runs the work for all users in a second process with raised rights and brings its result back.
 * On the window's side, HandOverInstall and HandOverUninstall build the command line, and HandOver
 * starts the program, waits for it and reads the outcome file. On the raised side, IsRaisedWorkRun
 * recognises that command line, and RunRaisedWork does the work and writes the file. The sides
 * meet in the parameters and that file, so WorkOf and RunRaisedWork must agree with the command
 * lines built at the end.
 */
#include "install/RaisedWork.h"

#include "gui/Application.h"
#include "gui/DialogService.h"
#include "gui/Form.h"
#include "gui/Handles.h"
#include "gui/OtherWindowsDisabled.h"
#include "install/Install.h"
#include "install/InstallationWork.h"
#include "system/ErrorPlatform.h"
#include "system/FilePath.h"
#include "system/LaunchCalls.h"
#include "text/AsciiText.h"
#include "text/WideText.h"

#include <exception>

namespace {

const char InstallSwitch[] = "/InstallForAllUsers";
const char UninstallSwitch[] = "/UninstallForAllUsers";

enum class TWork { None, Install, Uninstall };

TWork WorkOf(const TInstallPlaces& places)
{
    // Only the installer installs: it is the package it copies.
    if (SameTextIgnoringAsciiCase(places.ProgramParameter(1), InstallSwitch))
        return IsInstallName(Utf8FromWide(ExtractName(places.ProgramFileName()))) ? TWork::Install : TWork::None;
    if (SameTextIgnoringAsciiCase(places.ProgramParameter(1), "/Uninstall") &&
        SameTextIgnoringAsciiCase(places.ProgramParameter(2), UninstallSwitch))
        return TWork::Uninstall;
    return TWork::None;
}

// Stands in for the player while the raised work runs: the boxes it would
// show are kept for the window to show, each answered as if OK were pressed;
// it shows and asks nothing else.
class TKeptBoxes final : public TDialogService {
public:
    // Remembers the service in place before taking over, so the destructor can put it back. The
    // boxes are held by reference and must outlive this object.
    explicit TKeptBoxes(std::vector<TRaisedOutcome::TBox>& boxes) : Boxes(boxes), Previous(&DialogService())
    {
        SetDialogService(this);
    }
    ~TKeptBoxes() override { SetDialogService(Previous); }
    TKeptBoxes(const TKeptBoxes&) = delete;
    TKeptBoxes& operator=(const TKeptBoxes&) = delete;

    int MessageBox(HWND, const std::string& text, const std::string& caption, UINT flags) override
    {
        Boxes.push_back({text, caption, flags});
        return IDOK;
    }
    int ShowModal(TForm&) override { return mrCancel; }
    void Beep(UINT) override {}
    bool OpenFile(HWND, const std::string&, std::string&) override { return false; }
    bool SaveFile(HWND, const std::string&, std::string&) override { return false; }
    bool BrowseForFolder(HWND, const std::string&, const std::string&, std::string&) override { return false; }

private:
    std::vector<TRaisedOutcome::TBox>& Boxes;
    TDialogService* Previous;
};

// An empty file of its own in the temporary folder, for the outcome; gone when this goes.
class TOutcomeFile {
public:
    TOutcomeFile()
    {
        wchar_t folder[MAX_PATH + 1] = L"";
        wchar_t name[MAX_PATH] = L"";
        // With 0 as its number GetTempFileNameW picks an unused name and also creates the file,
        // which gives the empty file WriteRaisedOutcome insists on.
        const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
        if (length == 0 || length > MAX_PATH || ::GetTempFileNameW(folder, L"tes", 0, name) == 0)
            RaiseLastError("TOutcomeFile", "Failed to create file.", Utf8FromWide(folder));
        Path = name;
    }
    ~TOutcomeFile() { ::DeleteFileW(Path.c_str()); }
    TOutcomeFile(const TOutcomeFile&) = delete;
    TOutcomeFile& operator=(const TOutcomeFile&) = delete;

    std::wstring Path;
};

// Keeps the program's windows alive but out of the player's reach until the process ends.
DWORD WaitForProcess(HANDLE process)
{
    OtherWindowsDisabled disabled(nullptr);
    // WAIT_OBJECT_0 + 1 means messages are waiting, so they are handled and the wait begins again;
    // the end of the process or a failed wait leaves the loop.
    while (::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        Application().ProcessMessages();
    DWORD code = 1;
    ::GetExitCodeProcess(process, &code);
    return code;
}

TRaisedOutcome HandOver(const TInstallPlaces& places, const std::string& parameters, HWND owner)
{
    // Made before the start, as its path goes on the command line, and deleted when this function
    // is left, after the outcome has been read.
    const TOutcomeFile outcomeFile;
    // The texts are held in variables because info keeps bare pointers into them, which must stay
    // valid through ShellExecuteEx.
    const std::wstring program = places.ProgramFileName();
    const std::wstring parameterText = WideFromUtf8(parameters + " \"" + Utf8FromWide(outcomeFile.Path) + "\"");
    const std::wstring folder = RemovePathDelimiter(ExtractFolder(program));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // SEE_MASK_NOCLOSEPROCESS hands back the process handle to wait on, and SEE_MASK_FLAG_NO_UI
    // keeps the shell from showing its own error box, as failures are raised here.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = owner;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = parameterText.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    ::SetLastError(0);
    if (!LaunchCalls().ShellExecuteEx(&info)) {
        TRaisedOutcome declined;
        // ERROR_CANCELLED is the player refusing the system's question: an answer, not a failure.
        if (::GetLastError() == ERROR_CANCELLED) {
            declined.Declined = true;
            return declined;
        }
        RaiseLastError("TInstallForm::HandOver", "Failed to run file.", Utf8FromWide(program), parameters);
    }
    const UniqueKernelHandle process(info.hProcess);
    // The shell can succeed without giving a process handle, and then there is nothing to wait
    // for.
    if (!process)
        RaiseError("TInstallForm::HandOver", "Failed to run file.", Utf8FromWide(program), parameters);
    const DWORD exitCode = WaitForProcess(process.Get());
    try {
        return ReadRaisedOutcome(outcomeFile.Path);
    } catch (const std::exception& failure) {
        // The exit code is the program's own, no error code of the system.
        RaiseError("TInstallForm::HandOver", "The installer with raised rights gave no outcome.", failure.what(),
                   "Exit code " + std::to_string(exitCode));
    }
}

} // namespace

bool IsRaisedWorkRun(const TInstallPlaces& places)
{
    return WorkOf(places) != TWork::None;
}

int RunRaisedWork(const TInstallPlaces& places, const std::string& productName)
{
    const TWork work = WorkOf(places);
    // In both command lines the outcome file comes third: after the switch and the folder for an
    // install, after the two switches for an uninstall.
    const std::wstring outcomeFile = WideFromUtf8(places.ProgramParameter(3));
    const std::wstring programFile = places.ProgramFileName();
    TRaisedOutcome outcome;
    {
        // The block puts the dialog service back before the outcome is written; outcome stands
        // outside it because the boxes are collected there.
        const TKeptBoxes keptBoxes(outcome.Boxes);
        outcome.Failed = !TrapErrors("RunRaisedWork", [&] {
            if (work == TWork::Install)
                InstallWork(TInstallationKind::ForAllUsers, ExtractFolder(programFile),
                            WideFromUtf8(places.ProgramParameter(2)), productName, places, nullptr);
            else if (work == TWork::Uninstall)
                outcome.Left = UninstallWork(TInstallationKind::ForAllUsers, programFile, ExtractFolder(programFile),
                                             productName, places);
        });
    }
    if (outcome.Failed)
        outcome.Failure = Err;
    try {
        WriteRaisedOutcome(outcome, outcomeFile);
        return 0;
    } catch (const std::exception&) {
        // The exit code is what is left to tell: the window finds no outcome and raises with "Exit
        // code 1".
        return 1;
    }
}

TRaisedOutcome HandOverInstall(const TInstallPlaces& places, const std::wstring& programFolder, HWND owner)
{
    // A backslash before the closing quote would be read as an escaped quote: with "D:\Games\" the
    // folder would run on into the outcome file's name.
    const std::string folder = Utf8FromWide(RemovePathDelimiter(programFolder));
    return HandOver(places, std::string(InstallSwitch) + " \"" + folder + "\"", owner);
}

TRaisedOutcome HandOverUninstall(const TInstallPlaces& places, HWND owner)
{
    return HandOver(places, std::string("/Uninstall ") + UninstallSwitch, owner);
}
