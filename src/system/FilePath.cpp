/*
 * Takes paths apart and joins them as plain text, without asking the system whether anything
 * exists. Templates hold the rules once, and the public functions apply them to UTF-8 and UTF-16
 * texts. The routines that split a path cut at the backslash and the colon, while those that judge
 * or build absolute paths take a slash as a separator too. Working on UTF-8 byte by byte is sound
 * because the characters looked for are ASCII and do not occur inside a longer sequence.
 */
#include "system/FilePath.h"

#include "text/AsciiText.h"

namespace {

// The path routines below serve both the UTF-8 texts and the UTF-16 names of the wide system calls.
template <typename Text>
Text WithPathDelimiter(const Text& path)
{
    // An empty path stays empty; a lone backslash would name the root of the current drive.
    if (path.empty() || path.back() == '\\')
        return path;
    return path + typename Text::value_type('\\');
}

template <typename Text>
bool IsDrive(const Text& path)
{
    // Only the length and the last character count: "C:" is a drive, and so is "\\?\C:".
    return path.size() >= 2 && path.back() == ':';
}

// Where the last backslash or colon of the path is; npos when it has none.
template <typename Text>
size_t LastSeparator(const Text& path)
{
    // The closing 0 is needed, as find_last_of reads the set up to a NUL.
    const typename Text::value_type separators[] = {'\\', ':', 0};
    return path.find_last_of(separators);
}

// FolderOf and NameOf split at the same place, so the two parts joined give the path again:
// "C:\a\b.txt" gives "C:\a\" and "b.txt", "C:b.txt" gives "C:" and "b.txt". A bare "C:" has no
// folder and is all name.
template <typename Text>
Text FolderOf(const Text& path)
{
    if (IsDrive(path))
        return {};
    const size_t last = LastSeparator(path);
    return last == Text::npos ? Text() : path.substr(0, last + 1);
}

template <typename Text>
Text NameOf(const Text& path)
{
    if (IsDrive(path))
        return path;
    const size_t last = LastSeparator(path);
    return last == Text::npos ? path : path.substr(last + 1);
}

// Takes off one backslash at most. The root "C:\" becomes "C:", which the system reads as the
// current folder on that drive, so the result is not always fit to be opened.
template <typename Text>
Text WithoutPathDelimiter(const Text& path)
{
    if (!path.empty() && path.back() == '\\')
        return path.substr(0, path.size() - 1);
    return path;
}

} // namespace

std::string AddPathDelimiter(const std::string& path)
{
    return WithPathDelimiter(path);
}

std::wstring AddPathDelimiter(const std::wstring& path)
{
    return WithPathDelimiter(path);
}

bool IsDriveName(const std::string& path)
{
    return IsDrive(path);
}

bool IsDriveName(const std::wstring& path)
{
    return IsDrive(path);
}

std::string ExtractFolder(const std::string& path)
{
    return FolderOf(path);
}

std::wstring ExtractFolder(const std::wstring& path)
{
    return FolderOf(path);
}

std::string ExtractName(const std::string& path)
{
    return NameOf(path);
}

std::wstring ExtractName(const std::wstring& path)
{
    return NameOf(path);
}

namespace {

// Where the extension of the path's name starts; npos when the name has no dot.
size_t ExtensionStart(const std::string& path)
{
    // The search stops at whichever of the three comes last. In "C:\a.b\c" that is a backslash, so
    // the dot in the folder's name is not taken for an extension.
    const size_t dot = path.find_last_of(".\\:");
    return dot != std::string::npos && path[dot] == '.' ? dot : std::string::npos;
}

} // namespace

std::string ExtractFileExt(const std::string& path)
{
    const size_t start = ExtensionStart(path);
    return start == std::string::npos ? std::string() : path.substr(start);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension)
{
    const size_t start = ExtensionStart(path);
    // The extension brings its own dot: "a.txt" with ".bak" gives "a.bak", "a" gives "a.bak", and
    // an empty extension just cuts the old one off.
    return (start == std::string::npos ? path : path.substr(0, start)) + extension;
}

bool IsLinkFileName(const std::string& path)
{
    const std::string extension = ExtractFileExt(path);
    return SameTextIgnoringAsciiCase(extension, ".lnk") || SameTextIgnoringAsciiCase(extension, ".pif");
}

