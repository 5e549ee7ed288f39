#include "system/FileTime.h"

#include "gui/SystemLibraries.h"
#include "system/ErrorPlatform.h"
#include "system/FunStatus.h"

TFileUnitLoader FileUnitLoader;

TFileUnitLoader::TFileUnitLoader()
    : KernelModule(LoadSystemLibrary(L"kernel32.dll")), AdvApiModule(LoadSystemLibrary(L"advapi32.dll"))
{
    if (KernelModule) {
        CopyFileExEntry = ::GetProcAddress(KernelModule.Get(), "CopyFileExA");
        MoveFileWithProgressEntry = ::GetProcAddress(KernelModule.Get(), "MoveFileWithProgressA");
        CreateHardLinkEntry = ::GetProcAddress(KernelModule.Get(), "CreateHardLinkA");
    }
    if (AdvApiModule)
        EncryptFileEntry = ::GetProcAddress(AdvApiModule.Get(), "EncryptFileA");
}

TDateTime ConvertFileTime(const FILETIME& fileTime)
{
    TDateTime moment = 0;
    RunStatusRoutine("ConvertFileTime", [&](TStatusRoutine& routine) {
        FILETIME localTime = fileTime;
        if (FileUnitLoader.ConvertToLocalTime) {
            ::SetLastError(0);
            ::FileTimeToLocalFileTime(&fileTime, &localTime);
            if (LastErrorFailed()) {
                routine.Fail("Failed to convert time.", {}, {}, static_cast<int32_t>(::GetLastError()));
                return;
            }
        }
        SYSTEMTIME time{};
        ::SetLastError(0);
        ::FileTimeToSystemTime(&localTime, &time);
        if (LastErrorFailed()) {
            routine.Fail("Failed to convert time.", {}, {}, static_cast<int32_t>(::GetLastError()));
            return;
        }
        moment = EncodeDate(time.wYear, time.wMonth, time.wDay) +
                 EncodeTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    });
    return moment;
}

TDateTime EmptyFileDate()
{
    return ConvertFileTime(FILETIME{0, 0});
}

uint64_t GetOpenFileSize(HANDLE file)
{
    ::SetLastError(0);
    DWORD high = 0;
    const DWORD low = ::GetFileSize(file, &high);
    if (LastErrorFailed())
        return 0;
    return static_cast<uint64_t>(high) * 4294967296u + low;
}
