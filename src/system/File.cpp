/*
 * Turns file names into full, long or network paths, compares and tests them, and finds the
 * system's folders. GetFullPath and GetFullNetworkPath share one route through FullPath: the
 * absolute form first, then the network name of a mapped drive if asked for, then long names in
 * place of short ones. A step for which the system gives no answer hands its input on unchanged.
 * Several functions come in pairs, the UTF-8 one converting for the wide one that does the work.
 */
#include "system/File.h"

#include "gui/SystemLibraries.h"
#include "text/WideText.h"
#include "text/AsciiText.h"
#include "system/Error.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <winnetwk.h>

#include <vector>

namespace {

// The system's absolute form of the path; the path itself when the system gives none within the buffer.
std::string AbsolutePath(const std::string& path)
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, buffer, nullptr);
    // On success the length leaves out the terminating null. When the buffer is too small it is
    // the size needed instead, so MAX_PATH or more means there is no path to take from the buffer.
    if (length == 0 || length >= MAX_PATH)
        return path;
    return Utf8FromWide(std::wstring_view(buffer, length));
}

// The name of an absolute path on the network when it is on a mapped drive; otherwise the path itself.
std::string NetworkPath(const std::string& path)
{
    // A path without a drive letter, such as a share's own name, has no mapping to look up.
    if (path.size() < 2 || path[1] != ':')
        return path;
    // Asking the network about a local drive could wait for a provider that is not there.
    const std::string root = path.substr(0, 2) + "\\";
    if (::GetDriveTypeW(WideFromUtf8(root).c_str()) != DRIVE_REMOTE)
        return path;
    // The structure comes first in the buffer; the name it points to follows it there.
    union {
        UNIVERSAL_NAME_INFOW Info;
        // Room for the structure, rounded up to whole characters, and a name of MAX_PATH. With
        // 8-byte pointers and 2-byte characters that is (8 + 2 - 1) / 2 = 4, plus 260: 264
        // characters.
        wchar_t Characters[(sizeof(UNIVERSAL_NAME_INFOW) + sizeof(wchar_t) - 1) / sizeof(wchar_t) + MAX_PATH];
    } buffer{};
    // In bytes, as the call wants it, not in characters.
    DWORD size = sizeof buffer;
    RequireDelayLoadedLibrary(TDelayLoadedLibrary::Network);
    if (::WNetGetUniversalNameW(WideFromUtf8(path).c_str(), UNIVERSAL_NAME_INFO_LEVEL, &buffer, &size) !=
            NO_ERROR ||
        buffer.Info.lpUniversalName == nullptr)
        return path;
    return Utf8FromWide(buffer.Info.lpUniversalName);
}

std::string FullPath(const std::string& path, bool network)
{
    if (path.empty())
        return {};
    // The system reads a bare "D:" as the current folder on that drive, so the delimiter is added
    // to mean the root and taken off the result again.
    if (IsDriveName(path)) {
        std::string root = AbsolutePath(AddPathDelimiter(path));
        if (network)
            root = NetworkPath(root);
        return RemovePathDelimiter(root);
    }
    std::string absolute = AbsolutePath(path);
    if (network)
        absolute = NetworkPath(absolute);
    // Last, so that short names are also replaced in a path that has become a network name.
    return GetLongPath(absolute);
}

} // namespace

std::string GetLongPath(const std::string& path)
{
    // Generated short names such as "PROGRA~1" hold a tilde; without one the disk need not be
    // asked. A path that does not exist cannot be looked up and comes back as it was.
    if (path.find('~') == std::string::npos)
        return path;
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameW(WideFromUtf8(path).c_str(), buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return path;
    return Utf8FromWide(std::wstring_view(buffer, length));
}

std::string GetFullPath(const std::string& path)
{
    return FullPath(path, false);
}

std::wstring GetWideFullPath(const std::wstring& path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    // A second try covers paths beyond MAX_PATH. For a full path of 300 characters the first call
    // answers 301, the size with its null; the buffer grows to 302 and the second call answers
    // 300. If the path has outgrown even that, the input is returned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(),
                                                nullptr);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
    return path;
}

std::string GetFullNetworkPath(const std::string& path)
{
    return FullPath(path, true);
}

