/*
 * Replaces, moves, deletes and copies files and folder trees without reaching through links.
 * Before an entry is changed or copied, LiesInPlace compares its real location with that of its
 * folder. The UTF-8 overloads convert their names and pass them to the wide ones, which do the
 * work. Failures take three ways: RemoveReplacedFile ignores them, the rename and the listing of a
 * folder to delete raise, and the copy records them in its status routine and shows a box. The
 * delete also collects what it could not remove in a list passed down the recursion.
 */
#include "system/FileOperations.h"

#include "gui/Application.h"
#include "gui/DialogService.h"
#include "text/WideText.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FileIdentity.h"
#include "system/FolderSearch.h"
#include "system/FunStatus.h"

bool SelectFolder(std::string& folder, const std::string& root, const std::string& caption)
{
    folder.clear();
    return DialogService().BrowseForFolder(Application().Handle(), caption, root, folder);
}

void RemoveReplacedFile(const std::string& source, const std::string& target, bool replace)
{
    RemoveReplacedFile(WideFromUtf8(source), WideFromUtf8(target), replace);
}

void RemoveReplacedFile(const std::wstring& source, const std::wstring& target, bool replace)
{
    if (!replace || !FileOrFolderExists(target))
        return;
    // The same file under another name is no file to replace; what a link leads to is not the target's to lose.
    const auto identity = GetFileIdentity(target);
    // When the target cannot be opened it has no identity, and the first test lets it through;
    // LiesInPlace then answers false, so it stays.
    if ((identity && identity == GetFileIdentity(source)) || !LiesInPlace(target))
        return;
    // DeleteFileW refuses a read-only file.
    ClearReadOnly(target);
    ::DeleteFileW(target.c_str());
}

void MyRenameFile(const std::string& source, const std::string& target, bool replace)
{
    MyRenameFile(WideFromUtf8(source), WideFromUtf8(target), replace);
}

void MyRenameFile(const std::wstring& source, const std::wstring& target, bool replace)
{
    // MoveFileW does not overwrite a file, so the target has to go first. If it could not be
    // deleted, or replace is false, the move fails and that is what gets raised. When only the
    // case changes, "a.txt" to "A.TXT", both names have one identity and nothing is deleted before
    // the move.
    RemoveReplacedFile(source, target, replace);
    // Moving a link the system cannot take as itself would move what it leads to.
    if (!LiesInPlace(source) || !::MoveFileW(source.c_str(), target.c_str()))
        RaiseError("MyRenameFile", "Failed to rename.", Utf8FromWide(source), Utf8FromWide(target), 0);
}

void DeleteDirectoryNoErrors(const std::string& folder)
{
    DeleteDirectoryNoErrors(WideFromUtf8(folder));
}

void DeleteDirectoryNoErrors(const std::wstring& folder)
{
    DeleteDirectoryTree(folder);
}

namespace {

// Deletes the folder's entries and then the folder, adding what stays to
// left; true when something stays, told or not.
bool DeleteTree(const std::wstring& folder, std::vector<TLeftEntry>& left)
{
    // Tells the caller that this folder cannot go either, even where nothing was added to left, as
    // for a link left alone. The block below ends the search before the folder is removed, since a
    // search still open on a folder can keep it from going.
    bool kept = false;
    {
        // Looked up once for the whole listing; when it is empty, LiesInPlace answers false for
        // each entry and nothing in the folder is deleted.
        const std::wstring location = GetRealLocation(folder);
        // No attributes are given, unlike in the copy: a hidden or system entry passed over here
        // would keep its folder from being removed.
        FolderSearch search(0);
        int result = search.First(folder);
        if (!IsFindEndCode(result))
            RaiseError("DeleteDirectoryNoErrors", "Can not find directory.", Utf8FromWide(folder));
        while (result == 0) {
            const std::wstring path = AddPathDelimiter(folder) + search.Name();
            if (!LiesInPlace(path, location)) {
                // A link whose content lies elsewhere, which the system cannot take as itself: left alone.
                kept = true;
            } else if (search.IsFolder() && search.IsLink()) {
                // The link goes, not what it points to.
                ::SetLastError(0);
                if (!::RemoveDirectoryW(path.c_str())) {
                    left.push_back({path, true, ::GetLastError()});
                    kept = true;
                }
            } else if (search.IsFolder()) {
                // The call stands first because "||" would skip it once kept is true, and the
                // remaining subfolders would not be deleted.
                kept = DeleteTree(path, left) || kept;
            } else {
                ClearReadOnly(path);
                ::SetLastError(0);
                if (!::DeleteFileW(path.c_str())) {
                    left.push_back({path, false, ::GetLastError()});
                    kept = true;
                }
            }
            // A failed deletion does not end the loop; the other entries still get their turn.
            result = search.Next();
            if (!IsFindEndCode(result))
                RaiseError("DeleteDirectoryNoErrors", "Failed to delete directory content.", Utf8FromWide(folder));
        }
    }
    ClearReadOnly(folder);
    ::SetLastError(0);
    if (::RemoveDirectoryW(folder.c_str()))
        return false;
    // A folder that holds what stayed says nothing of its own.
    if (!kept)
        left.push_back({folder, true, ::GetLastError()});
    // The parent folder takes this as its own kept and then adds no entry for itself. If
    // "a\b\c.txt" is in use, left holds just that file, not "a\b" or "a".
    return true;
}

} // namespace

