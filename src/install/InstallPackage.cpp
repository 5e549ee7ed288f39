#include "install/InstallPackage.h"

#include "text/WideText.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FileIdentity.h"
#include "system/FileOperations.h"
#include "system/FolderSearch.h"
#include "system/FunStatus.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Beside the installed entries, in the program folder itself: on its volume,
// so that every move is a rename and needs no space.
const wchar_t CopyFolderName[] = L"~Install.new";
const wchar_t KeptFolderName[] = L"~Install.old";

// The moves made so far, to be undone in the opposite order.
class TMoves {
public:
    void Move(const std::wstring& from, const std::wstring& to)
    {
        ::SetLastError(0);
        if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
            RaiseLastError("InstallPackage", "Failed to move file.", Utf8FromWide(from), Utf8FromWide(to));
        Done.emplace_back(from, to);
    }

    // True when everything went back.
    bool Undo()
    {
        bool whole = true;
        for (auto move = Done.rbegin(); move != Done.rend(); ++move)
            whole = ::MoveFileExW(move->second.c_str(), move->first.c_str(), MOVEFILE_WRITE_THROUGH) && whole;
        Done.clear();
        return whole;
    }

private:
    std::vector<std::pair<std::wstring, std::wstring>> Done;
};

struct TEntry {
    std::wstring Name;
    bool Folder;
};

// All of them first: the folder changes while its entries move.
std::vector<TEntry> Entries(const std::wstring& folder)
{
    std::vector<TEntry> entries;
    FolderSearch search;
    int result = search.First(folder);
    if (!IsFindEndCode(result))
        RaiseError("InstallPackage", "Failed to find first file.", Utf8FromWide(folder), {}, result);
    while (result == 0) {
        entries.push_back({search.Name(), search.IsFolder() && !search.IsLink()});
        result = search.Next();
    }
    if (!IsFindEndCode(result))
        RaiseError("InstallPackage", "Failed to find next file.", Utf8FromWide(folder), {}, result);
    return entries;
}

void MakeFolder(const std::wstring& folder)
{
    ::SetLastError(0);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    if (LastErrorFailedIgnoreExists())
        RaiseLastError("InstallPackage", "Failed to create directory.", Utf8FromWide(folder));
}

// Each copied entry takes the place of the installed one of the same name,
// which goes into the kept folder; folders on both sides are merged.
void ReplaceEntries(TMoves& moves, const std::wstring& copied, const std::wstring& installed, const std::wstring& kept)
{
    const std::wstring installedLocation = GetRealLocation(installed);
    for (const TEntry& entry : Entries(copied)) {
        const std::wstring from = AddPathDelimiter(copied) + entry.Name;
        const std::wstring to = AddPathDelimiter(installed) + entry.Name;
        const std::wstring aside = AddPathDelimiter(kept) + entry.Name;
        const DWORD attributes = ::GetFileAttributesW(to.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            moves.Move(from, to);
            continue;
        }
        // Moving it would move what it leads to.
        if (!LiesInPlace(to, installedLocation))
            RaiseError("InstallPackage", "The file is a link to another place.", Utf8FromWide(to));
        if (entry.Folder && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            MakeFolder(aside);
            ReplaceEntries(moves, from, to, aside);
        } else {
            moves.Move(to, aside);
            moves.Move(from, to);
        }
    }
}

// Deletes a folder of the installer's own as far as it can, telling nobody.
void DeleteQuietly(const std::wstring& folder)
{
    TrapErrors("InstallPackage", [&] {
        if (FileOrFolderExists(folder))
            DeleteDirectoryNoErrors(folder);
    });
    Err.Raised = false;
}

// A name in the folder that nothing holds yet. What holds one of the names
// may be the user's, or the earlier installation's files that an install cut
// off before had moved aside: it stays.
std::wstring FreeName(const std::wstring& folder, const std::wstring& name)
{
    for (int number = 1; number <= 100; ++number) {
        const std::wstring path =
            AddPathDelimiter(folder) + name + (number > 1 ? L"." + std::to_wstring(number) : std::wstring());
        if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILE_NOT_FOUND)
            return path;
    }
    RaiseError("InstallPackage", "Failed to create directory.", Utf8FromWide(AddPathDelimiter(folder) + name));
}

void CopyPackage(const std::wstring& package, const std::wstring& copy, const std::wstring& programName, HWND owner)
{
    CopyDeleteDirectory(package, copy, true, owner);
    if (FunStatContext.Failed()) {
        // The copy shows its own box; its record goes on as the install's failure.
        Err.Raise(FunStatContext.RaisedAt, FunStatContext.Description, FunStatContext.Parameter1,
                  FunStatContext.Parameter2, FunStatContext.SystemErrorCode);
        FunStatContext.Reset(fsPerfect);
        throw TRaisedErr();
    }
    MyRenameFile(AddPathDelimiter(copy) + L"Install.exe", AddPathDelimiter(copy) + programName, true);
}

} // namespace

void InstallPackage(const std::wstring& package, const std::wstring& programFolder, const std::wstring& programName,
                    HWND owner)
{
    const std::wstring folder = RemovePathDelimiter(programFolder);

    ::SetLastError(0);
    const bool made = ::CreateDirectoryExW(package.c_str(), folder.c_str(), nullptr);
    if (!made && ::GetLastError() != ERROR_ALREADY_EXISTS)
        RaiseLastError("InstallPackage", "Failed to create directory.", Utf8FromWide(package), Utf8FromWide(folder));

    TMoves moves;
    std::wstring copy;
    std::wstring kept;
    try {
        copy = FreeName(folder, CopyFolderName);
        kept = FreeName(folder, KeptFolderName);
        CopyPackage(package, copy, programName, owner);
        MakeFolder(kept);
        ReplaceEntries(moves, copy, folder, kept);
    } catch (...) {
        // The clean-up must not lose the record of what failed.
        const TErr failure = Err;
        // What could not go back stays in the kept folder rather than being lost with it.
        if (moves.Undo() && !kept.empty())
            DeleteQuietly(kept);
        if (!copy.empty())
            DeleteQuietly(copy);
        if (made)
            ::RemoveDirectoryW(folder.c_str());
        Err = failure;
        throw;
    }
    DeleteQuietly(kept);
    DeleteQuietly(copy);
}