bool IsSameFile(const std::string& name1, const std::string& name2)
{
    if (HasWildcardOrReservedCharacter(name1) || HasWildcardOrReservedCharacter(name2))
        return false;
    // Compares names and opens neither file: a file on a mapped drive matches the same file named
    // through its share, but two links to one file do not match.
    return SameTextIgnoringAsciiCase(GetFullNetworkPath(name1), GetFullNetworkPath(name2));
}

bool MatchesPatterns(const std::string& fileName, const std::string& patterns)
{
    // No patterns means no restriction; otherwise one match is enough.
    if (patterns.empty())
        return true;
    for (const std::string& pattern : SplitPatterns(patterns))
        if (::PathMatchSpecW(WideFromUtf8(fileName).c_str(), WideFromUtf8(pattern).c_str()))
            return true;
    return false;
}

bool FileOrFolderExists(const std::string& path)
{
    return FileOrFolderExists(WideFromUtf8(path));
}

bool FileOrFolderExists(const std::wstring& path)
{
    // The shell's test asks no "insert a disk" question for an empty drive.
    return !path.empty() && ::PathFileExistsW(path.c_str());
}

int ClearReadOnly(const std::string& path)
{
    return ClearReadOnly(WideFromUtf8(path));
}

int ClearReadOnly(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A path whose attributes cannot be read counts as nothing to clear, so 0 does not prove that
    // the file exists. Any other result is the system's error code.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    ::SetLastError(0);
    if (!::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL))
        return static_cast<int>(::GetLastError());
    return 0;
}

std::string GetSystemDirectoryPath(int folder)
{
    return Utf8FromWide(GetWideSystemDirectoryPath(folder));
}

std::wstring GetWideSystemDirectoryPath(int folder)
{
    // Starts empty, so that a call that fails without writing reads as no path.
    wchar_t buffer[MAX_PATH] = L"";
    ::SetLastError(0);
    // Whatever the shell answers, the buffer holds the path or nothing.
    TrapErrors("GetSystemDirectoryPath", [&] {
        ::SHGetFolderPathW(nullptr, folder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer);
    });
    // TrapErrors leaves the flag set after a failure; cleared here, it is not taken for an error
    // of the caller's work.
    Err.Raised = false;
    buffer[MAX_PATH - 1] = L'\0';
    return AddPathDelimiter(std::wstring(buffer));
}

std::string GetMyPicturesPath()
{
    return GetSystemDirectoryPath(CSIDL_MYPICTURES);
}

std::string GetDesktopPath()
{
    // The desktop's folder on disk, not the shell's virtual desktop, which has no path.
    return GetSystemDirectoryPath(CSIDL_DESKTOPDIRECTORY);
}

std::wstring GetWideDesktopPath()
{
    return GetWideSystemDirectoryPath(CSIDL_DESKTOPDIRECTORY);
}

std::string GetProgramsMenuPath()
{
    return GetSystemDirectoryPath(CSIDL_PROGRAMS);
}

std::wstring GetWideProgramsMenuPath()
{
    return GetWideSystemDirectoryPath(CSIDL_PROGRAMS);
}

std::string GetProgramFilesPath()
{
    return GetSystemDirectoryPath(CSIDL_PROGRAM_FILES);
}

std::wstring GetWideProgramFilesPath()
{
    return GetWideSystemDirectoryPath(CSIDL_PROGRAM_FILES);
}

std::wstring GetWideCommonDesktopPath()
{
    return GetWideSystemDirectoryPath(CSIDL_COMMON_DESKTOPDIRECTORY);
}

std::wstring GetWideCommonProgramsMenuPath()
{
    return GetWideSystemDirectoryPath(CSIDL_COMMON_PROGRAMS);
}

std::wstring GetWideUserProgramFilesPath()
{
    PWSTR known = nullptr;
    // Not made here: a proposal that the player cancels leaves nothing behind.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_UserProgramFiles, KF_FLAG_DONT_VERIFY, nullptr, &known))) {
        // Copied first, because the system's string is freed on the next line.
        const std::wstring path(known);
        ::CoTaskMemFree(known);
        return AddPathDelimiter(path);
    }
    ::CoTaskMemFree(known);
    // Wine 8 does not know the folder: its place as Windows documents it.
    const std::wstring local = GetWideSystemDirectoryPath(CSIDL_LOCAL_APPDATA);
    // Without the test an empty local folder would give "Programs\", a path relative to the
    // current folder.
    return local.empty() ? std::wstring() : local + L"Programs\\";
}
