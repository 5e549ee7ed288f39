/*
 * Builds percent-encoded address text byte by byte, and mail links on top of it. Line breaks are
 * completed before encoding, so a lone LF in a body ends up as %0D%0A.
 */
#include "system/UrlText.h"

#include <cstdio>

namespace {

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string WithCrLf(const std::string& text)
{
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only an LF without a CR before it gains one, so existing CR LF pairs are not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    return lines;
}

} // namespace

std::string PercentEncoded(std::string_view text, std::string_view alsoKept)
{
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so a byte such as 0xC3 prints as %C3 and not as a sign-extended value.
        const auto code = static_cast<unsigned char>(c);
        if (Unreserved(code) || alsoKept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", code);
            encoded += hex;
        }
    }
    return encoded;
}

std::string MailToAddress(const std::string& address, const std::string& subject, const std::string& body)
{
    // An address's own "@" stays; what would end it or start a field of the address is encoded.
    return "mailto:" + PercentEncoded(address, "@!$'()*+,;:") + "?subject=" + PercentEncoded(subject) +
           "&body=" + PercentEncoded(WithCrLf(body));
}
