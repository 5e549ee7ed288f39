#include "units/FileOperations.h"

#include "gui/Application.h"
#include "gui/DialogService.h"
#include "gui/Handles.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FunStatus.h"

#include <windows.h>

namespace {

// One search of a folder. Entries with one of the excluded attributes are
// passed over. Results are 0 for an entry found, otherwise the system's code
// (IsFindEndCode tells the normal ends from failures).
class FolderSearch {
public:
    explicit FolderSearch(DWORD excludedAttributes) : Excluded(excludedAttributes) {}

    int First(const std::string& folder)
    {
        ::SetLastError(0);
        Search.Reset(::FindFirstFileA((AddPathDelimiter(folder) + "*").c_str(), &Data));
        if (!Search)
            return static_cast<int>(::GetLastError());
        return Wanted() ? 0 : Next();
    }

    int Next()
    {
        do {
            ::SetLastError(0);
            if (!::FindNextFileA(Search.Get(), &Data))
                return static_cast<int>(::GetLastError());
        } while (!Wanted());
        return 0;
    }

    std::string Name() const { return Data.cFileName; }
    bool IsFolder() const { return Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
    // A junction, a symbolic link or another reparse point: its content lies elsewhere.
    bool IsLink() const { return Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT; }

private:
    bool Wanted() const
    {
        const std::string name = Data.cFileName;
        return name != "." && name != ".." && !(Data.dwFileAttributes & Excluded);
    }

    DWORD Excluded;
    WIN32_FIND_DATAA Data{};
    UniqueFind Search;
};

} // namespace

bool SelectFolder(std::string& folder, const std::string& root, const std::string& caption)
{
    folder.clear();
    return DialogService().BrowseForFolder(Application().Handle(), caption, root, folder);
}

void RemoveReplacedFile(const std::string& source, const std::string& target, bool replace)
{
    if (!replace || IsSameFile(source, target) || !FileOrFolderExists(target))
        return;
    ClearReadOnly(target);
    ::DeleteFileA(target.c_str());
}

void MyRenameFile(const std::string& source, const std::string& target, bool replace)
{
    RemoveReplacedFile(source, target, replace);
    if (!::MoveFileA(source.c_str(), target.c_str()))
        RaiseError("MyRenameFile", "Failed to rename.", source, target, 0);
}

void DeleteDirectoryNoErrors(const std::string& folder)
{
    Err.Raised = false;
    {
        FolderSearch search(0);
        int result = search.First(folder);
        if (!IsFindEndCode(result))
            RaiseError("DeleteDirectoryNoErrors", "Can not find directory.", folder);
        while (result == 0) {
            const std::string path = AddPathDelimiter(folder) + search.Name();
            if (search.IsFolder() && search.IsLink())
                ::RemoveDirectoryA(path.c_str()); // the link goes, not what it points to
            else if (search.IsFolder())
                DeleteDirectoryNoErrors(path);
            else {
                ClearReadOnly(path);
                ::DeleteFileA(path.c_str());
            }
            result = search.Next();
            if (!IsFindEndCode(result))
                RaiseError("DeleteDirectoryNoErrors", "Failed to delete directory content.", folder);
        }
    }
    ClearReadOnly(folder);
    ::RemoveDirectoryA(folder.c_str());
}

void CopyDeleteDirectory(const std::string& source, const std::string& destination, bool copy)
{
    RunStatusRoutine("CopyDeleteDirectory", [&](TStatusRoutine& routine) {
        FolderSearch search(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        auto copyTree = [&] {
            if (destination.empty()) {
                routine.Fail("Empty destination name.", source);
                return;
            }
            if (!copy) {
                routine.Fail("Only copying is supported.", source, destination);
                return;
            }
            ::SetLastError(0);
            ::CreateDirectoryExA(source.c_str(), destination.c_str(), nullptr);
            if (LastErrorFailedIgnoreExists()) {
                routine.Fail("Failed to create directory.", source, destination,
                             static_cast<int32_t>(::GetLastError()));
                return;
            }
            int result = search.First(source);
            if (!IsFindEndCode(result)) {
                routine.Fail("Failed to find first file.", source, destination, result);
                return;
            }
            while (result == 0) {
                const std::string sourceItem = AddPathDelimiter(source) + search.Name();
                const std::string destinationItem = AddPathDelimiter(destination) + search.Name();
                if (search.IsFolder() && search.IsLink()) {
                    // Left out: copying it would copy the folder it points to.
                } else if (search.IsFolder())
                    CopyDeleteDirectory(sourceItem, destinationItem, copy);
                else {
                    ClearReadOnly(destinationItem);
                    ::SetLastError(0);
                    ::CopyFileA(sourceItem.c_str(), destinationItem.c_str(), FALSE);
                }
                result = search.Next();
            }
        };
        try {
            copyTree();
        } catch (...) {
            RecordUnhandledException(routine.Local, routine.Place);
        }
        if (routine.Failed())
            DialogService().MessageBox(nullptr, "Failed to process directory.", "Error",
                                       MB_ICONERROR | MB_OKCANCEL);
    });
}
