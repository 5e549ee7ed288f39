#pragma once

#include <string>

// The texts of booleans in stored files: "TRUE" and "FALSE". Only the exact
// text "TRUE" reads as true.
std::string BoolToText(bool value);
bool TextToBool(const std::string& text);
