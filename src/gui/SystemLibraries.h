#pragma once

#include "gui/Handles.h"

#include <windows.h>

// The system's DLLs come from the system's folder only: never from the
// program's folder (wherever a zip was unpacked), nor from the current one.

// From now on every DLL the process loads by name is looked for in the
// system's folder only, where the system can be told so
// (SetDefaultDllDirectories: Windows 8, and 7 with its update). Called first
// thing in the main routine.
void LoadLibrariesFromSystemFolderOnly();

// A DLL of the system (a plain name such as L"mapi32.dll") from the system's
// folder; null, with the system's error as the last error, when it cannot be
// loaded there.
UniqueLibrary LoadSystemLibrary(const wchar_t* name);

// The DLLs the program links to load at their first use (cmake/DelayLoad.cmake).
enum class TDelayLoadedLibrary { CommonDialogs, Network };

// Loads the DLL, from the system's folder, before a first call of one of its
// functions; a DLL that cannot be loaded throws std::runtime_error that names
// it and the system's reason, an error of the program as any other. Without
// this the first call itself would fail with an exception of the system's.
void RequireDelayLoadedLibrary(TDelayLoadedLibrary library);
