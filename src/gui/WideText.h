#pragma once

#include <optional>
#include <string>

// Texts of the ANSI code page for the calls that take another encoding.

// UTF-16, for the wide system calls; empty when the text is empty or cannot be converted.
std::wstring WideText(const std::string& text);

// A wide text back in the ANSI code page; nothing when a character of it has
// no place there (a name that the program's texts could not hold).
std::optional<std::string> NarrowText(const std::wstring& text);

// UTF-8, as addresses carry their letters; empty when the text is empty or cannot be converted.
std::string Utf8Text(const std::string& text);

// A UTF-16 text, a file name say, in the ANSI code page, for messages and
// reports. A character the code page lacks becomes "?", never a look-alike
// letter, so a name converted here can never name another file.
std::string AnsiText(const std::wstring& text);

// Whether every character of the text has its place in the ANSI code page.
bool FitsAnsiCodePage(const std::wstring& text);
