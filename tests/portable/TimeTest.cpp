#include "system/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// A moment as a date plus a time gives it: the continuous day axis.
TDateTime Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

struct DayOfYearCase {
    const char* Name;
    TDateTime Moment;
    int Day;
};

void PrintTo(const DayOfYearCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DayOfYear : public testing::TestWithParam<DayOfYearCase> {};

} // namespace

TEST_P(DayOfYear, CountsFromTheFirstOfJanuary)
{
    EXPECT_EQ(GetDayOfYear(GetParam().Moment), GetParam().Day);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfYear,
    testing::Values(DayOfYearCase{"1 January 2003", Moment(2003, 1, 1), 1},
                    DayOfYearCase{"1 January 2003, a minute before midnight", Moment(2003, 1, 1, 23, 59), 1},
                    DayOfYearCase{"12 May 2003, 10:15:30", Moment(2003, 5, 12, 10, 15, 30), 132},
                    DayOfYearCase{"31 December 2003", Moment(2003, 12, 31, 12), 365},
                    DayOfYearCase{"31 December 2004, a leap year", Moment(2004, 12, 31), 366},
                    DayOfYearCase{"1 March 2000, a leap year of a 400th year", Moment(2000, 3, 1), 61},
                    DayOfYearCase{"1 March 1900, no leap year", Moment(1900, 3, 1), 60},
                    DayOfYearCase{"28 December 1899, 18:00", Moment(1899, 12, 28, 18), 362},
                    DayOfYearCase{"31 December 1800, noon", Moment(1800, 12, 31, 12), 365},
                    DayOfYearCase{"1 January 1601, 06:00", Moment(1601, 1, 1, 6), 1}));

namespace {

struct HundredSecondsCase {
    const char* Name;
    TDateTime Moment;
    int Count;
};

void PrintTo(const HundredSecondsCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DayHundredSeconds : public testing::TestWithParam<HundredSecondsCase> {};

} // namespace

TEST_P(DayHundredSeconds, CountsWholeHundredSecondsSinceMidnight)
{
    EXPECT_EQ(GetDayHundredSeconds(GetParam().Moment), GetParam().Count);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DayHundredSeconds,
    testing::Values(HundredSecondsCase{"midnight", Moment(2003, 5, 12), 0},
                    HundredSecondsCase{"00:01:39", Moment(2003, 5, 12, 0, 1, 39), 0},
                    HundredSecondsCase{"00:01:41", Moment(2003, 5, 12, 0, 1, 41), 1},
                    HundredSecondsCase{"10:15:30", Moment(2003, 5, 12, 10, 15, 30), 369},
                    HundredSecondsCase{"23:59:59", Moment(2003, 5, 12, 23, 59, 59), 863},
                    // On the whole moment in floating point: right on a boundary it comes out one lower.
                    HundredSecondsCase{"01:00:00 on 12 May 2003", Moment(2003, 5, 12, 1), 35},
                    HundredSecondsCase{"18:00 on 28 December 1899", Moment(1899, 12, 28, 18), 648},
                    HundredSecondsCase{"06:00 on 29 December 1899", -1.0 + 0.25, 216}));

TEST(NormalizeDateTime, TurnsAMomentBeforeTheEpochIntoTheCalendarEncoding)
{
    EXPECT_DOUBLE_EQ(NormalizeDateTime(-1.25), -2.75);
    EXPECT_DOUBLE_EQ(NormalizeDateTime(-0.25), -1.75);
    // Whole days before the epoch are the same in both encodings.
    EXPECT_DOUBLE_EQ(NormalizeDateTime(-2.0), -2.0);
    for (TDateTime moment : {0.0, 0.5, 1.25, Moment(2003, 5, 12, 10, 15, 30), 2958465.999})
        EXPECT_EQ(NormalizeDateTime(moment), moment) << moment;
}

TEST(DecodeDateTime, SplitsTheCalendarEncodingIntoItsFields)
{
    const TDateTimeParts parts = DecodeDateTime(Moment(2003, 5, 12, 10, 15, 30) + 250.0 / 86400000.0);
    EXPECT_EQ(parts.Year, 2003);
    EXPECT_EQ(parts.Month, 5);
    EXPECT_EQ(parts.Day, 12);
    EXPECT_EQ(parts.Hour, 10);
    EXPECT_EQ(parts.Minute, 15);
    EXPECT_EQ(parts.Second, 30);
    EXPECT_EQ(parts.Millisecond, 250);
    EXPECT_EQ(parts.DayOfWeek, 1); // a Monday

    // -2.75 in the calendar encoding: the day is -2, the time 18:00 counted forward.
    const TDateTimeParts before = DecodeDateTime(-2.75);
    EXPECT_EQ(before.Year, 1899);
    EXPECT_EQ(before.Month, 12);
    EXPECT_EQ(before.Day, 28);
    EXPECT_EQ(before.Hour, 18);
    EXPECT_EQ(before.DayOfWeek, 4); // a Thursday

    // What normalising gives is the moment the continuous axis meant.
    const TDateTimeParts normalized = DecodeDateTime(NormalizeDateTime(Moment(1899, 12, 28, 18)));
    EXPECT_EQ(normalized.Day, 28);
    EXPECT_EQ(normalized.Hour, 18);

    // A time a hair before midnight rounds to the next day's first millisecond.
    const TDateTimeParts rounded = DecodeDateTime(Moment(2003, 12, 31) + 0.9999999999);
    EXPECT_EQ(rounded.Year, 2004);
    EXPECT_EQ(rounded.Month, 1);
    EXPECT_EQ(rounded.Day, 1);
    EXPECT_EQ(rounded.Hour, 0);
    EXPECT_EQ(rounded.Millisecond, 0);
}

TEST(EncodeDate, CountsDaysFromThe30thOfDecember1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2003, 5, 12), 37753.0);
    EXPECT_EQ(EncodeDate(1601, 1, 1), -109205.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1) + 6, EncodeDate(2000, 1, 7));
    EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0, 0), 0.75);
}