std::string RemovePathDelimiter(const std::string& path)
{
    return WithoutPathDelimiter(path);
}

std::wstring RemovePathDelimiter(const std::wstring& path)
{
    return WithoutPathDelimiter(path);
}

namespace {

template <typename Char>
bool IsSeparator(Char c)
{
    return c == Char('\\') || c == Char('/');
}

template <typename Char>
bool IsAsciiLetter(Char c)
{
    return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
}

template <typename Char>
Char UpperAsciiLetter(Char c)
{
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

// "X:" at the start.
template <typename Char>
bool StartsWithDrive(std::basic_string_view<Char> path)
{
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == Char(':');
}

// A drive needs a separator after its colon: "C:\a" is absolute, "C:" and "C:a" are not. A network
// path needs exactly two separators in front, which also lets "\\?\C:\a" pass; "\a" lacks a drive
// and is refused.
template <typename Char>
bool IsAbsolute(std::basic_string_view<Char> path)
{
    if (StartsWithDrive(path))
        return path.size() >= 3 && IsSeparator(path[2]);
    return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

// "X:" of a drive's path, "\\server\share" of a network path; empty for anything else.
template <typename Text>
Text RootOf(const Text& path)
{
    using Char = typename Text::value_type;
    const std::basic_string_view<Char> view(path);
    if (StartsWithDrive(view))
        return path.substr(0, 2);
    if (!IsAbsolute(view))
        return {};
    // The share ends at the fourth separator, the two leading ones counted.
    size_t separators = 2;
    // For "\\server\share\dir" the separator after "server" is the third and the one after "share"
    // the fourth, where the cut is made. "\\?\C:\a" gives "\\?\C:" by the same count.
    for (size_t i = 2; i < path.size(); ++i)
        if (IsSeparator(path[i]) && ++separators == 4)
            return path.substr(0, i);
    return path;
}

// With the folder "C:\a", the name "b" gives "C:\a\b", "\b" gives "C:\b", "c:b" gives "C:\a\b" and
// "D:b" gives "D:\b". The folder should be absolute itself, since it is joined as it stands; "."
// and ".." are not resolved.
template <typename Text>
Text AbsoluteIn(const Text& folder, const Text& name)
{
    using Char = typename Text::value_type;
    const std::basic_string_view<Char> view(name);
    if (name.empty() || IsAbsolute(view))
        return name;
    if (IsSeparator(name[0]))
        return RootOf(folder) + name;
    if (StartsWithDrive(view)) {
        const std::basic_string_view<Char> folderView(folder);
        if (StartsWithDrive(folderView) && UpperAsciiLetter(folder[0]) == UpperAsciiLetter(name[0]))
            return WithPathDelimiter(folder) + name.substr(2);
        // The current folder of another drive is not known here, so the name is taken from that
        // drive's root.
        return name.substr(0, 2) + Char('\\') + name.substr(2);
    }
    return WithPathDelimiter(folder) + name;
}

} // namespace

bool IsAbsolutePath(std::string_view path)
{
    return IsAbsolute(path);
}

bool IsAbsolutePath(std::u16string_view path)
{
    return IsAbsolute(path);
}

std::string AbsolutePathIn(const std::string& folder, const std::string& name)
{
    return AbsoluteIn(folder, name);
}

std::wstring AbsolutePathIn(const std::wstring& folder, const std::wstring& name)
{
    return AbsoluteIn(folder, name);
}

bool HasWildcardOrReservedCharacter(const std::string& path)
{
    // The colon and the separators are not in the set, so an ordinary full path passes, but the
    // question mark of "\\?\" counts as a hit.
    return path.find_first_of("<>|\"*?") != std::string::npos;
}

std::vector<std::string> SplitPatterns(const std::string& patterns)
{
    std::vector<std::string> split;
    size_t start = 0;
    // A start equal to the size is still allowed and finds an empty last piece; the next start
    // lies beyond the size and ends the loop.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        // The shell's own lists allow "*.jpg; *.png".
        const size_t first = patterns.find_first_not_of(' ', start);
        // In an empty or blank piece the first other character lies in a later pattern or nowhere,
        // and the piece is dropped. Spaces behind a pattern stay part of it.
        if (first != std::string::npos && first < end)
            split.push_back(patterns.substr(first, end - first));
        start = end + 1;
    }
    return split;
}
