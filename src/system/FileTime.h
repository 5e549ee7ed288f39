#pragma once

#include "gui/Handles.h"
#include "system/Time.h"

#include <windows.h>

#include <cstdint>

// Loaded with the unit: the system libraries of the file routines and the
// entry points of the calls that not every system offers (null where missing).
class TFileUnitLoader {
public:
    TFileUnitLoader();

    UniqueLibrary KernelModule;
    UniqueLibrary AdvApiModule;
    // ConvertFileTime gives local time.
    bool ConvertToLocalTime = true;
    FARPROC CopyFileExEntry = nullptr;
    FARPROC MoveFileWithProgressEntry = nullptr;
    FARPROC EncryptFileEntry = nullptr;
    FARPROC CreateHardLinkEntry = nullptr;
};

extern TFileUnitLoader FileUnitLoader;

// A file time (UTC) as a local moment, date plus time; 0 when the system
// cannot convert it. Reports through FunStatContext.
TDateTime ConvertFileTime(const FILETIME& fileTime);
// ConvertFileTime of the zero file time.
TDateTime EmptyFileDate();
// The size of an open file; 0 when the system cannot tell it.
uint64_t GetOpenFileSize(HANDLE file);