std::vector<TLeftEntry> DeleteDirectoryTree(const std::wstring& folder)
{
    Err.Raised = false;
    // No name is no folder; listing it would list the current folder and delete that.
    if (folder.empty())
        RaiseError("DeleteDirectoryNoErrors", "Can not find directory.");
    std::vector<TLeftEntry> left;
    // A raise during the walk leaves here without the list, and what was deleted by then stays
    // deleted.
    DeleteTree(folder, left);
    return left;
}

void CopyDeleteDirectory(const std::string& source, const std::string& destination, bool copy, HWND owner)
{
    CopyDeleteDirectory(WideFromUtf8(source), WideFromUtf8(destination), copy, owner);
}

void CopyDeleteDirectory(const std::wstring& source, const std::wstring& destination, bool copy, HWND owner)
{
    // Each level of the tree runs this routine anew, with its own search and its own record of
    // failure, which the level above takes over.
    RunStatusRoutine("CopyDeleteDirectory", [&](TStatusRoutine& routine) {
        FolderSearch search(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        const std::string sourceText = Utf8FromWide(source);
        const std::string destinationText = Utf8FromWide(destination);
        // A deeper level that failed has shown its box already.
        bool shown = false;
        // A lambda, so that a return at a failed step ends only the copying and the box at the end
        // is still reached.
        auto copyTree = [&] {
            if (destination.empty()) {
                routine.Fail("Empty destination name.", sourceText);
                return;
            }
            if (!copy) {
                routine.Fail("Only copying is supported.", sourceText, destinationText);
                return;
            }
            ::SetLastError(0);
            ::CreateDirectoryExW(source.c_str(), destination.c_str(), nullptr);
            // A destination that is already there is no failure; the copy goes into it.
            if (LastErrorFailedIgnoreExists()) {
                routine.Fail("Failed to create directory.", sourceText, destinationText,
                             static_cast<int32_t>(::GetLastError()));
                return;
            }
            const std::wstring sourceLocation = GetRealLocation(source);
            // Looked up only after the folder has been made: a missing folder has no location, and
            // LiesInPlace would then refuse each entry already in it.
            const std::wstring destinationLocation = GetRealLocation(destination);
            int result = search.First(source);
            if (!IsFindEndCode(result)) {
                routine.Fail("Failed to find first file.", sourceText, destinationText, result);
                return;
            }
            while (result == 0) {
                const std::wstring sourceItem = AddPathDelimiter(source) + search.Name();
                const std::wstring destinationItem = AddPathDelimiter(destination) + search.Name();
                if ((search.IsFolder() && search.IsLink()) || !LiesInPlace(sourceItem, sourceLocation)) {
                    // Left out: copying it would copy what it points to.
                } else if (FileOrFolderExists(destinationItem) &&
                           !LiesInPlace(destinationItem, destinationLocation)) {
                    // Writing into it would write into what it points to.
                    routine.Fail("The file is a link to another place.", Utf8FromWide(destinationItem));
                    return;
                } else if (search.IsFolder()) {
                    CopyDeleteDirectory(sourceItem, destinationItem, copy, owner);
                    // The deeper call does not throw, so its failure has to be read from
                    // FunStatContext right after it. Without this check the copy would go on after
                    // a failed subfolder.
                    if (FunStatContext.Failed()) {
                        routine.TakeCalleeFailure();
                        shown = true;
                        return;
                    }
                } else {
                    // CopyFileW overwrites an existing file here, since its last argument is
                    // FALSE, but not a read-only one.
                    ClearReadOnly(destinationItem);
                    ::SetLastError(0);
                    if (!::CopyFileW(sourceItem.c_str(), destinationItem.c_str(), FALSE)) {
                        routine.Fail("Failed to copy file.", Utf8FromWide(sourceItem), Utf8FromWide(destinationItem),
                                     static_cast<int32_t>(::GetLastError()));
                        return;
                    }
                }
                result = search.Next();
            }
            if (!IsFindEndCode(result))
                routine.Fail("Failed to find next file.", sourceText, destinationText, result);
        };
        try {
            copyTree();
        } catch (...) {
            // An exception becomes a recorded failure, so it leads to the same box as a failed
            // step.
            RecordUnhandledException(routine.Local, routine.Place);
        }
        if (routine.Failed() && !shown)
            DialogService().MessageBox(owner, "Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL);
    });
}
