/*
 * Compares texts and reads decimal numbers by ASCII rules alone, independent of the locale; bytes
 * outside A to Z compare exactly.
 */
#include "text/AsciiText.h"

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameTextIgnoringAsciiCase(const std::string& left, const std::string& right)
{
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
        if (AsciiLower(left[i]) != AsciiLower(right[i]))
            return false;
    return true;
}

std::optional<int32_t> ParseDecimalInt(const std::string& text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        i = 1;
    // Empty text or a lone sign holds no digits and is no number.
    if (i == text.size())
        return std::nullopt;
    // The magnitude of the lowest int is one more than that of the highest.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checking after each digit keeps the magnitude far below 64-bit overflow, however long
        // the text.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negated in 64 bits, so 2147483648 can become the lowest int.
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
