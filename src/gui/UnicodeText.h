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
