#include "text/UnicodeText.h"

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
    // The well-formed sequences of Unicode's table 3-7: the second byte's
    // range depends on the lead, which rules out overlong forms, surrogates
    // and what lies beyond U+10FFFF.
    struct TLead {
        unsigned char First, Last;
        size_t Length;
        unsigned char Bits, Low, High;
    };
    static constexpr TLead Leads[] = {
        {0xC2, 0xDF, 2, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x0F, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x0F, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
    };
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    for (const TLead& kind : Leads)
        if (lead >= kind.First && lead <= kind.Last) {
            length = kind.Length;
            value = lead & kind.Bits;
            low = kind.Low;
            high = kind.High;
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
