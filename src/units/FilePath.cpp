#include "FilePath.h"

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
