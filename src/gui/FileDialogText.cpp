#include "gui/FileDialogText.h"

#include "text/UnicodeText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Stands for an empty pattern list: every file, as the match of a name
// against an empty list has it.
const char EveryFile[] = "*";

std::vector<std::string> FilterParts(const std::string& filter)
{
    std::vector<std::string> parts;
    if (filter.empty())
        return parts;
    size_t start = 0;
    while (true) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (parts.size() % 2 != 0)
        throw std::invalid_argument("The file filter \"" + filter + "\" has a description without patterns.");
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].find('\0') != std::string::npos)
            throw std::invalid_argument("The file filter \"" + filter + "\" holds a NUL character.");
        if (!parts[i].empty())
            continue;
        if (i % 2 == 0)
            throw std::invalid_argument("The file filter \"" + filter + "\" has an empty part.");
        parts[i] = std::string(EveryFile);
    }
    return parts;
}

} // namespace

std::string SystemFilterText(const std::string& filter)
{
    const std::vector<std::string> parts = FilterParts(filter);
    if (parts.empty())
        return {};
    std::string text;
    for (const std::string& part : parts) {
        text += part;
        text.push_back('\0');
    }
    text.push_back('\0');
    return text;
}

std::string DefaultExtension(const std::string& filter)
{
    const std::vector<std::string> parts = FilterParts(filter);
    if (parts.empty())
        return {};
    const std::string& patterns = parts[1];
    const std::string first = patterns.substr(0, patterns.find(';'));
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0)
        return {};
    const std::string extension = first.substr(2);
    if (extension.find_first_of("*?") != std::string::npos)
        return {};
    return extension;
}

InitialFileName SplitInitialFileName(const std::string& fileName)
{
    const size_t last = fileName.find_last_of("\\/:");
    if (last == std::string::npos)
        return {{}, fileName};
    return {fileName.substr(0, last + 1), fileName.substr(last + 1)};
}

std::string TooLongNameText(size_t length)
{
    return "The file name is too long: with its folder it has " + std::to_string(length) + " characters, and at most " +
           std::to_string(LongestDialogPath) + " are taken.";
}

size_t TypedPathLength(const std::string& folder, const std::string& typed)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const bool fromRoot = !typed.empty() && separator(typed[0]);
    const bool share = fromRoot && typed.size() > 1 && separator(typed[1]);
    // "C:name" goes from the drive's own current folder, which may be as long as any: counted as the folder.
    const bool drive = typed.size() > 2 && typed[1] == ':' && separator(typed[2]);
    const size_t typedLength = Utf16Length(typed);
    if (share || drive)
        return typedLength;
    if (fromRoot)
        return std::min<size_t>(Utf16Length(folder), 2) + typedLength;
    const bool endsInSeparator = !folder.empty() && separator(folder.back());
    return Utf16Length(folder) + (endsInSeparator ? 0 : 1) + typedLength;
}
