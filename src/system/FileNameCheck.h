#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names of files to open that come from outside the program: its command
// line, a second start's hand-over, a drop. They arrive in the system's
// UTF-16, where a NUL or half a surrogate pair can hide that the UTF-8 texts
// of the program would no longer show, so they are checked as they arrive.

// No path the system takes is longer, in UTF-16 units, "\\?\" included.
constexpr size_t LongestPathLength = 32767;

enum class TFileNameFault {
    None,
    // Longer than any path.
    TooLong,
    // Half of a surrogate pair on its own: no character at all.
    Malformed,
    // NUL or another control character, one of < > " | ? *, or a colon
    // anywhere but after the drive letter.
    ForbiddenCharacter,
    // Relative to a folder or a drive that only its sender knew.
    NotAbsolute,
};

// What is wrong with the name as a full path of a file; None when nothing is.
// An empty name is no full path.
TFileNameFault FileNameFault(std::u16string_view name);

// The description of the fault in a report.
const char* FileNameFaultText(TFileNameFault fault);

// A name from outside in the program's UTF-8, with what is wrong with it.
struct TGivenFileName {
    std::string Name;
    TFileNameFault Fault = TFileNameFault::None;
    // Its length in UTF-16 units, which a report of a name too long gives.
    size_t Length = 0;
};
TGivenFileName CheckGivenFileName(std::u16string_view name);
