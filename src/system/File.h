#pragma once

#include "system/FilePath.h"

#include <string>

// Path names as the system sees them. Paths are texts in UTF-8, and may hold
// any name the file system holds; the system gets buffers of 260 characters.
// Nothing here reports a failure: the answer is false, empty, unchanged or an
// error code. The routines with a std::wstring take or give the system's own
// UTF-16.

// The long form of a path with a "~" (a short name in it) when the system
// gives one within the buffer; otherwise the path unchanged.
std::string GetLongPath(const std::string& path);

// The absolute form of the path relative to the current folder, with long
// names. A bare drive ("C:") gives its root without the backslash, not the
// current folder on it. Empty stays empty; a path the system cannot make
// absolute within the buffer stays as it is.
std::string GetFullPath(const std::string& path);

// The system's absolute form of the wide path however long it is, the
// system's own forms ("\\.\NAME" for a device's name) included; the path
// itself when the system gives none. Only the text is looked at.
std::wstring GetWideFullPath(const std::wstring& path);

// As GetFullPath, with a mapped network drive turned into its network name
// (\\server\share...): only for comparing names.
std::string GetFullNetworkPath(const std::string& path);

// Whether the two names denote the same file: their full network forms are
// equal but for the case of ASCII letters. A name with a wildcard or another
// character that no file name holds denotes no file.
bool IsSameFile(const std::string& name1, const std::string& name2);

// The shell's wildcard match of the name against a ";"-separated list of
// patterns, ignoring letter case; an empty list matches every name.
bool MatchesPatterns(const std::string& fileName, const std::string& patterns);

// Whether a file or a folder exists at the path; false for an empty path.
bool FileOrFolderExists(const std::string& path);
bool FileOrFolderExists(const std::wstring& path);

// Sets the attributes of a read-only file or folder to normal (hidden, system
// and archive go too) and gives 0 or the system's error code. Anything not
// read-only, or whose attributes cannot be read, is left alone: 0.
int ClearReadOnly(const std::string& path);
int ClearReadOnly(const std::wstring& path);

// The current path of the shell folder (a CSIDL value) with a backslash at its
// end, made when it is missing; empty when the shell gives none. A failure is
// left in Err but not reported.
std::string GetSystemDirectoryPath(int folder);
std::wstring GetWideSystemDirectoryPath(int folder);

// The current user's folders: pictures, desktop, the start menu's Programs
// folder, and the system's programs folder.
std::string GetMyPicturesPath();
std::string GetDesktopPath();
std::string GetProgramsMenuPath();
std::string GetProgramFilesPath();
std::wstring GetWideDesktopPath();
std::wstring GetWideProgramsMenuPath();
std::wstring GetWideProgramFilesPath();

// The folders of all the computer's users: their common desktop and the
// Programs folder of their common start menu.
std::wstring GetWideCommonDesktopPath();
std::wstring GetWideCommonProgramsMenuPath();
// The current user's own programs folder ("%LOCALAPPDATA%\Programs\"),
// which may not be there yet.
std::wstring GetWideUserProgramFilesPath();
