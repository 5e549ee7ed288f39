#include "units/CommandLine.h"

#include <utility>

namespace {

bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> parameters;
    size_t i = 0;
    const size_t n = commandLine.size();
    while (true) {
        while (i < n && IsSeparator(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        std::string parameter;
        bool quoted = false;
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
