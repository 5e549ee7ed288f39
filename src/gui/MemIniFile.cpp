#include "gui/MemIniFile.h"

#include "text/UnicodeText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

constexpr char Blanks[] = " \t";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The lookup key of a name: ASCII letters in lower case, every other byte as it is.
std::string Fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasOuterBlank(std::string_view text)
{
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

// A written name must read back as the same name, and a value must not end its line early.
void CheckSectionName(const std::string& section)
{
    if (HasLineBreak(section) || section.find(']') != std::string::npos || HasOuterBlank(section))
        throw std::invalid_argument("The INI section name \"" + section +
                                    "\" is not allowed: no ']', no line break, no blank at either end.");
}

void CheckKeyName(const std::string& key)
{
    if (key.empty() || HasLineBreak(key) || key.find('=') != std::string::npos || HasOuterBlank(key) ||
        key.front() == '[' || key.front() == ';')
        throw std::invalid_argument("The INI key name \"" + key +
                                    "\" is not allowed: not empty, no '=', no line break, no blank at either end, "
                                    "no '[' or ';' first.");
}

void CheckValue(const std::string& key, const std::string& value)
{
    if (HasLineBreak(value))
        throw std::invalid_argument("The INI value of \"" + key + "\" holds a line break.");
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

std::runtime_error FileError(const char* what, const std::string& fileName, int error)
{
    std::string message = std::string(what) + " \"" + fileName + "\"";
    if (error != 0)
        message += ": " + std::generic_category().message(error);
    return std::runtime_error(message + ".");
}

std::FILE* OpenForReading(const std::string& fileName)
{
#ifdef _WIN32
    // The C library's narrow names are the ANSI code page's there.
    return _wfopen(Utf16StringFromUtf8<std::wstring>(fileName).c_str(), L"rb");
#else
    return std::fopen(fileName.c_str(), "rb");
#endif
}

// The file's bytes; empty when there is no such file.
std::string ReadWholeFile(const std::string& fileName)
{
    errno = 0;
    UniqueFile file(OpenForReading(fileName));
    if (!file) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        throw FileError("Cannot open the file", fileName, error);
    }
    std::string text;
    char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, count);
    if (std::ferror(file.get()))
        throw FileError("Cannot read the file", fileName, errno);
    return text;
}

} // namespace

TMemIniFile::TMemIniFile(const std::string& fileName, const TTextCodePage& codePage)
    : Name(fileName), Encoding(&codePage)
{
    Parse(ReadWholeFile(fileName));
}

TMemIniFile TMemIniFile::FromText(const std::string& text, const TTextCodePage& codePage)
{
    TMemIniFile ini(codePage);
    ini.Parse(text);
    return ini;
}

