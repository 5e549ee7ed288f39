#pragma once

#include "text/TextCodePage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An INI text file held in memory: read whole when the object is made; its
// text (GetText) is what the file is to hold when it is written, which is the
// platform's part (system/WholeFileWrite.h). Section and key names match without regard to the case of
// ASCII letters and keep the case they were first given; sections and keys keep
// the order in which they first appeared. Values are kept exactly, unquoted.
// Lines are read with CR LF, LF or CR ends and written with CR LF. Names and
// values are kept as the file holds them; the code page tells the typed reads
// and writes (system/StoredValues.h) how its texts are written.
class TMemIniFile {
public:
    // Reads the file (its name in UTF-8); an absent file gives an empty
    // content. Throws std::runtime_error when the file exists but cannot be read.
    TMemIniFile(const std::string& fileName, const TTextCodePage& codePage);

    // A content parsed from text, bound to no file name until Rename.
    static TMemIniFile FromText(const std::string& text, const TTextCodePage& codePage);

    const TTextCodePage& CodePage() const { return *Encoding; }

    bool ValueExists(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // The default also for a text that is no whole decimal number in the 32-bit range.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const;

    // What a value holds as an integer: no whole decimal number (a missing key
    // included), one of the 32-bit range, or a whole number beyond that range.
    struct TInteger {
        enum class TKind { None, Number, OutOfRange };
        TKind Kind = TKind::None;
        int32_t Value = 0;
    };
    TInteger ReadIntegerText(const std::string& section, const std::string& key) const;
    // Blanks before the number, a sign, then decimal digits to the end.
    static TInteger ParseInteger(std::string_view text);

    // Replace the key's value or add the key (and its section). A name or value
    // that could not be read back as written is refused with
    // std::invalid_argument, and nothing changes.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);

    void EraseSection(const std::string& section);
    // Nothing happens for a missing key; its section stays, even when empty.
    void DeleteKey(const std::string& section, const std::string& key);

    // The section names, and the key names of one section, in their order.
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;

    const std::string& FileName() const { return Name; }
    // Points the content at another file; nothing is read.
    void Rename(const std::string& fileName) { Name = fileName; }

    // The content as the file holds it, with CR LF line ends.
    std::string GetText() const;

private:
    struct TEntry {
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
        std::unordered_map<std::string, size_t> EntryIndex; // folded key -> place in Entries
    };

    explicit TMemIniFile(const TTextCodePage& codePage) : Encoding(&codePage) {}

    void Parse(const std::string& text);
    const TSection* FindSection(const std::string& section) const;
    TSection& AddSection(const std::string& section);
    // The value, or null for a missing key.
    const std::string* FindValue(const std::string& section, const std::string& key) const;

    std::string Name;
    const TTextCodePage* Encoding;
    std::vector<TSection> Sections;
    std::unordered_map<std::string, size_t> SectionIndex; // folded name -> place in Sections
};
