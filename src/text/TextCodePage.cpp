#include "text/TextCodePage.h"

#include "text/UnicodeText.h"

namespace {

class TLatin1CodePage final : public TTextCodePage {
public:
    std::string ToUtf8(std::string_view text) const override
    {
        std::string utf8;
        utf8.reserve(text.size());
        for (const char byte : text)
            AppendUtf8(utf8, static_cast<unsigned char>(byte));
        return utf8;
    }

    std::optional<std::string> FromUtf8(std::string_view utf8) const override
    {
        std::string text;
        text.reserve(utf8.size());
        size_t at = 0;
        char32_t character = 0;
        // A byte that starts no character comes as U+FFFD, which has no place here either.
        while (NextCharacter(utf8, at, character)) {
            if (character > 0xFF)
                return std::nullopt;
            text.push_back(static_cast<char>(character));
        }
        return text;
    }
};

class TUtf8CodePage final : public TTextCodePage {
public:
    std::string ToUtf8(std::string_view text) const override { return WellFormed(text); }
    std::optional<std::string> FromUtf8(std::string_view utf8) const override { return WellFormed(utf8); }

private:
    static std::string WellFormed(std::string_view text)
    {
        if (IsValidUtf8(text))
            return std::string(text);
        std::string utf8;
        size_t at = 0;
        char32_t character = 0;
        while (NextCharacter(text, at, character))
            AppendUtf8(utf8, character);
        return utf8;
    }
};

} // namespace

const TTextCodePage& Utf8CodePage()
{
    static const TUtf8CodePage codePage;
    return codePage;
}

const TTextCodePage& Latin1CodePage()
{
    static const TLatin1CodePage codePage;
    return codePage;
}

TCodePageText InCodePage(const TTextCodePage& codePage, std::string_view utf8)
{
    if (std::optional<std::string> whole = codePage.FromUtf8(utf8))
        return {std::move(*whole), false};
    // One character at a time, so that only those without a place are lost.
    TCodePageText result;
    result.Lost = true;
    size_t at = 0;
    char32_t character = 0;
    while (at < utf8.size()) {
        const size_t start = at;
        NextCharacter(utf8, at, character);
        const std::optional<std::string> one = codePage.FromUtf8(utf8.substr(start, at - start));
        result.Text += one ? *one : std::string("?");
    }
    return result;
}
