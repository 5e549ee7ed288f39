#include "gui/UnicodeText.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

} // namespace

bool NextCharacter(std::string_view utf8, size_t& at, char32_t& character)
{
    if (at >= utf8.size())
        return false;
    const auto byte = [&](size_t offset) {
        return at + offset < utf8.size() ? static_cast<unsigned char>(utf8[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        character = lead;
        ++at;
        return true;
    }
    // The second byte's range depends on the lead: that is what rules out
    // overlong forms, surrogates and what lies beyond U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    bool wellFormed = length != 0 && IsContinuation(byte(1), low, high);
    for (size_t i = 2; wellFormed && i < length; ++i)
        wellFormed = IsContinuation(byte(i));
    if (!wellFormed) {
        character = Replacement;
        ++at;
        return true;
    }
    for (size_t i = 1; i < length; ++i)
        value = value << 6 | (byte(i) & 0x3F);
    character = value;
    at += length;
    return true;
}

void AppendUtf8(std::string& text, char32_t character)
{
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        character = Replacement;
    const auto push = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        push(character);
    } else if (character < 0x800) {
        push(0xC0 | character >> 6);
        push(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        push(0xE0 | character >> 12);
        push(0x80 | (character >> 6 & 0x3F));
        push(0x80 | (character & 0x3F));
    } else {
        push(0xF0 | character >> 18);
        push(0x80 | (character >> 12 & 0x3F));
        push(0x80 | (character >> 6 & 0x3F));
        push(0x80 | (character & 0x3F));
    }
}

std::u16string Utf16FromUtf8(std::string_view utf8)
{
    return Utf16StringFromUtf8<std::u16string>(utf8);
}

std::string Utf8FromUtf16(std::u16string_view utf16)
{
    return Utf8FromUtf16Units(utf16);
}

bool IsValidUtf8(std::string_view text)
{
    size_t at = 0;
    char32_t character = 0;
    while (at < text.size()) {
        const size_t start = at;
        NextCharacter(text, at, character);
        // U+FFFD itself takes three bytes; a replaced byte moves one.
        if (character == Replacement && at - start != 3)
            return false;
    }
    return true;
}

size_t Utf16Length(std::string_view utf8)
{
    size_t length = 0;
    size_t at = 0;
    char32_t character = 0;
    while (NextCharacter(utf8, at, character))
        length += character < 0x10000 ? 1 : 2;
    return length;
}
