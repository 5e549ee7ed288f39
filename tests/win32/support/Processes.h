#pragma once

#include "gui/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

// The path of a file of the build tree as Windows programs see it.
std::string WindowsPathOf(const std::string& buildPath);

// A folder of its own under the temporary folder, removed with its files at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return Folder; } // with its trailing backslash

private:
    std::string Folder;
};

// A program copied under a name of its choosing into a folder of its own.
class ProgramCopy {
public:
    ProgramCopy(const std::string& program, const std::string& name);
    const std::string& Path() const { return File; }
    const std::string& FolderPath() const { return Folder.Path(); }

private:
    TemporaryFolder Folder;
    std::string File;
};

// A program started by a test; killed at the end if it still runs.
class ChildProcess {
public:
    // Started in the folder given, or in the test's own current folder.
    ChildProcess(const std::string& program, const std::string& arguments, const std::string& folder = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return ProcessId; }
    HANDLE Handle() const { return Process.Get(); }
    // The exit code once the process ended within the time, otherwise nothing (STILL_ACTIVE).
    DWORD WaitForExit(DWORD milliseconds);
    // A visible top-level window of this process with the caption, waited
    // for, looked for every so many milliseconds.
    HWND WaitForWindow(const std::string& caption, DWORD milliseconds, DWORD every = 20);

private:
    UniqueKernelHandle Process;
    DWORD ProcessId = 0;
};

// The visible top-level windows with exactly this caption, of any process.
std::vector<HWND> FindTopLevelWindows(const std::string& caption);
