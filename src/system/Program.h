#pragma once

#include <string>

// Brackets the run of a program: made first thing in its main routine, it
// sets up the terminate hook, the system's error mode and COM/OLE for the
// main thread, and stops COM again when the main routine ends.
class TProgram {
public:
    TProgram();
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

private:
    bool OleStarted = false;
};

// Creates the mutex "Mutex_ProgramInstance_" + name, owned by this thread, and
// keeps it; true when another process already holds it, also when the system
// refuses this process access to the one that holds it.
bool IsAnotherInstanceRunning(const std::string& name);
void CloseInstanceMutex();

std::string GetProgramFileName();
// The same in the system's own UTF-16.
std::wstring GetWideProgramFileName();
std::string GetProgramPath();
std::string GetProgramName();
// 0 is the program's path, 1 the first argument; empty past the last one.
std::string GetProgramParameter(int index);
// The parameter as the name of a file, in the system's UTF-16 as it was
// given, made a full path against the folder the program was started in:
// what a relative name meant where it was typed, whatever folder is current
// later. Empty past the last one.
std::wstring GetProgramFileParameter(int index);
// The folder current when the program was started (at its TProgram).
const std::wstring& GetStartFolder();

// The terminate handler: reports the abort and ends the process with code 1.
[[noreturn]] void AbortHandler();
