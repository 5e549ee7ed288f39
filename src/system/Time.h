#pragma once

#include <cstdint>

// A moment: days since 30 December 1899 with the time of day as the fraction.
// The routines here take moments on the continuous day axis, as a date plus a
// time gives them (-1.25 is 28 December 1899 at 18:00); the platform's
// formatter wants the calendar encoding, in which the whole part is the day
// and the fraction the time counted forward (the same moment is -2.75).
using TDateTime = double;

// A moment split into its calendar fields; DayOfWeek 0 is Sunday.
struct TDateTimeParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int DayOfWeek = 0;
};

// Years 1 to 9999; anything else throws std::out_of_range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// Splits a moment in the calendar encoding, to the nearest millisecond.
// Throws std::out_of_range outside years 1 to 9999 and for values that are no number.
TDateTimeParts DecodeDateTime(TDateTime calendarMoment);

// 1 for 1 January up to 365 or 366.
int GetDayOfYear(TDateTime moment);
// Whole units of 100 seconds since midnight, 0 to 863.
int GetDayHundredSeconds(TDateTime moment);
// The moment in the calendar encoding; moments from 30 December 1899 on are left as they are.
TDateTime NormalizeDateTime(TDateTime moment);