TEST(EncodeDate, AndDecodeAgreeAcrossTheRange)
{
    const auto check = [](int day) {
        const TDateTimeParts parts = DecodeDateTime(day);
        ASSERT_EQ(EncodeDate(parts.Year, parts.Month, parts.Day), day);
        ASSERT_EQ(GetDayOfYear(day), day - static_cast<int>(EncodeDate(parts.Year, 1, 1)) + 1);
    };
    // Every day of the centuries the program meets, and days spread over the whole calendar.
    for (int day = static_cast<int>(EncodeDate(1600, 1, 1)); day <= EncodeDate(2400, 12, 31); ++day)
        check(day);
    for (int day = -693593; day <= 2958465; day += 101)
        check(day);
    check(2958465);
}

TEST(EncodeDate, RefusesWhatIsNoDate)
{
    EXPECT_THROW(EncodeDate(2003, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(EncodeDate(2004, 2, 29));
    EXPECT_THROW(EncodeDate(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(EncodeDate(2003, 13, 1), std::out_of_range);
    EXPECT_THROW(EncodeDate(2003, 4, 31), std::out_of_range);
    EXPECT_THROW(EncodeDate(0, 1, 1), std::out_of_range);
    EXPECT_THROW(EncodeDate(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), std::out_of_range);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), std::out_of_range);
}

TEST(DecodeDateTime, RefusesMomentsOutsideTheCalendar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (TDateTime moment : {nan, infinity, -infinity, -693594.0, 2958466.0, 1e300}) {
        EXPECT_THROW(DecodeDateTime(moment), std::out_of_range) << moment;
        EXPECT_THROW(GetDayOfYear(moment), std::out_of_range) << moment;
    }
    EXPECT_THROW(GetDayHundredSeconds(nan), std::out_of_range);
    // The last millisecond of 9999 rounds into a year that does not exist.
    EXPECT_THROW(DecodeDateTime(2958465.999999998), std::out_of_range);
    EXPECT_NO_THROW(DecodeDateTime(2958465.99999998));
}
