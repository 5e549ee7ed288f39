// The main routine of the GoogleTest programs: the tests run inside the same
// bracket as the program does, with COM started for the main thread.
#include "gui/Handles.h"
#include "system/Program.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const DWORD LongestWaitForThreads = 10000;
const THREADINFOCLASS ThreadStartAddress = static_cast<THREADINFOCLASS>(9);

// Where the thread started: in this program's own code, or in the system's.
bool StartedInThisProgram(HANDLE thread)
{
    MODULEINFO program{};
    if (!::GetModuleInformation(::GetCurrentProcess(), ::GetModuleHandleW(nullptr), &program, sizeof program))
        return false;
    void* start = nullptr;
    if (!NT_SUCCESS(::NtQueryInformationThread(thread, ThreadStartAddress, &start, sizeof start, nullptr)))
        return false;
    const auto* base = static_cast<const char*>(program.lpBaseOfDll);
    const auto* address = static_cast<const char*>(start);
    return address >= base && address < base + program.SizeOfImage;
}

// The threads of this process other than the calling one.
std::vector<DWORD> OtherThreads()
{
    std::vector<DWORD> threads;
    const UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return threads;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot.Get(), &entry); more; more = ::Thread32Next(snapshot.Get(), &entry))
        if (entry.th32OwnerProcessID == ::GetCurrentProcessId() && entry.th32ThreadID != ::GetCurrentThreadId())
            threads.push_back(entry.th32ThreadID);
    return threads;
}

// Ends the process once the threads this program started have ended.
// GoogleTest leaves a thread waiting for the main thread's end once a test
// has caught failures, and Wine's process now and then crashes when it ends
// while such a thread waits: so the main thread ends first, that thread
// follows it, and this one ends the process. The system's own threads (those
// of the file dialogs) stay to the end, as in any program.
DWORD WINAPI EndTheProcessLast(void* code)
{
    const DWORD start = ::GetTickCount();
    for (DWORD id : OtherThreads()) {
        const UniqueKernelHandle thread(::OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, id));
        if (!thread || !StartedInThisProgram(thread.Get()))
            continue;
        const DWORD waited = ::GetTickCount() - start;
        ::WaitForSingleObject(thread.Get(), waited < LongestWaitForThreads ? LongestWaitForThreads - waited : 0);
    }
    std::exit(static_cast<int>(reinterpret_cast<INT_PTR>(code)));
}

} // namespace

int main(int argc, char** argv)
{
    int code = 0;
    {
        const TProgram program;
        testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    std::fflush(nullptr);
    UniqueKernelHandle last(
        ::CreateThread(nullptr, 0, &EndTheProcessLast, reinterpret_cast<void*>(INT_PTR{code}), 0, nullptr));
    if (!last)
        return code;
    last.Reset();
    ::ExitThread(static_cast<DWORD>(code));
}
