#include "gui/FileReplace.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

int ReplaceFileWith(const std::string& replacement, const std::string& target)
{
#ifdef _WIN32
    // Write-through: the new content is on the disk before the name points at it.
    if (::MoveFileExA(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return static_cast<int>(::GetLastError());
#else
    errno = 0;
    return std::rename(replacement.c_str(), target.c_str()) == 0 ? 0 : errno;
#endif
}

void RemoveFileQuietly(const std::string& fileName)
{
#ifdef _WIN32
    ::DeleteFileA(fileName.c_str());
#else
    std::remove(fileName.c_str());
#endif
}
