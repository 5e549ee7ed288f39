#include "system/DiskFile.h"

#include "gui/Handles.h"
#include "system/File.h"
#include "text/WideText.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* start)
{
    return text.compare(0, std::char_traits<wchar_t>::length(start), start) == 0;
}

wchar_t UpperAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool IsDevicePath(const std::wstring& path)
{
    if (StartsWith(path, L"\\\\.\\"))
        return true;
    // "\\?\" leads to a drive or a share, or else into the device space.
    if (!StartsWith(path, L"\\\\?\\"))
        return false;
    const std::wstring rest = path.substr(4);
    const bool drive = rest.size() >= 3 && UpperAscii(rest[0]) >= L'A' && UpperAscii(rest[0]) <= L'Z' &&
                       rest[1] == L':' && rest[2] == L'\\';
    const bool share = rest.size() >= 4 && UpperAscii(rest[0]) == L'U' && UpperAscii(rest[1]) == L'N' &&
                       UpperAscii(rest[2]) == L'C' && rest[3] == L'\\';
    return !drive && !share;
}

TDiskFileName SystemOpening(const std::wstring& path)
{
    // No access asked: nothing is read, and nothing waits for a reader or writer.
    UniqueFileHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // What cannot be opened so is no file yet, or a folder, or refused: the read or write says which.
    if (!file)
        return TDiskFileName::Disk;
    return ::GetFileType(file.Get()) == FILE_TYPE_DISK ? TDiskFileName::Disk : TDiskFileName::NoDiskFile;
}

struct TNameOpener {
    TNameOpening Opening = &SystemOpening;
    DWORD TimeLimit = NameCheckTimeLimit;
};

TNameOpener& NameOpener()
{
    static TNameOpener opener;
    return opener;
}

// A share's name, or one on a drive the system maps to a share: only there
// can an open wait for a server. The drive's type is the system's own note.
bool IsOnTheNetwork(const std::wstring& fullPath)
{
    if (StartsWith(fullPath, L"\\\\?\\UNC\\"))
        return true;
    const std::wstring path = StartsWith(fullPath, L"\\\\?\\") ? fullPath.substr(4) : fullPath;
    if (StartsWith(path, L"\\\\"))
        return true;
    if (path.size() < 2 || path[1] != L':')
        return false;
    return ::GetDriveTypeW((path.substr(0, 2) + L"\\").c_str()) == DRIVE_REMOTE;
}

// The answer of one check, shared with its thread, which may outlive the wait.
struct TCheck {
    std::mutex Lock;
    std::condition_variable Answered;
    std::optional<TDiskFileName> Answer;
};

} // namespace

void SetNameOpening(TNameOpening opening, DWORD timeLimit)
{
    NameOpener() = opening ? TNameOpener{std::move(opening), timeLimit} : TNameOpener{};
}

TDiskFileName CheckDiskFileName(const std::string& fileName)
{
    const std::wstring path = WideFromUtf8(fileName);
    if (path.empty())
        return TDiskFileName::Disk;
    const std::wstring fullPath = GetWideFullPath(path);
    if (IsDevicePath(path) || IsDevicePath(fullPath))
        return TDiskFileName::Device;
    if (!IsOnTheNetwork(fullPath))
        return NameOpener().Opening(path);
    auto check = std::make_shared<TCheck>();
    std::thread([check, path, opening = NameOpener().Opening] {
        // A drive without its disk fails the open instead of asking the user.
        ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, nullptr);
        TDiskFileName answer = TDiskFileName::Disk;
        try {
            answer = opening(path);
        } catch (...) {
            // Unanswered, the read or write that follows tells what it is.
        }
        const std::lock_guard lock(check->Lock);
        check->Answer = answer;
        check->Answered.notify_one();
    }).detach();
    std::unique_lock lock(check->Lock);
    if (!check->Answered.wait_for(lock, std::chrono::milliseconds(NameOpener().TimeLimit),
                                  [&check] { return check->Answer.has_value(); }))
        return TDiskFileName::NoAnswer;
    return *check->Answer;
}

void RequireDiskFile(ErrorPlace place, const std::string& fileName)
{
    switch (CheckDiskFileName(fileName)) {
    case TDiskFileName::Disk:
        return;
    case TDiskFileName::Device:
        RaiseError(place, "The name is reserved for a device.", fileName);
    case TDiskFileName::NoDiskFile:
        RaiseError(place, "The file is no disk file.", fileName);
    case TDiskFileName::NoAnswer:
        RaiseError(place, "The file's drive or server does not answer.", fileName);
    }
}
