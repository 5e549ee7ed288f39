#pragma once

#include "system/Time.h"

#include <string>

// The current local moment.
TDateTime Now();
// The date in the user's long date format, then " (", the day of the year, ")".
std::string GetDateText(TDateTime moment);
// The time in the user's long time format, then " (", the hundred-second count, ")".
std::string GetTimeText(TDateTime moment);
std::string GetNowText(const std::string& separator, TDateTime moment);
