#pragma once

#include "gui/Handles.h"

#include <windows.h>

#include <string>

// One search of a folder, entry by entry, with any name the file system
// holds. "." and ".." and the entries with one of the excluded attributes are
// passed over. Results are 0 for an entry found, otherwise the system's code
// (IsFindEndCode tells the normal ends from failures).
class FolderSearch {
public:
    explicit FolderSearch(DWORD excludedAttributes = 0) : Excluded(excludedAttributes) {}

    int First(const std::wstring& folder);
    int Next();

    std::wstring Name() const { return Data.cFileName; }
    bool IsFolder() const { return Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
    // A junction, a symbolic link or another reparse point: its content lies elsewhere.
    bool IsLink() const { return Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT; }

private:
    bool Wanted() const;

    DWORD Excluded;
    WIN32_FIND_DATAW Data{};
    UniqueFind Search;
};
