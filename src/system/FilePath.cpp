#include "system/FilePath.h"

#include "text/AsciiText.h"

namespace {

// The path routines below serve both the UTF-8 texts and the UTF-16 names of the wide system calls.
template <typename Text>
Text WithPathDelimiter(const Text& path)
{
    if (path.empty() || path.back() == '\\')
        return path;
    return path + typename Text::value_type('\\');
}

template <typename Text>
bool IsDrive(const Text& path)
{
    return path.size() >= 2 && path.back() == ':';
}

// Where the last backslash or colon of the path is; npos when it has none.
template <typename Text>
size_t LastSeparator(const Text& path)
{
    const typename Text::value_type separators[] = {'\\', ':', 0};
    return path.find_last_of(separators);
}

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

bool HasWildcardOrReservedCharacter(const std::string& path)
{
    return path.find_first_of("<>|\"*?") != std::string::npos;
}

std::vector<std::string> SplitPatterns(const std::string& patterns)
{
    std::vector<std::string> split;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        // The shell's own lists allow "*.jpg; *.png".
        const size_t first = patterns.find_first_not_of(' ', start);
        if (first != std::string::npos && first < end)
            split.push_back(patterns.substr(first, end - first));
        start = end + 1;
    }
    return split;
}
