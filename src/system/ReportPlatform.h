#pragma once

#include "system/Report.h"

#include <string>


// The sources of this running program: the current time, its executable, the
// error window's recursion count and the system's error texts.
TReportSources SystemReportSources();

// The reports of the error record and of a status context, as the error
// window and the log show them.
std::string GetReport(const TErr& err);
std::string GetReport(const TFunStatContext& context);
