/*
 * Runs one splitting template over both text types, reading left to right in a single pass.
 */
#include "system/CommandLine.h"

#include <type_traits>
#include <utility>

namespace {

template <typename Char>
bool IsSeparator(Char c)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would pass for a separator
    // without the cast.
    return static_cast<std::make_unsigned_t<Char>>(c) <= ' ';
}

// The same rules for the program's own UTF-8 texts and for the system's UTF-16 ones.
template <typename Text>
std::vector<Text> Split(const Text& commandLine)
{
    std::vector<Text> parameters;
    size_t i = 0;
    const size_t n = commandLine.size();
    while (true) {
        while (i < n && IsSeparator(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        Text parameter;
        bool quoted = false;
        // Quotes may open and close inside a parameter: a"b c"d gives ab cd. A pair with nothing
        // in it gives an empty parameter, and an unclosed quote runs to the end of the line.
        while (i < n && (quoted || !IsSeparator(commandLine[i]))) {
            if (commandLine[i] == '"')
                quoted = !quoted;
            else
                parameter += commandLine[i];
            ++i;
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    return Split(commandLine);
}

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine)
{
    return Split(commandLine);
}
