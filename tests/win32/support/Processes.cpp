#include "Processes.h"

#include "text/WideText.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

std::string WindowsPathOf(const std::string& buildPath)
{
    std::string path = buildPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    // A cross build names its files by their Unix paths, which Wine shows on drive Z:.
    if (!path.empty() && path[0] == '\\')
        path = "Z:" + path;
    return path;
}

ProgramCopy::ProgramCopy(const std::string& program, const std::string& name) : File(Folder.Path() + name)
{
    if (!::CopyFileW(WideFromUtf8(WindowsPathOf(program)).c_str(), WideFromUtf8(File).c_str(), TRUE))
        throw std::runtime_error("Could not copy the program to " + File);
}

TemporaryFolder::TemporaryFolder()
{
    wchar_t base[MAX_PATH];
    const DWORD length = ::GetTempPathW(MAX_PATH, base);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("No temporary folder.");
    static int counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate = Utf8FromWide(base) + "tessarine-test-" + std::to_string(::GetCurrentProcessId()) +
                                "-" + std::to_string(++counter);
        if (::CreateDirectoryW(WideFromUtf8(candidate).c_str(), nullptr)) {
            Folder = candidate + "\\";
            return;
        }
    }
    throw std::runtime_error("No temporary folder could be made.");
}

TemporaryFolder::~TemporaryFolder()
{
    // A double null-terminated list of one path, as the shell's file operation wants it.
    std::wstring from = WideFromUtf8(Folder.substr(0, Folder.size() - 1));
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    ::SHFileOperationW(&operation);
}

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments, const std::string& folder)
{
    std::wstring commandLine = WideFromUtf8("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::wstring startFolder = WideFromUtf8(folder);
    if (!::CreateProcessW(WideFromUtf8(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : startFolder.c_str(), &startup, &info))
        throw std::runtime_error("Could not start " + program + " (error " + std::to_string(::GetLastError()) + ").");
    Process.Reset(info.hProcess);
    // Nothing here waits for its main thread.
    const UniqueKernelHandle mainThread(info.hThread);
    ProcessId = info.dwProcessId;
}

ChildProcess::~ChildProcess()
{
    if (WaitForExit(0) == STILL_ACTIVE) {
        ::TerminateProcess(Process.Get(), 99);
        ::WaitForSingleObject(Process.Get(), 5000);
    }
}

DWORD ChildProcess::WaitForExit(DWORD milliseconds)
{
    if (::WaitForSingleObject(Process.Get(), milliseconds) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(Process.Get(), &code);
    return code;
}

HWND ChildProcess::WaitForWindow(const std::string& caption, DWORD milliseconds, DWORD every)
{
    const DWORD start = ::GetTickCount();
    do {
        for (HWND wnd : FindTopLevelWindows(caption)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(wnd, &owner);
            if (owner == ProcessId)
                return wnd;
        }
        if (WaitForExit(every) != STILL_ACTIVE)
            return nullptr;
    } while (::GetTickCount() - start < milliseconds);
    return nullptr;
}

namespace {

struct WindowSearch {
    const std::string* Caption;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    wchar_t text[1024] = {};
    ::GetWindowTextW(wnd, text, static_cast<int>(std::size(text)));
    if (::IsWindowVisible(wnd) && *search->Caption == Utf8FromWide(text))
        search->Found.push_back(wnd);
    return TRUE;
}

} // namespace

std::vector<HWND> FindTopLevelWindows(const std::string& caption)
{
    WindowSearch search{&caption, {}};
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}
