#include "text/AnsiCodePage.h"

#include "text/WideText.h"

#include <windows.h>

namespace {

// The code page's text in UTF-16; the flags as MultiByteToWideChar takes them.
std::wstring WideFromAnsi(std::string_view text, DWORD flags)
{
    if (text.empty())
        return {};
    const int textLength = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_ACP, flags, text.data(), textLength, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, flags, text.data(), textLength, wide.data(), length);
    return wide;
}

class TAnsiCodePage final : public TTextCodePage {
public:
    std::string ToUtf8(std::string_view text) const override
    {
        // As the system's A calls read a text: a byte that begins no character comes as the code page's default.
        return Utf8FromWide(WideFromAnsi(text, 0));
    }

    std::optional<std::string> FromUtf8(std::string_view utf8) const override
    {
        const std::wstring wide = WideFromUtf8(utf8);
        if (wide.empty())
            return std::string();
        const int wideLength = static_cast<int>(wide.size());
        // A UTF-8 code page holds every character and takes neither the flag nor a default.
        const bool utf8CodePage = ::GetACP() == CP_UTF8;
        const DWORD flags = utf8CodePage ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        const int length = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr,
                                                 utf8CodePage ? nullptr : &usedDefault);
        if (length <= 0 || usedDefault)
            return std::nullopt;
        std::string text(static_cast<size_t>(length), '\0');
        ::WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
        // A code page that maps two characters onto one need not say so: the way back does.
        if (WideFromAnsi(text, MB_ERR_INVALID_CHARS) != wide)
            return std::nullopt;
        return text;
    }
};

} // namespace

const TTextCodePage& AnsiCodePage()
{
    static const TAnsiCodePage codePage;
    return codePage;
}
