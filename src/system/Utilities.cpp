#include "system/Utilities.h"

#include "text/AnsiCodePage.h"
#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/Handles.h"
#include "gui/SystemLibraries.h"
#include "text/WideText.h"
#include "system/FileTime.h"
#include "system/FunStatusPlatform.h"
#include "system/LaunchCalls.h"
#include "system/Settings.h"
#include "system/UrlText.h"

#include <shlwapi.h>

static_assert(sizeof(SHELLEXECUTEINFOW) == 60, "the shell's execute record of 32-bit Windows");
static_assert(sizeof(OSVERSIONINFOA) == 148, "the version record of 32-bit Windows");

namespace {

ULONG SystemSendMail(LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, FLAGS flags, ULONG reserved)
{
    const LPMAPISENDMAIL send = MapiSendMailFunction();
    return send ? send(session, uiParam, message, flags, reserved) : MAPI_E_FAILURE;
}

std::string SystemFindAssociatedProgram(const std::string& association)
{
    wchar_t program[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (FAILED(::AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, WideFromUtf8(association).c_str(), L"open",
                                   program, &length)))
        return {};
    return Utf8FromWide(program);
}

// Wine's own export, which Windows lacks: the Unix name of a Windows path, on
// the process heap.
std::string SystemUnixFileName(const std::string& path)
{
    using TUnixFileName = char*(__cdecl*)(const wchar_t* path);
    static const auto unixFileName = reinterpret_cast<TUnixFileName>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    const std::wstring wide = WideFromUtf8(path);
    if (!unixFileName || wide.empty())
        return {};
    char* name = unixFileName(wide.c_str());
    if (!name)
        return {};
    std::string unixName(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unixName;
}

// The parameter text for the shell: a blank before the parameters, which are
// quoted when asked.
std::string ShellParameters(const std::string& parameters, bool quote)
{
    if (parameters.empty())
        return {};
    return quote ? " \"" + parameters + "\"" : " " + parameters;
}

const wchar_t* TextOrNull(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// Simple MAPI's texts, writable, in the ANSI code page.
std::string MapiText(const std::string& text)
{
    return InCodePage(AnsiCodePage(), text).Text;
}

} // namespace

TLaunchCalls SystemLaunchCalls()
{
    return TLaunchCalls{
        [](SHELLEXECUTEINFOW* info) { return ::ShellExecuteExW(info); },
        SystemSendMail,
        [](OSVERSIONINFOA* info) { return ::GetVersionExA(info); },
        SystemFindAssociatedProgram,
        SystemUnixFileName,
    };
}

TLaunchCalls& LaunchCalls()
{
    static TLaunchCalls calls = SystemLaunchCalls();
    return calls;
}

LPMAPISENDMAIL MapiSendMailFunction()
{
    // Kept loaded for the rest of the run once it was needed.
    static const UniqueLibrary library(LoadSystemLibrary(L"mapi32.dll"));
    static const LPMAPISENDMAIL send =
        library ? reinterpret_cast<LPMAPISENDMAIL>(
                      reinterpret_cast<void (*)()>(::GetProcAddress(library.Get(), "MAPISendMail")))
                : nullptr;
    return send;
}

namespace {

// Hands the file to the shell as RunFile describes it; the process handle
// goes to the caller when asked for (null for a program the shell gives none
// of). False, with the thread's last error, when the shell fails.
bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                 bool quoteParameters, bool minimized, UniqueKernelHandle* process)
{
    const std::wstring fileText = WideFromUtf8(file);
    const std::wstring parameterText = WideFromUtf8(ShellParameters(parameters, quoteParameters));
    const std::wstring directoryText = WideFromUtf8(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_CONNECTNETDRV | (process ? SEE_MASK_NOCLOSEPROCESS : 0);
    const TForm* mainForm = Application().GetMainForm();
    info.hwnd = mainForm ? mainForm->Handle() : nullptr;
    info.lpVerb = nullptr;
    info.lpFile = fileText.c_str();
    info.lpParameters = TextOrNull(parameterText);
    info.lpDirectory = TextOrNull(directoryText);
    info.nShow = minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
    ::SetLastError(0);
    const bool executed = LaunchCalls().ShellExecuteEx(&info) != FALSE;
    if (process)
        process->Reset(executed ? info.hProcess : nullptr);
    return executed;
}

// An address handed to the shell as it is, with no owner window; its result is not examined.
void OpenAddress(const std::string& address)
{
    const std::wstring link = WideFromUtf8(address);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpFile = link.c_str();
    info.nShow = SW_SHOWNORMAL;
    LaunchCalls().ShellExecuteEx(&info);
}

} // namespace

void RunFile(const std::string& file, const std::string& parameters, const std::string& directory,
             bool quoteParameters, bool minimized)
{
    RunStatusRoutine("RunFile", [&](TStatusRoutine& routine) {
        if (file.empty()) {
            routine.LeaveUnfinished();
            return;
        }
        if (!ExecuteFile(file, parameters, directory, quoteParameters, minimized, nullptr))
            routine.Fail("Failed to run file.", file, "", static_cast<int32_t>(::GetLastError()));
    });
}

void RunFileHandingOn(const std::string& file, const std::string& parameters, unsigned long milliseconds)
{
    RunStatusRoutine("RunFileHandingOn", [&](TStatusRoutine& routine) {
        UniqueKernelHandle process;
        if (!ExecuteFile(file, parameters, "", true, false, &process)) {
            routine.Fail("Failed to run file.", file, "", static_cast<int32_t>(::GetLastError()));
            return;
        }
        // Still at work after the time, it has taken the file.
        DWORD exitCode = 0;
        if (process && ::WaitForSingleObject(process.Get(), milliseconds) == WAIT_OBJECT_0 &&
            ::GetExitCodeProcess(process.Get(), &exitCode) && exitCode != 0)
            routine.Fail("The file was handed to no program.", file, parameters, static_cast<int32_t>(exitCode));
    });
}

bool IsOSVersion5OrLater()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!LaunchCalls().GetVersionEx(&version))
        version.dwMajorVersion = 0;
    return version.dwMajorVersion >= 5;
}

