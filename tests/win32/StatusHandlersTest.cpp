// The handlers of user actions that call status routines: what they show in
// the error window, and the shared context they leave.
#include "gui/StdCtrls.h"
#include "support/ScriptedDialogs.h"
#include "system/ErrorForm.h"
#include "system/FunStatusPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Runs small pieces of work through HandleStatusErrors and ReportStatusFailure, then checks the
// text of the error window and what is left in FunStatContext. That context is shared by the whole
// process, so the fixture resets it before and after each test. A test queues the window it
// expects before it calls the handler, because the scripted action has to read the text and press
// Okay while the window is up. The text then waits in Shown for the checks after the call.
class StatusHandler : public testing::Test {
protected:
    void SetUp() override
    {
        // Two steps, because the short form of the handler resets the status and the description
        // yet leaves the show context filled. Without the second step the place from one test
        // would still stand in the next.
        FunStatContext.Reset(fsPerfect);
        FunStatContext.SetShowContext({"", "", 0});
    }
    void TearDown() override { SetUp(); }

    // The error window is expected with the caption; its text is kept and Okay pressed.
    void ExpectErrorWindow(const std::string& caption)
    {
        // The text is copied before the click, while the window is still open. SendMessage returns
        // once the click has been handled, so the order of the two steps is fixed.
        Dialogs.ExpectModal(caption, [this](TForm&) {
            Shown = Form.MainMemo->GetText();
            ::SendMessageA(Form.OkayButton->Handle(), BM_CLICK, 0, 0);
        });
    }

    bool Contains(const std::string& part) const { return Shown.find(part) != std::string::npos; }

    ScriptedDialogs Dialogs;
    // Its existence gives the handlers a window to show; the last test has none and gets a message
    // box instead. Declared after Dialogs, it is destroyed before it.
    TErrorForm Form;
    std::string Shown;
};

void RunFailing()
{
    // Records a failure with a first parameter, an empty second one and a system code. It returns
    // normally and does not throw, so a caller's next statement still runs.
    RunStatusRoutine("RunFile", [](TStatusRoutine& routine) {
        routine.Fail("Failed to run file.", "C:\\Pictures\\a.jpg", "", ERROR_NO_ASSOCIATION);
    });
}

} // namespace

TEST_F(StatusHandler, ThatSucceedsShowsNothingAndLeavesThePerfectContext)
{
    EXPECT_TRUE(HandleStatusErrors("TTessarineForm::OpenPictureMenuClick", "Failed to open file.",
                                   [] { RunStatusRoutine("RunFile", [](TStatusRoutine&) {}); }));
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(ReportStatusFailure("TTessarineForm::GameWallpapersMenuClick", "Failed to open link.",
                                    [] { RunStatusRoutine("RunFile", [](TStatusRoutine&) {}); }));
}

TEST_F(StatusHandler, ShowsTheRoutinesFailureWithItsOwnPlaceAndLeavesThePerfectContext)
{
    ExpectErrorWindow("Error");
    // The handler reports the line of its own call, so the call must stay directly below this one.
    // A line put between them makes the expected number wrong.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(HandleStatusErrors("TTessarineForm::OpenPictureMenuClick", "Failed to open file.", RunFailing));
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open file.\r\n\r\nRAISE CONTEXT\r\n* Status: Error"
                                  "\r\n* File: \"StatusHandlersTest.cpp\"\r\n* Function: \"RunFile\""))
        << Shown;
    // The system code follows Parameter 1 at once: the empty second parameter gets no line. 1155
    // is the value of ERROR_NO_ASSOCIATION.
    EXPECT_TRUE(Contains("\r\n* Parameter 1: \"C:\\Pictures\\a.jpg\"\r\n* System error code: 1155\r\n"));
    // The full form names the handler's file and line, with an empty function.
    EXPECT_TRUE(Contains("\r\n\r\nSHOW CONTEXT\r\n* File: \"StatusHandlersTest.cpp\"\r\n* Function: \"\"\r\n* Line: " +
                         std::to_string(line) + "\r\n\r\nINFO\r\n* Time: "))
        << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "");
}

