// The time stamp texts in the user's regional formats, as the system gives them.
#include "system/TimePlatform.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

TDateTime Moment(int year, int month, int day, int hour, int minute, int second)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

std::string UserLocaleText(LCTYPE type)
{
    char text[128] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    return text;
}

// Sets one of the user's regional formats while it lives.
class UserFormat {
public:
    UserFormat(LCTYPE type, const std::string& format) : Type(type), Saved(UserLocaleText(type))
    {
        Set = ::SetLocaleInfoA(LOCALE_USER_DEFAULT, type, format.c_str()) != FALSE;
    }
    ~UserFormat() { ::SetLocaleInfoA(LOCALE_USER_DEFAULT, Type, Saved.c_str()); }
    UserFormat(const UserFormat&) = delete;
    UserFormat& operator=(const UserFormat&) = delete;

    bool Set = false;

private:
    LCTYPE Type;
    std::string Saved;
};

bool UserLocaleIsEnglishUnitedStates()
{
    return LANGIDFROMLCID(::GetUserDefaultLCID()) == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

} // namespace

TEST(TimeText, OfTheTwelfthOfMay2003InEnglishUnitedStates)
{
    if (!UserLocaleIsEnglishUnitedStates())
        GTEST_SKIP() << "The user's regional settings are not English (United States).";
    const UserFormat longDate(LOCALE_SLONGDATE, "dddd, MMMM d, yyyy");
    const UserFormat longTime(LOCALE_STIMEFORMAT, "h:mm:ss tt");
    const TDateTime moment = Moment(2003, 5, 12, 10, 15, 30);
    EXPECT_EQ(GetDateText(moment), "Monday, May 12, 2003 (132)");
    EXPECT_EQ(GetTimeText(moment), "10:15:30 AM (369)");
    EXPECT_EQ(GetNowText(" \x7F ", moment),
              "Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)");
    EXPECT_EQ(GetTimeText(Moment(2003, 5, 12, 1, 0, 0)), "1:00:00 AM (35)");
}

TEST(TimeText, FollowsTheUsersRegionalFormats)
{
    const UserFormat longDate(LOCALE_SLONGDATE, "yyyy'-'MM'-'dd dddd");
    const UserFormat longTime(LOCALE_STIMEFORMAT, "HH'h'mm'm'ss");
    ASSERT_TRUE(longDate.Set && longTime.Set);
    const std::string dayName = UserLocaleText(LOCALE_SDAYNAME1); // Monday, in the user's language
    const TDateTime moment = Moment(2003, 5, 12, 22, 15, 30);
    EXPECT_EQ(GetDateText(moment), "2003-05-12 " + dayName + " (132)");
    EXPECT_EQ(GetTimeText(moment), "22h15m30 (801)");
    EXPECT_EQ(GetNowText(" | ", moment), "2003-05-12 " + dayName + " (132) | 22h15m30 (801)");
}

TEST(TimeText, OfAMomentBeforeTheEpochIsOfThatDayAndTime)
{
    const UserFormat longDate(LOCALE_SLONGDATE, "yyyy'-'MM'-'dd");
    const UserFormat longTime(LOCALE_STIMEFORMAT, "HH':'mm':'ss");
    ASSERT_TRUE(longDate.Set && longTime.Set);
    // 28 December 1899 at 18:00 on the continuous axis is -1.25.
    EXPECT_EQ(GetDateText(-1.25), "1899-12-28 (362)");
    EXPECT_EQ(GetTimeText(-1.25), "18:00:00 (648)");
    EXPECT_EQ(GetDateText(Moment(1800, 12, 31, 12, 0, 0)), "1800-12-31 (365)");
}

TEST(TimeText, OfADateTheSystemCannotFormatIsRefused)
{
    EXPECT_THROW(GetDateText(EncodeDate(1500, 6, 1)), std::runtime_error);
    EXPECT_THROW(GetDateText(1e12), std::out_of_range);
}
