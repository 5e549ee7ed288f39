#pragma once

#include <exception>
#include <optional>
#include <string>

// The message of an exception: what() of a std::exception; nothing for
// anything else thrown, or for no exception at all. Without an argument, of
// the exception being handled (inside a catch block).
std::optional<std::string> ExceptionMessage(std::exception_ptr exception = std::current_exception());
