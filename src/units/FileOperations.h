#pragma once

#include <string>

// The folder browser and the file and folder operations of the installer.
// A folder entry that is a junction, a symbolic link or another reparse point
// is never followed: the delete removes the entry itself, the copy leaves it out.

// The shell's folder browser, owned by the application's window, titled with
// the caption, rooted at the shell item named by root (everything when
// empty), offering file-system folders only. folder is emptied first; true
// when the user chose one, which folder then holds.
bool SelectFolder(std::string& folder, const std::string& root, const std::string& caption);

// With replace, deletes an existing target that is not the source itself,
// read-only or not. Nothing is reported.
void RemoveReplacedFile(const std::string& source, const std::string& target, bool replace);

// Moves the source to the target name, replacing an existing target when
// asked to. Raises "Failed to rename." when the move fails.
void MyRenameFile(const std::string& source, const std::string& target, bool replace);

// Deletes the folder with everything in it as far as it can: files that
// cannot be deleted (in use, say) stay with the folders that hold them,
// without a report. Raises only when a folder cannot be listed.
void DeleteDirectoryNoErrors(const std::string& folder);

// Copies the source tree into the destination, which is made when missing,
// over files of the same name; files only the destination has stay. Hidden
// and system entries are not copied. Reports through FunStatContext and shows
// "Failed to process directory." for each folder that fails; never throws.
// Only copying is offered: with copy false nothing is done but that report.
void CopyDeleteDirectory(const std::string& source, const std::string& destination, bool copy);
