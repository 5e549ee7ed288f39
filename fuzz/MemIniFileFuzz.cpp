// The INI reader takes whatever bytes a file holds. Each input is parsed and
// held against a plain model of the format (linear, nothing shared with the
// reader), written and read again, and used as a name and a value of a write.

#include "gui/MemIniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct ModelSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Entries;
};
using Model = std::vector<ModelSection>;

void Check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "MemIniFileFuzz: %s\n", property);
        std::abort();
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char ToggleCase(char c)
{
    if (c >= 'A' && c <= 'Z')
        return Lower(c);
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

std::string Toggled(std::string text)
{
    for (char& c : text)
        c = ToggleCase(c);
    return text;
}

bool SameName(const std::string& left, const std::string& right)
{
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
        if (Lower(left[i]) != Lower(right[i]))
            return false;
    return true;
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

Model Parse(const std::string& text)
{
    Model model;
    ModelSection* current = nullptr;
    for (const std::string& line : Lines(text)) {
        const std::string content = Trimmed(line);
        if (content.empty() || content[0] == ';')
            continue;
        if (content[0] == '[') {
            current = nullptr;
            const size_t close = content.find(']');
            if (close == std::string::npos)
                continue;
            const std::string name = Trimmed(content.substr(1, close - 1));
            for (ModelSection& section : model)
                if (SameName(section.Name, name))
                    current = &section;
            if (current == nullptr)
                current = &model.emplace_back(ModelSection{name, {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string::npos)
            continue;
        const std::string key = Trimmed(line.substr(0, equals));
        bool skip = key.empty(); // or repeated: the first one wins
        for (const auto& entry : current->Entries)
            skip = skip || SameName(entry.first, key);
        if (!skip)
            current->Entries.emplace_back(key, line.substr(equals + 1));
    }
    return model;
}

// What the object holds, as far as its reads tell.
Model Snapshot(const TMemIniFile& ini)
{
    Model model;
    for (const std::string& section : ini.ReadSections()) {
        ModelSection& copy = model.emplace_back(ModelSection{section, {}});
        for (const std::string& key : ini.ReadSection(section))
            copy.Entries.emplace_back(key, ini.ReadString(section, key, "\x01missing"));
    }
    return model;
}

bool operator==(const ModelSection& left, const ModelSection& right)
{
    return left.Name == right.Name && left.Entries == right.Entries;
}

std::optional<int32_t> ModelInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), int64_t{1} << 40);
    }
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(number);
}

void CheckReads(const TMemIniFile& ini, const Model& model)
{
    Check(Snapshot(ini) == model, "sections, keys and values are those of the model");
    for (const ModelSection& section : model)
        for (const auto& [key, value] : section.Entries) {
            Check(ini.ReadString(Toggled(section.Name), Toggled(key), "\x01missing") == value,
                  "names match whatever the case of their letters");
            const std::optional<int32_t> number = ModelInteger(value);
            const int32_t zero = ini.ReadInteger(section.Name, key, 0);
            const int32_t one = ini.ReadInteger(section.Name, key, 1);
            Check(number ? zero == *number && one == *number : zero == 0 && one == 1,
                  "an integer is read exactly when the text is a whole 32-bit decimal number");
        }
}

// A write either is refused and changes nothing, or reads back and survives the file.
void CheckWrite(const TMemIniFile& ini, const std::string& section, const std::string& key, const std::string& value)
{
    TMemIniFile written = ini;
    try {
        written.WriteString(section, key, value);
    } catch (const std::invalid_argument&) {
        Check(written.GetText() == ini.GetText(), "a refused write changes nothing");
        return;
    }
    Check(written.ReadString(section, key, "\x01missing") == value, "a write reads back");
    const TMemIniFile reread = TMemIniFile::FromText(written.GetText(), Latin1CodePage());
    Check(Snapshot(reread) == Snapshot(written), "a written file reads back as it was held");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Model model = Parse(text);

    const TMemIniFile ini = TMemIniFile::FromText(text, Latin1CodePage());
    CheckReads(ini, model);

    const std::string normalised = ini.GetText();
    const TMemIniFile reread = TMemIniFile::FromText(normalised, Latin1CodePage());
    Check(reread.GetText() == normalised, "writing is stable after one normalisation");
    CheckReads(reread, model);

    // Everything read can be written back as it is.
    TMemIniFile rewritten = ini;
    for (const ModelSection& section : model)
        for (const auto& [key, value] : section.Entries)
            rewritten.WriteString(section.Name, key, value);
    Check(rewritten.GetText() == normalised, "writing back what was read changes nothing");

    const std::string piece = text.substr(0, 40);
    const std::string someSection = model.empty() ? "S" : model.front().Name;
    CheckWrite(ini, piece, "Key", "value");
    CheckWrite(ini, someSection, piece, "value");
    CheckWrite(ini, someSection, "Key", piece);
    return 0;
}
