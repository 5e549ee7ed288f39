#include "units/StoredValues.h"

#include "units/BoolText.h"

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

void TStoredValueReader::ReadText(const std::string& section, const std::string& key, int maxLength,
                                  std::string& value, bool allowEmpty) const
{
    const std::string text = Content.ReadString(section, key, value);
    if (!allowEmpty && text.empty())
        return;
    if (text.size() > static_cast<size_t>(maxLength < 0 ? 0 : maxLength)) {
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
