#pragma once

#include <string>
#include <string_view>
#include <vector>

// Path texts in UTF-8, as all the program's texts, with backslash separators;
// nothing here touches the file system. The routines look only for ASCII
// characters, which no byte of a longer UTF-8 sequence can be taken for. The
// routines with a std::wstring do the same for the UTF-16 names that the wide
// system calls take.

// Empty stays empty; otherwise the path ends with exactly the backslash it had or one added.
std::string AddPathDelimiter(const std::string& path);
std::wstring AddPathDelimiter(const std::wstring& path);

// A bare drive such as "C:".
bool IsDriveName(const std::string& path);
bool IsDriveName(const std::wstring& path);

// Everything up to and including the last backslash or colon; empty for a drive name.
std::string ExtractFolder(const std::string& path);
std::wstring ExtractFolder(const std::wstring& path);

// Everything after the last backslash or colon; a drive name is its own name.
std::string ExtractName(const std::string& path);
std::wstring ExtractName(const std::wstring& path);

// The extension of the name (what follows the last backslash or colon): from
// its last dot on, dot included; empty when the name has no dot.
std::string ExtractFileExt(const std::string& path);

// The path with its name's extension replaced by the given one (dot included,
// or empty to drop it), or with it added when the name has none.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

// A shell link file name: the extension is ".lnk" or ".pif", in any letter case.
bool IsLinkFileName(const std::string& path);

// The path without the backslash at its end, if it has one.
std::string RemovePathDelimiter(const std::string& path);
std::wstring RemovePathDelimiter(const std::wstring& path);

// A full path, which names the same file whatever folder is current: a
// drive's "C:\..." or a network path "\\server\share..." (the system's own
// "\\?\" and "\\.\" forms among them). Either separator counts.
bool IsAbsolutePath(std::string_view path);
bool IsAbsolutePath(std::u16string_view path);

// The name as the system makes it absolute in the folder (a full path): a
// full path stays as it is, "\x" starts at the root of the folder's drive or
// share, "D:x" lies in the folder when it is on D: and else at D:'s root, and
// anything else lies in the folder. The text is only joined, not simplified.
std::string AbsolutePathIn(const std::string& folder, const std::string& name);
std::wstring AbsolutePathIn(const std::wstring& folder, const std::wstring& name);

// Whether the text holds one of the characters that no file name may hold
// and that wildcards and redirections use: < > | " * ?
bool HasWildcardOrReservedCharacter(const std::string& path);

// The patterns of a ";"-separated list, each without the blanks before it; empty patterns are left out.
std::vector<std::string> SplitPatterns(const std::string& patterns);