void SendMail(const std::string& address, const std::string& subject, const std::string& body)
{
    try {
        std::string subjectText = MapiText(subject);
        std::string noteText = MapiText(body);
        std::string addressText = MapiText(address);
        MapiRecipDesc recipient{};
        recipient.ulRecipClass = MAPI_TO;
        recipient.lpszName = nullptr;
        recipient.lpszAddress = addressText.data();
        MapiMessage message{};
        message.lpszSubject = subjectText.data();
        message.lpszNoteText = noteText.data();
        message.nRecipCount = 1;
        message.lpRecips = &recipient;
        const ULONG result = LaunchCalls().SendMail(0, reinterpret_cast<ULONG_PTR>(Application().Handle()),
                                                    &message, MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, 0);
        // Most systems have no Simple MAPI mail program: the one that takes
        // mail links gets the message then. A player who cancelled is asked nothing more.
        if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT)
            OpenAddress(MailToAddress(address, subject, body));
    } catch (...) {
        // The user sees the mail program's window, or nothing.
    }
}

void OpenMailTo(const std::string& address)
{
    try {
        OpenAddress("mailto:" + address);
    } catch (...) {
    }
}

void SendContactMail(int contact, const std::string& programName)
{
    if (!IsOSVersion5OrLater()) {
        OpenMailTo(Settings::ContactMailAddress);
        return;
    }
    const char* address = contact == 1 ? Settings::ContactMailAddress2 : Settings::ContactMailAddress;
    SendMail(address, "General comment on " + programName, "Hello!\n\n<Message>\n\nRegards,\n<User name>");
}

void OpenContactSite(const ErrorPlace& place, const char* address)
{
    HandleStatusErrors(place, "Failed to open link.", [address] { RunFile(address, "", "", true, false); });
}
