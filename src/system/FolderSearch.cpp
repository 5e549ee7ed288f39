#include "system/FolderSearch.h"

#include "system/FilePath.h"

int FolderSearch::First(const std::wstring& folder)
{
    ::SetLastError(0);
    Search.Reset(::FindFirstFileW((AddPathDelimiter(folder) + L"*").c_str(), &Data));
    if (!Search)
        return static_cast<int>(::GetLastError());
    return Wanted() ? 0 : Next();
}

int FolderSearch::Next()
{
    do {
        ::SetLastError(0);
        if (!::FindNextFileW(Search.Get(), &Data))
            return static_cast<int>(::GetLastError());
    } while (!Wanted());
    return 0;
}

bool FolderSearch::Wanted() const
{
    const std::wstring name = Data.cFileName;
    return name != L"." && name != L".." && !(Data.dwFileAttributes & Excluded);
}