TEST_F(StatusHandler, ShowsARoutineThatNeverFinishedAsBegun)
{
    // The caption follows the status, so an unfinished routine does not come up under "Error".
    ExpectErrorWindow("Begin function error");
    EXPECT_FALSE(HandleStatusErrors("TAboutForm::VisitButtonClick", "Failed to open link.", [] {
        RunStatusRoutine("RunFile", [](TStatusRoutine& routine) { routine.LeaveUnfinished(); });
    }));
    EXPECT_TRUE(Contains("\r\n* Status: Begin function error\r\n* File: \"StatusHandlersTest.cpp\""
                         "\r\n* Function: \"RunFile\""))
        << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(StatusHandler, ShowsWhatTheWorkThrowsAsTheHandlersFailure)
{
    ExpectErrorWindow("Error");
    const int line = __LINE__ + 1;
    EXPECT_FALSE(HandleStatusErrors("TInstallForm::VisitButtonClick", "Failed to open link.",
                                    [] { throw std::runtime_error("No shell."); }));
    // The place is the handler's name and the line of its call, not the routine or the line of the
    // throw. No Parameter 1 line stands between the description and Parameter 2.
    EXPECT_TRUE(Contains("\r\n* Function: \"TInstallForm::VisitButtonClick\"\r\n* Line: " + std::to_string(line) +
                         "\r\n* Description: \"Unhandled exception: No shell.\"\r\n* Parameter 2: \"0\""))
        << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(StatusHandler, OfTheShortFormNamesItselfAndResetsTheSharedContext)
{
    ExpectErrorWindow("Unknown function status");
    const int line = __LINE__ + 1;
    EXPECT_FALSE(ReportStatusFailure("TTessarineForm::GameWallpapersMenuClick", "Failed to open link.", [] {
        RunFailing();
        // Replaces the Error status that RunFailing has just left with a value that has no name,
        // so both the caption and the status line must fall back to "Unknown function status".
        FunStatContext.Status = static_cast<TFunStatus>(7);
    }));
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open link.\r\n\r\nRAISE CONTEXT"
                                  "\r\n* Status: Unknown function status\r\n"))
        << Shown;
    EXPECT_TRUE(Contains("\r\n\r\nSHOW CONTEXT\r\n* File: \"StatusHandlersTest.cpp\""
                         "\r\n* Function: \"TTessarineForm::GameWallpapersMenuClick\"\r\n* Line: " +
                         std::to_string(line) + "\r\n"))
        << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.Description, "");
    // The show context stays where the handler put it.
    EXPECT_EQ(FunStatContext.ShownAt.Function, "TTessarineForm::GameWallpapersMenuClick");
}

TEST(StatusHandlerWithoutErrorWindow, SaysTheWindowIsMissing)
{
    // There is no fixture here and so no TErrorForm, which is what makes the handler fall back to
    // a message box.
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("The error-dialog form is not created. You must create it.", "Error", MB_OK, IDOK);
    EXPECT_FALSE(HandleStatusErrors("TAboutForm::VisitButtonClick", "Failed to open link.", RunFailing));
    EXPECT_EQ(FunStatContext.Status, fsPerfect);

    dialogs.ExpectMessageBox("The error-dialog form is not created. You must create it.", "Error", MB_OK, IDOK);
    RunFailing();
    // Starts as true so that the false checked below can only have come from Show.
    bool noErrors = true;
    EXPECT_FALSE(Show(FunStatContext, "Failed to open link.", &noErrors));
    EXPECT_FALSE(noErrors);
    // No TearDown runs for a plain TEST, so the failure is cleared by hand before other tests use
    // the context.
    FunStatContext.Reset(fsPerfect);
}
