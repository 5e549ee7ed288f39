#include "gui/WideText.h"

#include <windows.h>

std::wstring WideText(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::optional<std::string> NarrowText(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int wideLength = static_cast<int>(text.size());
    BOOL lost = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, nullptr, 0,
                                             nullptr, &lost);
    if (length <= 0 || lost)
        return std::nullopt;
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, narrow.data(), length, nullptr,
                          nullptr);
    return narrow;
}

std::string Utf8Text(const std::string& text)
{
    const std::wstring wide = WideText(text);
    if (wide.empty())
        return {};
    const int wideLength = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

namespace {

// The text in the ANSI code page, and whether a character had to be replaced.
std::string ToAnsi(const std::wstring& text, bool& replaced)
{
    replaced = false;
    if (text.empty())
        return {};
    const int wideLength = static_cast<int>(text.size());
    // A UTF-8 code page holds every character and takes neither the flag nor a replacement.
    const bool utf8 = ::GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = ::WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        replaced = true;
        return {};
    }
    std::string ansi(static_cast<size_t>(length), '\0');
    BOOL usedDefault = FALSE;
    ::WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, ansi.data(), length, utf8 ? nullptr : "?",
                          utf8 ? nullptr : &usedDefault);
    replaced = usedDefault != FALSE;
    return ansi;
}

} // namespace

std::string AnsiText(const std::wstring& text)
{
    bool replaced = false;
    return ToAnsi(text, replaced);
}

bool FitsAnsiCodePage(const std::wstring& text)
{
    bool replaced = false;
    const std::string ansi = ToAnsi(text, replaced);
    // A code page without a replacement test could still map two letters onto one: the way back tells.
    return !replaced && WideText(ansi) == text;
}
