#pragma once

#include <string>
#include <system_error>

// The system's message for an error code, in UTF-8, without its line break;
// empty when the system has none.
std::string SystemErrorText(unsigned long code);

// The system's error codes, their messages as SystemErrorText gives them: the
// run time's own category would give them in the ANSI code page.
const std::error_category& SystemErrorCategory();
