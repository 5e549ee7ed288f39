#include "gui/WideText.h"

#include "gui/UnicodeText.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide texts are UTF-16");

std::wstring WideFromUtf8(std::string_view utf8)
{
    const std::u16string utf16 = Utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Utf8FromWide(std::wstring_view wide)
{
    return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}
