#pragma once

#include "system/Error.h"

#include <windows.h>

#include <functional>
#include <string>

// Games, options and pictures are read and written only as regular files on
// a disk. A device answers to a file's name (COM1.tsg is the serial port, in
// any folder) and a reader can wait on it for ever; so can it on a pipe, and
// a writer would write into it.
enum class TDiskFileName {
    // A regular file, or no file yet.
    Disk,
    // A name the system gives to a device: CON, PRN, AUX, NUL, COMn or LPTn
    // with any extension, or a path into the device space ("\\.\").
    Device,
    // Something else that is there: a pipe, a character device.
    NoDiskFile,
    // A name whose drive or server did not answer within the time limit.
    NoAnswer,
};
// The name is opened to ask the system what it is. A name on the network (a
// share, or a drive mapped to one) is opened on a thread of its own, with
// the system's boxes for a drive without its disk off, and the window's
// thread waits for it only as long as the time limit, not as long as the
// network takes to give up on a server that does not answer.
TDiskFileName CheckDiskFileName(const std::string& fileName);
constexpr DWORD NameCheckTimeLimit = 5000;

// How the check opens a name that needs opening: the system's open, unless a
// test puts a stand-in here, which is then waited for on the network as long
// as the limit given. Null puts the system's back.
using TNameOpening = std::function<TDiskFileName(const std::wstring& path)>;
void SetNameOpening(TNameOpening opening, DWORD timeLimit = NameCheckTimeLimit);

// Raises at the place, with the name as parameter 1, unless the name is that
// of a regular disk file or of none yet. Nothing is read or written.
void RequireDiskFile(ErrorPlace place, const std::string& fileName);
