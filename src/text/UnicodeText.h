#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program holds every text in UTF-8; the system's wide calls take UTF-16.
// A byte that begins no well-formed character, and half a surrogate pair on
// its own, become U+FFFD: a text converted here is never taken for another one
// that happens to be written with the bytes left over.

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

// Well-formed UTF-8: no overlong form, no surrogate, nothing beyond U+10FFFF, nothing cut off.
bool IsValidUtf8(std::string_view text);

// How many UTF-16 units the text takes, which is how the system counts the characters of a path.
size_t Utf16Length(std::string_view utf8);

// The character that starts at the place, which then moves past it; U+FFFD,
// and a move of one byte, where no well-formed character starts. False at the end.
bool NextCharacter(std::string_view utf8, size_t& at, char32_t& character);

void AppendUtf8(std::string& text, char32_t character);

// The same for any string of 16-bit units, the system's std::wstring among
// them, made in place: a text on its way to the system is not copied again.
template <typename Utf16String>
Utf16String Utf16StringFromUtf8(std::string_view utf8)
{
    using Unit = typename Utf16String::value_type;
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    Utf16String utf16;
    utf16.reserve(utf8.size());
    size_t at = 0;
    char32_t character = 0;
    while (NextCharacter(utf8, at, character)) {
        if (character < 0x10000) {
            utf16.push_back(static_cast<Unit>(character));
        } else {
            character -= 0x10000;
            utf16.push_back(static_cast<Unit>(0xD800 + (character >> 10)));
            utf16.push_back(static_cast<Unit>(0xDC00 + (character & 0x3FF)));
        }
    }
    return utf16;
}

template <typename Unit>
std::string Utf8FromUtf16Units(std::basic_string_view<Unit> utf16)
{
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    const auto high = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto low = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string utf8;
    utf8.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = static_cast<char16_t>(utf16[i]);
        const char32_t next = i + 1 < utf16.size() ? static_cast<char16_t>(utf16[i + 1]) : 0;
        if (high(unit) && low(next)) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        } else if (high(unit) || low(unit)) {
            unit = 0xFFFD;
        }
        AppendUtf8(utf8, unit);
    }
    return utf8;
}
