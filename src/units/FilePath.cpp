#include "units/FilePath.h"

#include "units/AsciiText.h"

std::string AddPathDelimiter(const std::string& path)
{
    if (path.empty() || path.back() == '\\')
        return path;
    return path + '\\';
}

bool IsDriveName(const std::string& path)
{
    return path.size() >= 2 && path.back() == ':';
}

std::string ExtractFolder(const std::string& path)
{
    if (IsDriveName(path))
        return {};
    const size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ExtractName(const std::string& path)
{
    if (IsDriveName(path))
        return path;
    const size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? path : path.substr(last + 1);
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
    if (!path.empty() && path.back() == '\\')
        return path.substr(0, path.size() - 1);
    return path;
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
