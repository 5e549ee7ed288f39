#pragma once

#include <string>
#include <vector>

// Splits a command line into its parameters: blanks and control characters
// separate them, double quotes group blanks into a parameter and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);
