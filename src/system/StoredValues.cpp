#include "system/StoredValues.h"

#include "text/UnicodeText.h"
#include "text/BoolText.h"

#include <optional>
#include <utility>

TStoredValueReader::TStoredValueReader(const TMemIniFile& ini, TRefusedValueReport report)
    : Content(ini), Report(std::move(report))
{
}

void TStoredValueReader::ReadInt(const std::string& section, const std::string& key, int32_t minimum,
                                 int32_t maximum, int32_t& value) const
{
    // A whole number beyond 32 bits is a value out of its range too; a text
    // that is no number keeps the default.
    const TMemIniFile::TInteger text = Content.ReadIntegerText(section, key);
    const int32_t read = text.Kind == TMemIniFile::TInteger::TKind::Number ? text.Value : value;
    if (text.Kind == TMemIniFile::TInteger::TKind::OutOfRange || read < minimum || read > maximum) {
        Refuse(TRefusedValue{"TStoredTextList::ReadInt", "Invalid limits.", section, key});
        return;
    }
    value = read;
}

namespace {

// The text the file holds for the key in the program's UTF-8, or nothing when it has no such key.
std::optional<std::string> StoredText(const TMemIniFile& ini, const std::string& section, const std::string& key)
{
    if (!ini.ValueExists(section, key))
        return std::nullopt;
    const std::string inCodePage = ini.ReadString(section, key, "");
    const std::string whole = ini.ReadString(section, WholeTextKey(key), "");
    if (ini.ValueExists(section, WholeTextKey(key)) && IsValidUtf8(whole) &&
        InCodePage(ini.CodePage(), whole).Text == inCodePage)
        return whole;
    return ini.CodePage().ToUtf8(inCodePage);
}

} // namespace

void TStoredValueReader::ReadText(const std::string& section, const std::string& key, int maxLength,
                                  std::string& value, bool allowEmpty) const
{
    const std::string text = StoredText(Content, section, key).value_or(value);
    if (!allowEmpty && text.empty())
        return;
    if (Utf16Length(text) > static_cast<size_t>(maxLength < 0 ? 0 : maxLength)) {
        Refuse(TRefusedValue{"TStoredTextList::ReadText", "Invalid length.", section, key});
        return;
    }
    value = text;
}

void TStoredValueReader::ReadBool(const std::string& section, const std::string& key, bool& value) const
{
    value = TextToBool(Content.ReadString(section, key, BoolToText(value)));
}

void TStoredValueReader::Refuse(const TRefusedValue& refused) const
{
    if (Report)
        Report(refused);
}

void WriteStoredBool(TMemIniFile& ini, const std::string& section, const std::string& key, bool value)
{
    ini.WriteString(section, key, BoolToText(value));
}

void WriteStoredText(TMemIniFile& ini, const std::string& section, const std::string& key, const std::string& text)
{
    const TCodePageText inCodePage = InCodePage(ini.CodePage(), text);
    ini.WriteString(section, key, inCodePage.Text);
    if (inCodePage.Lost)
        ini.WriteString(section, WholeTextKey(key), text);
    else
        ini.DeleteKey(section, WholeTextKey(key));
}

std::string WholeTextKey(const std::string& key)
{
    return key + "Utf8";
}
