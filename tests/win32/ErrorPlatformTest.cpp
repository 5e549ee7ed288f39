/*
 * Checks how a failure gets into the global Err record and from there to the user: through
 * HandleErrors, through Show, and through an exception that leaves a window procedure. The later
 * tests take the thread's last error code instead and check how it is judged, recorded by
 * RaiseLastError and turned into text. Err is shared by the whole program, so the tests that fill
 * it also clear it. The last error code is just as shared within the thread, so it is set right
 * before the call that reads it.
 */
#include "gui/Application.h"
#include "gui/Form.h"
#include "support/ScriptedDialogs.h"
#include "system/ErrorPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// No test here creates the error form, so a failure that gets shown ends in this message box
// instead.
const char NoErrorWindow[] = "The error-dialog form is not created. You must create it.";

class ErrorShow : public testing::Test {
protected:
    // Err outlives the single test, so a record left by an earlier one would blur what this one
    // checks.
    void SetUp() override { Err.Clear(); }
    void TearDown() override { Err.Clear(); }
    // A box that was not scripted fails the test, and so does a scripted one that does not come. A
    // test without expectations therefore also proves that nothing was shown.
    ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(ErrorShow, WorkThatThrowsNothingShowsNothing)
{
    EXPECT_TRUE(HandleErrors("TTest::Handler", "Failed to load game.", [] {}));
    EXPECT_FALSE(Err.Raised);
}

TEST_F(ErrorShow, AFailureIsShownOnceAndLeavesTheRecordForTheReport)
{
    // Scripted once, so a second showing of the same failure would fail the test.
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    const bool succeeded = HandleErrors("TTest::LoadGameMenuClick", "Failed to load game.", [] {
        RaiseError("TTest::ReadGame", "There is no such file.", "C:\\missing.tsg");
    });
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(Err.Raised); // cleared before showing
    // Only the flag is reset. The place that raised and the place that trapped are kept apart, the
    // first from RaiseError and the second from HandleErrors.
    EXPECT_EQ(Err.RaisedAt.Function, "TTest::ReadGame");
    EXPECT_EQ(Err.Parameter1, "C:\\missing.tsg");
    EXPECT_EQ(Err.TrappedAt.Function, "TTest::LoadGameMenuClick");
}

TEST_F(ErrorShow, EveryKindOfThrownObjectIsReported)
{
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    EXPECT_FALSE(HandleErrors("TTest::A", "Failed to perform.", [] { throw std::length_error("Too long."); }));
    // A standard exception leaves the name of its type in the first parameter. The int thrown
    // below has neither a type name nor a text to offer, so a fixed description takes their place.
    EXPECT_EQ(Err.Parameter1, "std::length_error");
    EXPECT_FALSE(HandleErrors("TTest::B", "Failed to perform.", [] { throw 7; }));
    EXPECT_EQ(Err.Description, "Unknown error.");
}

TEST_F(ErrorShow, WithoutTheErrorWindowShowReportsThatAndAnswersNo)
{
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Err.Raise({"a.cpp", "TA::B", 1}, "Broken.");
    // Starts as true, so the false checked below can only come from Show.
    bool noErrors = true;
    EXPECT_FALSE(Show(Err, "Failed to perform.", &noErrors));
    EXPECT_FALSE(noErrors);
    EXPECT_TRUE(Err.Raised); // showing does not change the record
    EXPECT_EQ(Err.Description, "Broken.");
}

namespace {

// Messages from WM_APP upwards are left to applications, so this one does not collide with a
// system message.
const UINT WM_THROW = WM_APP + 1;

// A window whose handler fails without any handler protocol around it.
class ThrowingForm : public TForm {
protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_THROW)
            throw std::runtime_error("Nobody caught this.");
        return TForm::WndProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(ErrorShow, AnExceptionLeavingAWindowProcedureReachesTheRecordsHandler)
{
    // A record that can be told from the exception: "Nobody caught this." must not replace its
    // description.
    Err.Raise({"last.cpp", "TLast::Work", 3}, "Last failure.");
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    // SendMessage calls the procedure of a window of the same thread directly, so the failure has
    // been dealt with when the call returns.
    ThrowingForm form;
    ::SendMessageA(form.Handle(), WM_THROW, 0, 0);
    // Neither cleared nor filled: the report shows what the record last held.
    EXPECT_EQ(Err.Description, "Last failure.");
}

// A code with the two answers expected for it. They differ for ERROR_ALREADY_EXISTS alone, which
// the second function does not count as a failure.
struct LastErrorCase {
    DWORD Code;
    bool Failed;
    bool FailedIgnoreExists;
};

// Found by GoogleTest through the argument's type, so a failing case is named by its code and not
// by its raw bytes.
void PrintTo(const LastErrorCase& c, std::ostream* out)
{
    *out << "error " << c.Code;
}

class LastError : public testing::TestWithParam<LastErrorCase> {};

TEST_P(LastError, IsJudgedFromTheThreadsLastErrorCode)
{
    ::SetLastError(GetParam().Code);
    EXPECT_EQ(LastErrorFailed(), GetParam().Failed);
    ::SetLastError(GetParam().Code);
    // The code was set again just above, because the first check may have changed it.
    EXPECT_EQ(LastErrorFailedIgnoreExists(), GetParam().FailedIgnoreExists);
}

// Besides success, running out of memory and an aborted request count as no failure for both
// functions.
INSTANTIATE_TEST_SUITE_P(Codes, LastError,
                         testing::Values(LastErrorCase{ERROR_ALREADY_EXISTS, true, false},
                                         LastErrorCase{ERROR_ACCESS_DENIED, true, true},
                                         LastErrorCase{ERROR_SUCCESS, false, false},
                                         LastErrorCase{ERROR_OUTOFMEMORY, false, false},
                                         LastErrorCase{ERROR_REQUEST_ABORTED, false, false}));

struct LastErrorRaiseCase {
    DWORD LastError;
    int32_t Recorded;
};

void PrintTo(const LastErrorRaiseCase& c, std::ostream* out)
{
    *out << "last error " << c.LastError;
}

class LastErrorRaise : public testing::TestWithParam<LastErrorRaiseCase> {
protected:
    void SetUp() override { Err.Clear(); }
    void TearDown() override { Err.Clear(); }
};

TEST_P(LastErrorRaise, RecordsTheCodeWithTheCallersPlaceAndTexts)
{
    ::SetLastError(GetParam().LastError);
    // The record holds the line of the call, so the call must stay on the line directly below this
    // one.
    const int32_t line = __LINE__ + 1;
    EXPECT_THROW(RaiseLastError("TTest::Move", "Failed to move file.", "C:\\a.tsg", "D:\\b.tsg"), TRaisedErr);
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.SystemErrorCode, GetParam().Recorded);
    EXPECT_EQ(Err.Description, "Failed to move file.");
    EXPECT_EQ(Err.Parameter1, "C:\\a.tsg");
    EXPECT_EQ(Err.Parameter2, "D:\\b.tsg");
    EXPECT_EQ(Err.RaisedAt.Function, "TTest::Move");
    EXPECT_TRUE(Err.RaisedAt.File.ends_with("ErrorPlatformTest.cpp")) << Err.RaisedAt.File;
    EXPECT_EQ(Err.RaisedAt.Line, line);
}

// A code of 0 is still raised and recorded as 0. The last value is 2147500037 unsigned; less
// 4294967296 it becomes -2147467259 in the signed field.
INSTANTIATE_TEST_SUITE_P(Codes, LastErrorRaise,
                         testing::Values(LastErrorRaiseCase{ERROR_SHARING_VIOLATION, 32},
                                         LastErrorRaiseCase{ERROR_SUCCESS, 0},
                                         // A COM result keeps its sign, as the report shows it.
                                         LastErrorRaiseCase{0x80004005u, -2147467259}));

TEST(LastErrorRaiseWithoutParameters, LeavesThemEmpty)
{
    // Fills both parameters and another code first, so the empty texts below prove that the new
    // failure replaces the whole record.
    Err.Raise({}, "Earlier.", "old 1", "old 2", ERROR_INVALID_PARAMETER);
    ::SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_THROW(RaiseLastError("TTest::Focus", "The control did not take the focus."), TRaisedErr);
    EXPECT_EQ(Err.SystemErrorCode, 5);
    EXPECT_EQ(Err.Description, "The control did not take the focus.");
    EXPECT_EQ(Err.Parameter1, "");
    EXPECT_EQ(Err.Parameter2, "");
    // There is no fixture here to clear the shared record for the tests that follow.
    Err.Clear();
}

// The wording depends on the system's language, so the test checks only properties of the text.
// Comparing two codes rules out one fallback text for both.
TEST(SystemErrorText, IsTheSystemsMessageWithoutTheLineBreak)
{
    const std::string text = GetSystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text, GetSystemErrorText(ERROR_ACCESS_DENIED));
    // A COM result has its text too.
    EXPECT_FALSE(GetSystemErrorText(static_cast<int32_t>(0x80004005u)).empty());
}
