#include "system/Time.h"

#include "system/MyMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const int64_t MillisecondsPerDay = 86400000;
// Day numbers of 1 January 0001 and 31 December 9999.
const int64_t FirstDay = -693593;
const int64_t LastDay = 2958465;

struct CivilDate {
    int Year;
    int Month;
    int Day;
};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 30 December 1899 of a date of the proleptic Gregorian calendar,
// counted in eras of 400 years, which all have the same length.
int64_t DayNumber(int year, int month, int day)
{
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Day 0 of the count above is 1 March of the year 0; the epoch is 693899 days later.
    return era * 146097 + dayOfEra - 693899;
}

CivilDate DateOfDay(int64_t dayNumber)
{
    const int64_t z = dayNumber + 693899;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CivilDate{year, month, day};
}

void CheckDay(int64_t dayNumber)
{
    if (dayNumber < FirstDay || dayNumber > LastDay)
        throw std::out_of_range("The moment lies outside the years 1 to 9999.");
}

void CheckFinite(TDateTime moment)
{
    if (!std::isfinite(moment))
        throw std::out_of_range("The moment is no number.");
}

} // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("Invalid date.");
    return static_cast<TDateTime>(DayNumber(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("Invalid time.");
    const int64_t milliseconds = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(milliseconds) / static_cast<double>(MillisecondsPerDay);
}

TDateTimeParts DecodeDateTime(TDateTime calendarMoment)
{
    CheckFinite(calendarMoment);
    const double whole = std::trunc(calendarMoment);
    CheckDay(static_cast<int64_t>(std::clamp(whole, -1e9, 1e9)));
    int64_t dayNumber = static_cast<int64_t>(whole);
    int64_t milliseconds = std::llround(std::fabs(calendarMoment - whole) * static_cast<double>(MillisecondsPerDay));
    // A time that rounds up to midnight belongs to the next day.
    if (milliseconds >= MillisecondsPerDay) {
        milliseconds -= MillisecondsPerDay;
        ++dayNumber;
        CheckDay(dayNumber);
    }
    const CivilDate date = DateOfDay(dayNumber);
    TDateTimeParts parts;
    parts.Year = date.Year;
    parts.Month = date.Month;
    parts.Day = date.Day;
    parts.Hour = static_cast<int>(milliseconds / 3600000);
    parts.Minute = static_cast<int>(milliseconds / 60000 % 60);
    parts.Second = static_cast<int>(milliseconds / 1000 % 60);
    parts.Millisecond = static_cast<int>(milliseconds % 1000);
    // Day 0 was a Saturday.
    parts.DayOfWeek = static_cast<int>(((dayNumber % 7) + 7 + 6) % 7);
    return parts;
}

int GetDayOfYear(TDateTime moment)
{
    CheckFinite(moment);
    // On the continuous axis the day is the whole below the moment, also before the epoch.
    const double whole = std::floor(moment);
    CheckDay(static_cast<int64_t>(std::clamp(whole, -1e9, 1e9)));
    const int64_t dayNumber = static_cast<int64_t>(whole);
    const int64_t firstOfYear = DayNumber(DateOfDay(dayNumber).Year, 1, 1);
    return static_cast<int>(dayNumber + 1 - firstOfYear);
}

int GetDayHundredSeconds(TDateTime moment)
{
    CheckFinite(moment);
    // On the whole moment, date included, as the count has always been made:
    // a time right on a 100-second boundary may come out one lower.
    return std::min(863, static_cast<int>(PositiveFrac(moment) * 864.0));
}

TDateTime NormalizeDateTime(TDateTime moment)
{
    const double fraction = moment - std::trunc(moment);
    if (!(fraction < 0))
        return moment;
    return std::floor(moment) - (fraction + 1.0);
}
