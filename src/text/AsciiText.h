#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Compares two texts, taking the letters A to Z and a to z as equal; other
// characters must match exactly.
bool SameTextIgnoringAsciiCase(const std::string& left, const std::string& right);

// The whole text as a decimal int: an optional sign, then digits only, within
// the range of a 32-bit int; nothing when it is anything else (blanks included).
std::optional<int32_t> ParseDecimalInt(const std::string& text);
