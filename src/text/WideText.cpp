#include "text/WideText.h"

#include "text/UnicodeText.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide texts are UTF-16");

std::wstring WideFromUtf8(std::string_view utf8)
{
    return Utf16StringFromUtf8<std::wstring>(utf8);
}

std::string Utf8FromWide(std::wstring_view wide)
{
    return Utf8FromUtf16Units(wide);
}

std::u16string Utf16FromWide(std::wstring_view wide)
{
    return std::u16string(wide.begin(), wide.end());
}
