/*
 * Tells files and folders apart by what the system opens under a name, not by the name's text.
 * GetFileIdentity opens what a path leads to and reads its volume and index, while GetRealLocation
 * opens the entry as itself and asks for its full name. LiesWithin climbs from a path towards its
 * root comparing identities, and LiesInPlace compares an entry's real location with the one its
 * folder would give it.
 */
#include "system/FileIdentity.h"

#include "gui/Handles.h"
#include "system/FilePath.h"

#include <windows.h>

#include <vector>

namespace {

// The entry itself where the system can open a link as itself (Windows); a
// folder opens as well as a file. Any sharing: asking about an entry in use
// must not fail because of it.
UniqueFileHandle OpenEntry(const std::wstring& path, DWORD flags)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS the system opens no folder.
    return UniqueFileHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
}

bool SameNameIgnoringCase(const std::wstring& name1, const std::wstring& name2)
{
    return ::CompareStringOrdinal(name1.c_str(), static_cast<int>(name1.size()), name2.c_str(),
                                  static_cast<int>(name2.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

std::optional<TFileIdentity> GetFileIdentity(const std::wstring& path)
{
    if (path.empty())
        return std::nullopt;
    const UniqueFileHandle file = OpenEntry(path, 0);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
    // high 1 and low 2 give 0x100000002.
    return TFileIdentity{information.dwVolumeSerialNumber,
                         (uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

bool LiesWithin(const std::wstring& path, const std::wstring& folder)
{
    const std::optional<TFileIdentity> wanted = GetFileIdentity(folder);
    if (!wanted)
        return false;
    std::wstring current = path;
    while (true) {
        // For "C:\a\b" the rounds look at "C:\a\b", "C:\a\" and "C:\"; then the folder part of
        // "C:" is empty and the climb ends.
        const std::wstring trimmed = RemovePathDelimiter(current);
        // A bare "\" would be the root of the current drive, which the path does not name.
        if (trimmed.empty() || (!IsDriveName(trimmed) && ExtractName(trimmed).empty()))
            return false;
        // A part that does not exist gives nothing, which cannot equal the filled wanted, so the
        // climb goes on with its parent.
        if (GetFileIdentity(current) == wanted)
            return true;
        const std::wstring parent = ExtractFolder(trimmed);
        if (parent.empty() || parent.size() >= current.size())
            return false;
        current = parent;
    }
}

std::wstring GetRealLocation(const std::wstring& path)
{
    if (path.empty())
        return {};
    const UniqueFileHandle entry = OpenEntry(path, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!entry)
        return {};
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = ::GetFinalPathNameByHandleW(entry.Get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        // On success the length leaves out the closing NUL and is below the buffer's size;
        // otherwise it is the size needed, and the call is repeated.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

bool LiesInPlace(const std::wstring& entry, const std::wstring& folderLocation)
{
    if (folderLocation.empty())
        return false;
    const std::wstring location = GetRealLocation(entry);
    return !location.empty() &&
           SameNameIgnoringCase(location, AddPathDelimiter(folderLocation) + ExtractName(RemovePathDelimiter(entry)));
}

bool LiesInPlace(const std::wstring& entry)
{
    const std::wstring folder = ExtractFolder(RemovePathDelimiter(entry));
    // A bare name such as "b.txt" has no folder part and is looked up in the current folder.
    return LiesInPlace(entry, GetRealLocation(folder.empty() ? L"." : folder));
}
