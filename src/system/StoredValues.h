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
//
// A text is kept under its key in the file's code page, each character that
// has no place there written as "?", which no file name holds: an older
// reader then fails to open the path it names and says so, rather than open
// another file. Only when a character was lost so does the key followed by
// "Utf8" ("PictureTitleUtf8") hold the text whole, in UTF-8; otherwise
// there is no such key, and the file is what it always was. A reader takes
// the UTF-8 key when it is well-formed and written in the code page gives the
// key's text; a file whose text a reader of the code page alone changed since
// is read by the key it changed.
class TStoredValueReader {
public:
    // Without a report, refusals are only kept out of the values.
    explicit TStoredValueReader(const TMemIniFile& ini, TRefusedValueReport report = {});

    const TMemIniFile& Ini() const { return Content; }

    // A number outside [minimum, maximum], or a whole number too large for 32
    // bits, is refused ("Invalid limits.").
    void ReadInt(const std::string& section, const std::string& key, int32_t minimum, int32_t maximum,
                 int32_t& value) const;
    // A text longer than maxLength characters (UTF-16 units, as the system
    // counts a path's) is refused ("Invalid length."); an empty text replaces
    // the value only when allowEmpty is set.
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
// A text as ReadText reads it: in the file's code page, and in UTF-8 beside it when that lost a character.
void WriteStoredText(TMemIniFile& ini, const std::string& section, const std::string& key, const std::string& text);
// The key that holds a text whole when the code page could not.
std::string WholeTextKey(const std::string& key);
