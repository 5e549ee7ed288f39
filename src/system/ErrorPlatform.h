#pragma once

#include "system/Error.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Binds the application's event for exceptions nobody caught to Err.
void BindApplicationExceptions();

// Shows the message with the report of the record; true when the user
// answered Okay. Does not change the record.
bool Show(const TErr& err, const std::string& message, bool* noErrors = nullptr);

// The whole handler protocol of a user action: TrapErrors, then a recorded
// error is shown with the failure message. True when nothing failed.
bool HandleErrors(ErrorPlace place, const std::string& failureMessage, const std::function<void()>& work);

// A bad value found while reading: recorded at the place and shown at once
// with its description, and then done with, so that the reading goes on and
// the handler around it does not report it a second time.
void ShowValueError(ErrorPlace place, const std::string& description, const std::string& parameter1 = {},
                    const std::string& parameter2 = {});

// Shows a failure in the error window, captioned, with the report (built only
// when the window is there); without the window, says that it is missing and
// answers false. noErrors, when given, tells whether the user chose to go on
// without errors.
bool ShowFailure(const std::string& caption, const std::string& message, const std::function<std::string()>& report,
                 bool* noErrors = nullptr);

// Puts the failure into the error log without showing it, for one the
// program goes on after while nobody is there to answer a window.
void LogFailure(const std::string& message, const TErr& record);

// RaiseError with the thread's last error code as the system error code,
// read before the texts are copied into the record.
[[noreturn]] void RaiseLastError(ErrorPlace place, std::string_view description, std::string_view parameter1 = {},
                                 std::string_view parameter2 = {});

// Tests of the thread's last error code, which the caller sets to 0 right
// before the system call it judges.
bool LastErrorFailed();
bool LastErrorFailedIgnoreExists();

// The operating system's message text for an error code or COM result,
// without the line break the system puts at its end.
std::string GetSystemErrorText(int32_t code);
