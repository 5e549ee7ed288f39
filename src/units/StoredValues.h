#pragma once

#include "gui/MemIniFile.h"

#include <cstdint>
#include <functional>
#include <string>

// A stored value that reading refused: the routine that refused it, why, and
// what it was (section and key, or the file). The value read into kept its
// default, and reading went on.
struct TRefusedValue {
    const char* Routine;
    const char* Description;
    std::string Parameter1;
    std::string Parameter2;
};
using TRefusedValueReport = std::function<void(const TRefusedValue& refused)>;

// Typed reads of one INI content, as the program's stored files are read: the
// value read into is also the default, and a value that is out of its range
// is refused and reported, keeping the default.
class TStoredValueReader {
public:
    // Without a report, refusals are only kept out of the values.
    explicit TStoredValueReader(const TMemIniFile& ini, TRefusedValueReport report = {});

    const TMemIniFile& Ini() const { return Content; }

    // A number outside [minimum, maximum], or a whole number too large for 32
    // bits, is refused ("Invalid limits.").
    void ReadInt(const std::string& section, const std::string& key, int32_t minimum, int32_t maximum,
                 int32_t& value) const;
    // A text longer than maxLength is refused ("Invalid length."); an empty
    // text replaces the value only when allowEmpty is set.
    void ReadText(const std::string& section, const std::string& key, int maxLength, std::string& value,
                  bool allowEmpty) const;
    // "TRUE" is true, any other text false; a missing key keeps the value.
    void ReadBool(const std::string& section, const std::string& key, bool& value) const;

    // Reports a refusal found by the caller.
    void Refuse(const TRefusedValue& refused) const;

private:
    const TMemIniFile& Content;
    TRefusedValueReport Report;
};

void WriteStoredBool(TMemIniFile& ini, const std::string& section, const std::string& key, bool value);
