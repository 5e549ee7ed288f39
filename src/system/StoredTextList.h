#pragma once

#include "gui/MemIniFile.h"
#include "system/StoredValues.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TStoredTextList;
using TStoredTextListEvent = std::function<void(TStoredTextList& list)>;

// A typed store over one INI text file, held in memory while the owner works
// with it. Load reads the file and lets OnRead take the owner's state out of
// it; Save lets OnWrite put the state in and writes the file. The typed reads
// check what they read and report a bad value at once, keeping the value.
class TStoredTextList {
public:
    explicit TStoredTextList(const std::string& fileName);

    std::string FileName;
    TStoredTextListEvent OnRead;
    TStoredTextListEvent OnWrite;
    // A file larger than this many bytes is refused before it is read; 0 for no limit.
    uint64_t MaxFileSize = 0;

    // True on success; a failure is reported ("Failed to load file.") and
    // leaves the content and the file name as they were. Only a regular disk
    // file is read, and only one within MaxFileSize.
    bool Load();
    bool LoadFrom(const std::string& fileName);
    // An empty content for the file's name, as for a file not there yet: a
    // later Save writes what the owner writes, and nothing of a refused file.
    void StartEmpty();
    // True when the file was written. With ask set, an existing file is only
    // overwritten when the user agrees; a refusal is silent. Only a regular
    // disk file is written.
    bool Save(bool ask);
    bool SaveAs(const std::string& fileName, bool ask);

    // Reads into value, which is also the default. A text longer than
    // maxLength is refused ("Invalid length."); an empty text replaces the
    // value only when allowEmpty is set.
    void ReadText(const std::string& section, const std::string& key, int maxLength, std::string& value,
                  bool allowEmpty);
    void WriteText(const std::string& section, const std::string& key, const std::string& value);
    void ReadBool(const std::string& section, const std::string& key, bool& value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // A number outside [minimum, maximum] is refused ("Invalid limits.").
    void ReadInt(const std::string& section, const std::string& key, int32_t minimum, int32_t maximum,
                 int32_t& value);
    void WriteInt(const std::string& section, const std::string& key, int32_t value);
    void EraseSection(const std::string& section);

    const TMemIniFile* Content() const { return IniFile.get(); }
    // The content loaded or being saved; std::logic_error before any load.
    TMemIniFile& Ini();

private:
    // Typed reads that show a refused value at once.
    TStoredValueReader Reader();

    std::unique_ptr<TMemIniFile> IniFile;
};
