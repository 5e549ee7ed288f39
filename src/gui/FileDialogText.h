#pragma once

#include <cstddef>
#include <string>

// The texts the open and save dialogs are given, turned into what the system
// takes. Nothing here touches the system.

// "Description|patterns|Description|patterns" (patterns joined by ';') in the
// system's form: every part ended by a NUL and the list by one more; empty for
// an empty filter. Empty patterns stand for every file ("Picture ()|" is what
// a list of no picture decoders gives). Throws std::invalid_argument for a
// description without patterns, an empty description or a NUL inside.
std::string SystemFilterText(const std::string& filter);

// The extension of the filter's first pattern when it names one ("*.tsg"
// gives "tsg"), appended to a typed name without extension; otherwise empty.
std::string DefaultExtension(const std::string& filter);

// An initial file name split at its last backslash, slash or colon: the folder
// the dialog opens in (with its separator, empty when there is none) and the
// file name or pattern it proposes.
struct InitialFileName {
    std::string Folder;
    std::string Name;
};
InitialFileName SplitInitialFileName(const std::string& fileName);

// The longest path the open and save dialogs take: what the system's path
// buffers hold (MAX_PATH less its NUL).
constexpr size_t LongestDialogPath = 259;

// What a name longer than that is refused with: the length it has, with its
// folder, and the longest taken.
std::string TooLongNameText(size_t length);

// How long, at most, in the system's characters (UTF-16 units), the path is
// that a name typed into a dialog showing the folder gives: an absolute name
// ("C:\...", "\\server\...") as typed, one from the root ("\...") on the
// folder's drive, any other (a drive's relative "C:name" too) after the
// folder and a backslash. Nothing is resolved: ".." counts as typed.
size_t TypedPathLength(const std::string& folder, const std::string& typed);
