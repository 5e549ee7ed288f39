#pragma once

#include <string>

// Path texts in the ANSI code page with backslash separators; nothing here
// touches the file system.

// Empty stays empty; otherwise the path ends with exactly the backslash it had or one added.
std::string AddPathDelimiter(const std::string& path);

// A bare drive such as "C:".
bool IsDriveName(const std::string& path);

// Everything up to and including the last backslash or colon; empty for a drive name.
std::string ExtractFolder(const std::string& path);

// Everything after the last backslash or colon; a drive name is its own name.
std::string ExtractName(const std::string& path);
