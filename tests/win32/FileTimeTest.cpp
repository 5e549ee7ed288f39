#include "gui/Handles.h"
#include "support/Processes.h"
#include "system/FileTime.h"
#include "system/FunStatus.h"
#include "system/TimePlatform.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>

namespace {

FILETIME FileTimeOf(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    time.wMilliseconds = static_cast<WORD>(millisecond);
    FILETIME fileTime{};
    EXPECT_TRUE(::SystemTimeToFileTime(&time, &fileTime));
    return fileTime;
}

// How far local time is ahead of UTC now, in days, as the time zone settings say.
double LocalOffsetInDays()
{
    TIME_ZONE_INFORMATION zone{};
    LONG bias = 0;
    switch (::GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_DAYLIGHT:
        bias = zone.Bias + zone.DaylightBias;
        break;
    case TIME_ZONE_ID_STANDARD:
        bias = zone.Bias + zone.StandardBias;
        break;
    default:
        bias = zone.Bias;
        break;
    }
    return -bias / 1440.0;
}

class FileTimes : public testing::Test {
protected:
    void SetUp() override { FunStatContext.Reset(fsPerfect); }
    void TearDown() override { FunStatContext.Reset(fsPerfect); }
};

} // namespace

TEST_F(FileTimes, AreLocalMomentsMadeOfDatePlusTime)
{
    const double offset = LocalOffsetInDays();
    EXPECT_NEAR(ConvertFileTime(FileTimeOf(2003, 5, 12, 10, 15, 30, 250)),
                EncodeDate(2003, 5, 12) + EncodeTime(10, 15, 30, 250) + offset, 1e-9);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "");
    // Before the epoch too the time is added to the date: the continuous day axis.
    EXPECT_NEAR(ConvertFileTime(FileTimeOf(1899, 12, 28, 18, 0, 0, 0)), -2.0 + 0.75 + offset, 1e-9);
}

TEST_F(FileTimes, ThatOfNowIsTheLocalClock)
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    EXPECT_NEAR(ConvertFileTime(now), Now(), 5.0 / 86400.0);
}

TEST_F(FileTimes, TheEmptyFileDateIsTheFirstOf1601InLocalTimeOrNothing)
{
    const TDateTime empty = EmptyFileDate();
    if (FunStatContext.Failed()) {
        // West of UTC the zero file time has no local time.
        EXPECT_EQ(empty, 0.0);
        EXPECT_EQ(FunStatContext.Description, "Failed to convert time.");
    } else {
        EXPECT_NEAR(empty, EncodeDate(1601, 1, 1) + LocalOffsetInDays(), 1e-9);
    }
}

TEST_F(FileTimes, ThatTheSystemCannotConvertGiveNothingAndAFailure)
{
    EXPECT_EQ(ConvertFileTime(FILETIME{0xFFFFFFFFu, 0xFFFFFFFFu}), 0.0);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "ConvertFileTime");
    EXPECT_EQ(FunStatContext.Description, "Failed to convert time.");
    EXPECT_EQ(FunStatContext.Parameter1 + FunStatContext.Parameter2, "");
    EXPECT_NE(FunStatContext.SystemErrorCode, 0);

    // Beyond the year 9999 the system converts, the calendar of moments does not.
    EXPECT_EQ(ConvertFileTime(FileTimeOf(12000, 1, 1, 0, 0, 0, 0)), 0.0);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.Description, "Unhandled exception: Invalid date.");
}

TEST(FileUnitLoader, HasTheSystemLibrariesAndTheirEntryPoints)
{
    EXPECT_TRUE(FileUnitLoader.KernelModule);
    EXPECT_TRUE(FileUnitLoader.AdvApiModule);
    EXPECT_TRUE(FileUnitLoader.ConvertToLocalTime);
    EXPECT_NE(FileUnitLoader.CopyFileExEntry, nullptr);
    EXPECT_NE(FileUnitLoader.MoveFileWithProgressEntry, nullptr);
    EXPECT_NE(FileUnitLoader.CreateHardLinkEntry, nullptr);
}

TEST(OpenFileSize, CountsBothHalves)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "big.bin";
    UniqueFileHandle file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    EXPECT_EQ(GetOpenFileSize(file.Get()), 0u);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), "0123456789", 10, &written, nullptr));
    EXPECT_EQ(GetOpenFileSize(file.Get()), 10u);
    // Past 4 GiB, without writing the bytes: the file system keeps it sparse.
    const uint64_t big = 5ull * 1024 * 1024 * 1024 + 17;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(big);
    ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.Get()));
    EXPECT_EQ(GetOpenFileSize(file.Get()), big);
    // A low half of all ones is a size, not the failure mark.
    end.QuadPart = 0xFFFFFFFFll;
    ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.Get()));
    EXPECT_EQ(GetOpenFileSize(file.Get()), 0xFFFFFFFFu);
}

TEST(OpenFileSize, OfNoFileIsZero)
{
    EXPECT_EQ(GetOpenFileSize(INVALID_HANDLE_VALUE), 0u);
    EXPECT_EQ(GetOpenFileSize(nullptr), 0u);
}
