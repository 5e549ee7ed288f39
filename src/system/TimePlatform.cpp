// The parts of the Time unit that ask the system: the clock and the user's
// regional formats.
#include "system/TimePlatform.h"

#include "text/WideText.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// Throws std::out_of_range through DecodeDateTime for years outside 1 to 9999, so the narrowing
// casts to WORD lose nothing. The weekday needs no shift, as both sides count Sunday as 0.
SYSTEMTIME SystemTimeOf(TDateTime calendarMoment)
{
    const TDateTimeParts parts = DecodeDateTime(calendarMoment);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.Year);
    time.wMonth = static_cast<WORD>(parts.Month);
    time.wDay = static_cast<WORD>(parts.Day);
    time.wDayOfWeek = static_cast<WORD>(parts.DayOfWeek);
    time.wHour = static_cast<WORD>(parts.Hour);
    time.wMinute = static_cast<WORD>(parts.Minute);
    time.wSecond = static_cast<WORD>(parts.Second);
    time.wMilliseconds = static_cast<WORD>(parts.Millisecond);
    return time;
}

using FormatFunction = int(WINAPI*)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);

// Calls the formatter twice, first with no buffer to learn the length, then to fill one of that
// size. Expects a moment on the continuous day axis and throws std::runtime_error when either call
// yields nothing.
std::string FormatMoment(FormatFunction format, DWORD flags, TDateTime moment)
{
    // Decoding reads the calendar encoding, so -1.25 must become -2.75 first; moments from day 0
    // on pass unchanged.
    const SYSTEMTIME time = SystemTimeOf(NormalizeDateTime(moment));
    const int size = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
    std::wstring text(static_cast<size_t>(size > 0 ? size : 1), L'\0');
    const int written = size > 0 ? format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), size) : 0;
    // Dates before 1601 are beyond the system's formatter.
    if (written <= 0)
        throw std::runtime_error("The system cannot format the moment (error " + std::to_string(::GetLastError()) +
                                 ").");
    // The count returned includes the terminating null, which must not reach the UTF-8 text.
    text.resize(static_cast<size_t>(written - 1));
    return Utf8FromWide(text);
}

} // namespace

TDateTime Now()
{
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    // A plain sum lands on the continuous day axis, as the functions below expect.
    return EncodeDate(time.wYear, time.wMonth, time.wDay) +
           EncodeTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

std::string GetDateText(TDateTime moment)
{
    // The day count takes the moment as given; only FormatMoment converts it.
    return FormatMoment(&::GetDateFormatW, DATE_LONGDATE, moment) + " (" + std::to_string(GetDayOfYear(moment)) + ")";
}

std::string GetTimeText(TDateTime moment)
{
    // At 18:00 the count is 648, from 64800 seconds.
    return FormatMoment(&::GetTimeFormatW, 0, moment) + " (" + std::to_string(GetDayHundredSeconds(moment)) + ")";
}

std::string GetNowText(const std::string& separator, TDateTime moment)
{
    return GetDateText(moment) + separator + GetTimeText(moment);
}
