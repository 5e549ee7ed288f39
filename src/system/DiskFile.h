#pragma once

#include "system/Error.h"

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
};
TDiskFileName CheckDiskFileName(const std::string& fileName);

// Raises at the place, with the name as parameter 1, unless the name is that
// of a regular disk file or of none yet. Nothing is read or written.
void RequireDiskFile(ErrorPlace place, const std::string& fileName);
