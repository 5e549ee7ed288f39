#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The folder browser and the file and folder operations of the installer.
// The operations work on any name the file system holds: the ones with a
// std::wstring take it as it is, the ones with a UTF-8 text convert it to
// UTF-16. Reports give the names in UTF-8.
// They never touch what a link leads to: an entry whose content lies
// elsewhere (a junction, a symbolic link or a mount, and under Wine a Unix
// link to a file or a folder) is neither followed nor written through. The
// delete removes such an entry itself where the system can (Windows) and
// leaves it otherwise; the copy leaves it out.

// The shell's folder browser, owned by the application's window, titled with
// the caption, rooted at the shell item named by root (everything when
// empty), offering file-system folders only. folder is emptied first; true
// when the user chose one, which folder then holds.
bool SelectFolder(std::string& folder, const std::string& root, const std::string& caption);

// With replace, deletes an existing target that is not the source itself,
// read-only or not. Nothing is reported.
void RemoveReplacedFile(const std::string& source, const std::string& target, bool replace);
void RemoveReplacedFile(const std::wstring& source, const std::wstring& target, bool replace);

// Moves the source to the target name, replacing an existing target when
// asked to. Raises "Failed to rename." when the move fails.
void MyRenameFile(const std::string& source, const std::string& target, bool replace);
void MyRenameFile(const std::wstring& source, const std::wstring& target, bool replace);

// Deletes the folder with everything in it as far as it can: files that
// cannot be deleted (in use, say) stay with the folders that hold them,
// without a report. Raises only when a folder cannot be listed.
void DeleteDirectoryNoErrors(const std::string& folder);
void DeleteDirectoryNoErrors(const std::wstring& folder);

// An entry a delete left where it was, with the system's reason.
struct TLeftEntry {
    std::wstring Path;
    bool Folder = false;
    uint32_t Error = 0;
};

// Deletes as DeleteDirectoryNoErrors does, and tells what it could not
// delete: each file and folder that stayed, but not a folder that stays only
// for what stays inside it, nor a link it leaves alone because its content
// lies elsewhere (which is no entry for it to take). Raises as
// DeleteDirectoryNoErrors does.
std::vector<TLeftEntry> DeleteDirectoryTree(const std::wstring& folder);

// Copies the source tree into the destination, which is made when missing,
// over files of the same name; files only the destination has stay. Hidden
// and system entries are not copied. Every step is checked: the first that
// fails ends the copy, is left in FunStatContext and is shown as "Failed to
// process directory.", in a box owned by the given window (which the box
// disables while it is shown), once; never throws.
// Only copying is offered: with copy false nothing is done but that report.
void CopyDeleteDirectory(const std::string& source, const std::string& destination, bool copy,
                         HWND owner = nullptr);
void CopyDeleteDirectory(const std::wstring& source, const std::wstring& destination, bool copy,
                         HWND owner = nullptr);
