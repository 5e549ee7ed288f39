#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Which file or folder a name stands for, and where an entry of a folder
// really lies. Names are no proof: another drive letter, a link or a short
// name reach the same folder, and a link in a folder leads elsewhere.

// The volume and the file's index on it: two names with the same identity
// denote the same file or folder.
struct TFileIdentity {
    uint32_t Volume = 0;
    uint64_t Index = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of what the path leads to (a link is followed); nothing when
// it cannot be opened.
std::optional<TFileIdentity> GetFileIdentity(const std::wstring& path);

// Whether the path is the folder itself or lies inside it, told by identity:
// the path and each of its parents that exists are compared with the folder.
// The path need not exist. False when the folder cannot be opened.
bool LiesWithin(const std::wstring& path, const std::wstring& folder);

// Where the system finds the entry itself, as its full name: a link the
// system can open as itself gives its own place, one it cannot (a Unix link
// under Wine) the place it leads to. Empty when the entry cannot be opened.
std::wstring GetRealLocation(const std::wstring& path);

// Whether the entry (a path in the folder whose real location is given)
// really lies there: false for a link whose content lies elsewhere and
// cannot be reached without touching it, and for an entry that cannot be
// opened.
bool LiesInPlace(const std::wstring& entry, const std::wstring& folderLocation);
// The same for an entry named by its path, whose folder is looked up.
bool LiesInPlace(const std::wstring& entry);
