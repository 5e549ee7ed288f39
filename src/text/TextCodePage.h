#pragma once

#include <optional>
#include <string>
#include <string_view>

// The 8-bit code page a file keeps its texts in, as the program reads and
// writes them: the program's own texts are UTF-8.
class TTextCodePage {
public:
    virtual ~TTextCodePage() = default;

    // A text of the file. Every byte means something here, as the system's
    // own calls would read it, so a file's text is never refused.
    virtual std::string ToUtf8(std::string_view text) const = 0;
    // A text for the file; nothing when a character of it has no place in the
    // code page (none is ever written as a look-alike letter).
    virtual std::optional<std::string> FromUtf8(std::string_view utf8) const = 0;
};

// ISO 8859-1, where each byte is the character of its number: what the
// program's files hold where no system's code page is at hand.
const TTextCodePage& Latin1CodePage();

// UTF-8 itself, for the program's own files that no other program reads: a
// byte that starts no well-formed character reads as U+FFFD; every character
// has a place.
const TTextCodePage& Utf8CodePage();

// A text in the code page with "?" for each character that has no place
// there, which no file name holds; Lost tells whether one had none.
struct TCodePageText {
    std::string Text;
    bool Lost = false;
};
TCodePageText InCodePage(const TTextCodePage& codePage, std::string_view utf8);
