#pragma once

#include <string>
#include <string_view>

// The program's UTF-8 texts for the system's wide calls, and back; see
// text/UnicodeText.h for what becomes of a malformed text.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's wide text as the portable code's UTF-16, unit for unit.
std::u16string Utf16FromWide(std::wstring_view wide);