void TMemIniFile::Parse(const std::string& text)
{
    std::string_view rest(text);
    // Notepad marks files it saved as UTF-8 with this.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);

    // Keys before the first section, or after a broken section line, belong nowhere.
    TSection* current = nullptr;
    while (!rest.empty()) {
        // CR LF, LF or a lone CR end a line, so nothing read can hold a line break that a write refuses.
        const size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = rest.substr(0, end);
        const std::string_view lineEnd = rest.substr(end, rest.substr(end).starts_with("\r\n") ? 2 : 1);
        rest.remove_prefix(end + lineEnd.size());

        const size_t first = line.find_first_not_of(Blanks);
        if (first == std::string_view::npos || line[first] == ';')
            continue;
        if (line[first] == '[') {
            const size_t close = line.find(']', first);
            if (close == std::string_view::npos)
                current = nullptr;
            else
                current = &AddSection(std::string(Trim(line.substr(first + 1, close - first - 1))));
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        if (key.empty())
            continue;
        // The first of repeated keys wins.
        if (current->EntryIndex.try_emplace(Fold(key), current->Entries.size()).second)
            current->Entries.push_back(TEntry{std::string(key), std::string(line.substr(equals + 1))});
    }
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& section) const
{
    const auto found = SectionIndex.find(Fold(section));
    return found == SectionIndex.end() ? nullptr : &Sections[found->second];
}

TMemIniFile::TSection& TMemIniFile::AddSection(const std::string& section)
{
    const auto [place, added] = SectionIndex.try_emplace(Fold(section), Sections.size());
    if (added)
        Sections.push_back(TSection{section, {}, {}});
    return Sections[place->second];
}

const std::string* TMemIniFile::FindValue(const std::string& section, const std::string& key) const
{
    const TSection* found = FindSection(section);
    if (found == nullptr)
        return nullptr;
    const auto entry = found->EntryIndex.find(Fold(key));
    return entry == found->EntryIndex.end() ? nullptr : &found->Entries[entry->second].Value;
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    return FindValue(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const
{
    const std::string* value = FindValue(section, key);
    return value == nullptr ? defaultValue : *value;
}

int32_t TMemIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    const TInteger read = ReadIntegerText(section, key);
    return read.Kind == TInteger::TKind::Number ? read.Value : defaultValue;
}

TMemIniFile::TInteger TMemIniFile::ReadIntegerText(const std::string& section, const std::string& key) const
{
    const std::string* value = FindValue(section, key);
    return value == nullptr ? TInteger{} : ParseInteger(*value);
}

TMemIniFile::TInteger TMemIniFile::ParseInteger(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    text.remove_prefix(first);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    // from_chars alone would take a second sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    constexpr uint64_t lowestMagnitude = uint64_t{1} << 31;
    // Only digits: what from_chars refuses is too large even for 64 bits.
    if (error != std::errc{} || end != text.data() + text.size() ||
        magnitude > (negative ? lowestMagnitude : lowestMagnitude - 1))
        return {TInteger::TKind::OutOfRange, 0};
    return {TInteger::TKind::Number,
            static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude))};
}

void TMemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    CheckSectionName(section);
    CheckKeyName(key);
    CheckValue(key, value);
    TSection& target = AddSection(section);
    const auto [place, added] = target.EntryIndex.try_emplace(Fold(key), target.Entries.size());
    if (added)
        target.Entries.push_back(TEntry{key, value});
    else
        target.Entries[place->second].Value = value;
}

void TMemIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::EraseSection(const std::string& section)
{
    const auto found = SectionIndex.find(Fold(section));
    if (found == SectionIndex.end())
        return;
    const size_t erased = found->second;
    Sections.erase(Sections.begin() + static_cast<std::ptrdiff_t>(erased));
    SectionIndex.erase(found);
    for (auto& entry : SectionIndex)
        if (entry.second > erased)
            --entry.second;
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    const auto found = SectionIndex.find(Fold(section));
    if (found == SectionIndex.end())
        return;
    TSection& target = Sections[found->second];
    const auto entry = target.EntryIndex.find(Fold(key));
    if (entry == target.EntryIndex.end())
        return;
    const size_t erased = entry->second;
    target.Entries.erase(target.Entries.begin() + static_cast<std::ptrdiff_t>(erased));
    target.EntryIndex.erase(entry);
    for (auto& place : target.EntryIndex)
        if (place.second > erased)
            --place.second;
}

std::vector<std::string> TMemIniFile::ReadSections() const
{
    std::vector<std::string> names;
    names.reserve(Sections.size());
    for (const TSection& section : Sections)
        names.push_back(section.Name);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    if (const TSection* found = FindSection(section)) {
        keys.reserve(found->Entries.size());
        for (const TEntry& entry : found->Entries)
            keys.push_back(entry.Key);
    }
    return keys;
}

std::string TMemIniFile::GetText() const
{
    std::string text;
    for (const TSection& section : Sections) {
        text += '[';
        text += section.Name;
        text += "]\r\n";
        for (const TEntry& entry : section.Entries) {
            text += entry.Key;
            text += '=';
            text += entry.Value;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}
