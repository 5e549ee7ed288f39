#pragma once

#include "system/FunStatus.h"

#include <functional>
#include <string>

// As Show of the error record, captioned with the status text and with the context's report.
bool Show(const TFunStatContext& context, const std::string& message, bool* noErrors = nullptr);

// The handler of a user action that calls status routines: a failure they
// leave in the shared context (or anything thrown) is shown with the failure
// message; the shared context is then perfect again. True when nothing failed.
bool HandleStatusErrors(const ErrorPlace& place, const std::string& failureMessage, const std::function<void()>& work);

// The short handler form: runs the work (which calls a status routine) and,
// when the shared context holds a failure, shows it with the failure message
// and resets it to perfect. Nothing thrown is caught. True when nothing failed.
bool ReportStatusFailure(const ErrorPlace& place, const std::string& failureMessage, const std::function<void()>& work);
