#pragma once

#include <string>

// Compares two texts, taking the letters A to Z and a to z as equal; other
// characters must match exactly.
bool SameTextIgnoringAsciiCase(const std::string& left, const std::string& right);
