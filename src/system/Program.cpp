#include "system/Program.h"

#include "gui/Handles.h"
#include "gui/SystemLibraries.h"
#include "text/WideText.h"
#include "system/CommandLine.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FilePath.h"

#include <windows.h>
#include <ole2.h>

#include <exception>
#include <utility>
#include <vector>

namespace {

UniqueKernelHandle InstanceMutex;

std::wstring CurrentFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
    return {};
}

} // namespace

const std::wstring& GetStartFolder()
{
    static const std::wstring folder = CurrentFolder();
    return folder;
}

TProgram::TProgram()
{
    // Before anything else loads a DLL.
    LoadLibrariesFromSystemFolderOnly();
    // Before anything can change the current folder: a file dialog may.
    GetStartFolder();
    std::set_terminate(&AbortHandler);
    // A drive without its disk fails what reaches for it, as the system
    // advises every program: no box of the system's stops the game there.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS);
    ::SetLastError(0);
    // Only a start that worked (S_FALSE too: the thread had COM already) is to be matched by a stop.
    OleStarted = SUCCEEDED(::OleInitialize(nullptr));
}

TProgram::~TProgram()
{
    ::SetLastError(0);
    if (OleStarted)
        ::OleUninitialize();
}

bool IsAnotherInstanceRunning(const std::string& name)
{
    ::SetLastError(0);
    UniqueKernelHandle mutex(::CreateMutexW(nullptr, TRUE, WideFromUtf8("Mutex_ProgramInstance_" + name).c_str()));
    const DWORD error = ::GetLastError();
    if (mutex && error == ERROR_ALREADY_EXISTS)
        return true;
    // A game run with other rights (raised, say) holds a mutex that this
    // start may not open: it runs all the same.
    if (!mutex && error == ERROR_ACCESS_DENIED)
        return true;
    InstanceMutex = std::move(mutex);
    return false;
}

void CloseInstanceMutex()
{
    InstanceMutex.Reset();
}

std::string GetProgramFileName()
{
    return Utf8FromWide(GetWideProgramFileName());
}

std::wstring GetWideProgramFileName()
{
    // In a buffer that grows until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetProgramPath()
{
    return ExtractFolder(GetProgramFileName());
}

std::string GetProgramName()
{
    return ExtractName(GetProgramFileName());
}

std::string GetProgramParameter(int index)
{
    if (index == 0)
        return GetProgramFileName();
    const std::vector<std::string> parameters = SplitCommandLine(Utf8FromWide(::GetCommandLineW()));
    if (index < 0 || static_cast<size_t>(index) >= parameters.size())
        return {};
    return parameters[static_cast<size_t>(index)];
}

std::wstring GetProgramFileParameter(int index)
{
    const std::vector<std::wstring> parameters = SplitCommandLine(std::wstring(::GetCommandLineW()));
    if (index < 0 || static_cast<size_t>(index) >= parameters.size() || parameters[static_cast<size_t>(index)].empty())
        return {};
    // Joined to the start folder, then simplified by the system, which for a
    // full path looks at no current folder.
    return GetWideFullPath(AbsolutePathIn(GetStartFolder(), parameters[static_cast<size_t>(index)]));
}

void AbortHandler()
{
    Show(Err, "Abort intercepted.\r\nProgram must be terminated.");
    ::ExitProcess(1);
}
