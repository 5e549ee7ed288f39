#include "gui/SystemLibraries.h"

#include "gui/SystemErrorText.h"
#include "text/WideText.h"

#include <delayimp.h>

#include <stdexcept>
#include <string>

namespace {

// Windows 8's flag (LOAD_LIBRARY_SEARCH_SYSTEM32), which the program's target
// version does not declare: the system's folder alone.
const DWORD SearchSystemFolder = 0x00000800;

using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD flags);

TSetDefaultDllDirectories SetDefaultDllDirectoriesCall()
{
    static const auto call = reinterpret_cast<TSetDefaultDllDirectories>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    return call;
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

const wchar_t* FileName(TDelayLoadedLibrary library)
{
    return library == TDelayLoadedLibrary::CommonDialogs ? L"comdlg32.dll" : L"mpr.dll";
}

// The delay-load helper asks first: it is given the DLL from the system's
// folder, also where the system cannot be told to look there alone.
FARPROC WINAPI LoadDelayedFromSystemFolder(unsigned notice, PDelayLoadInfo info)
{
    if (notice != dliNotePreLoadLibrary || !info || !info->szDll)
        return nullptr;
    return reinterpret_cast<FARPROC>(LoadSystemLibrary(WideFromUtf8(info->szDll).c_str()).Release());
}

} // namespace

// The delay-load helper's hook, declared by the run time's header; this
// definition takes the place of the run time's empty one.
PfnDliHook __pfnDliNotifyHook2 = &LoadDelayedFromSystemFolder;

void LoadLibrariesFromSystemFolderOnly()
{
    if (const TSetDefaultDllDirectories call = SetDefaultDllDirectoriesCall())
        call(SearchSystemFolder);
}

UniqueLibrary LoadSystemLibrary(const wchar_t* name)
{
    // By its full name where the system cannot be told: the name alone would be looked for beside the program first.
    HMODULE module = nullptr;
    if (SetDefaultDllDirectoriesCall()) {
        module = ::LoadLibraryExW(name, nullptr, SearchSystemFolder);
    } else if (const std::wstring folder = SystemFolder(); !folder.empty()) {
        module = ::LoadLibraryW((folder + L"\\" + name).c_str());
    }
    // A handle with every bit set is as good as none.
    if (module == reinterpret_cast<HMODULE>(INVALID_HANDLE_VALUE))
        module = nullptr;
    return UniqueLibrary(module);
}

void RequireDelayLoadedLibrary(TDelayLoadedLibrary library)
{
    const wchar_t* name = FileName(library);
    if (::GetModuleHandleW(name))
        return;
    // Kept loaded for the rest of the run, as the helper keeps what it loads.
    UniqueLibrary loaded = LoadSystemLibrary(name);
    if (loaded) {
        loaded.Release();
        return;
    }
    const DWORD error = ::GetLastError();
    const std::string reason = SystemErrorText(error);
    throw std::runtime_error("The system's library " + Utf8FromWide(name) + " cannot be loaded" +
                             (reason.empty() ? "" : ": " + reason) + " (error " + std::to_string(error) + ").");
}
