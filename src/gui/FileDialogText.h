#pragma once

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
