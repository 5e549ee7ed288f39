// The error window in its real modal loop: what it shows, the answers of its
// buttons and keys, re-entrant show requests, the log and the end of the program.
#include "gui/Application.h"
#include "gui/DialogService.h"
#include "gui/Handles.h"
#include "gui/SystemErrorText.h"
#include "support/Input.h"
#include "support/Launches.h"
#include "system/ErrorPlatform.h"
#include "system/ErrorForm.h"
#include "system/FilePath.h"
#include "system/FunStatus.h"
#include "system/Program.h"
#include "system/ReportPlatform.h"
#include "system/TimePlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs each modal form in its own modal loop, as the program does, and counts
// the beeps; a message box is answered OK and kept as "caption: text" while
// some are allowed; any other dialog fails the test.
class ModalLoopDialogs final : public TDialogService {
public:
    // Takes the place of the program's dialog service for as long as it lives. The destructor sets
    // none and does not bring back an earlier one, so only one of these should exist at a time.
    ModalLoopDialogs() { SetDialogService(this); }
    ~ModalLoopDialogs() override { SetDialogService(nullptr); }

    int MessageBox(HWND, const std::string& text, const std::string& caption, UINT) override
    {
        // MessagesAllowed counts down. It is 0 unless a test raises it, so a box nobody expected
        // fails the test and is answered Cancel instead of waiting for a user.
        if (MessagesAllowed <= 0) {
            ADD_FAILURE() << "Unexpected message box: " << text;
            return IDCANCEL;
        }
        --MessagesAllowed;
        Messages.push_back(caption + ": " + text);
        return IDOK;
    }
    // Runs the form's real loop, so this call blocks until the form closes, and the messages a
    // test posted beforehand are handled inside it.
    int ShowModal(TForm& form) override { return form.ExecuteModal(); }
    void Beep(UINT type) override { Beeps.push_back(type); }
    bool OpenFile(HWND, const std::string&, std::string&) override { return Unexpected("open dialog"); }
    bool SaveFile(HWND, const std::string&, std::string&) override { return Unexpected("save dialog"); }
    bool BrowseForFolder(HWND, const std::string&, const std::string&, std::string&) override
    {
        return Unexpected("folder browser");
    }

    std::vector<UINT> Beeps;
    int MessagesAllowed = 0;
    std::vector<std::string> Messages;

private:
    // The failure does not stop the test. The caller goes on with false, as after a dialog that
    // was not confirmed.
    static bool Unexpected(const char* what)
    {
        ADD_FAILURE() << "Unexpected " << what;
        return false;
    }
};

// Lies in the range from WM_APP that Windows leaves to applications, so it does not clash with a
// system message.
const UINT WM_RUN_ACTION = WM_APP + 7;

// A window of the application whose posted messages run actions: they are
// handled by whatever message loop runs then, the error window's among them.
class ActionWindow : public TForm {
public:
    // Puts the action in the queue before its message. Each message runs one action, first in,
    // first out. Nothing runs until some loop fetches messages, so a test posts its actions first
    // and then calls ShowError, which blocks.
    void Post(std::function<void()> action)
    {
        Actions.push_back(std::move(action));
        ::PostMessageA(Handle(), WM_RUN_ACTION, 0, 0);
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RUN_ACTION && !Actions.empty()) {
            // The action is taken out of the queue before it runs. It may post more actions or
            // start a message loop of its own, and the next message would otherwise find the same
            // action still in front.
            std::function<void()> action = std::move(Actions.front());
            Actions.pop_front();
            action();
            return 0;
        }
        return TForm::WndProc(message, wParam, lParam);
    }

private:
    std::deque<std::function<void()>> Actions;
};

// Posts the click instead of sending it. It can therefore be called before the window is shown:
// the message waits in the queue and is handled once the modal loop runs.
void Click(TButton* button)
{
    ::PostMessageA(button->Handle(), BM_CLICK, 0, 0);
}

class ErrorWindow : public testing::Test {
protected:
    // Declared before the two windows, so the dialog service is in place when they are created and
    // is removed only after both are gone.
    ModalLoopDialogs Dialogs;
    TErrorForm Form;
    ActionWindow Actions;
};

} // namespace

TEST_F(ErrorWindow, IsTheOneTheErrorRecordReaches)
{
    // Creating the form is enough to make it the one the global pointer names.
    EXPECT_EQ(ErrorForm, &Form);
    EXPECT_EQ(Form.GetCaption(), "Error");
    EXPECT_EQ(Form.GetClientWidth(), 340);
    EXPECT_EQ(Form.GetClientHeight(), 265);
    const LONG style = ::GetWindowLongA(Form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // Zero only if all three bits are clear: the window can be closed, but not minimized,
    // maximized or resized.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(::GetWindowLongA(Form.MainMemo->Handle(), GWL_STYLE) & ES_READONLY);
}

TEST_F(ErrorWindow, ShowsDescriptionTheMessageAndTheReport)
{
    // The answer is queued before each show, and every show needs one of its own, as the click
    // closes the window.
    Click(Form.OkayButton);
    EXPECT_TRUE(Form.ShowError("Begin function error", "Failed to load file.", "\r\nRAISE CONTEXT\r\n* File: \"\""));
    // The report brings its own leading line break. After the one that ends the description it
    // makes the blank line between the two parts.
    EXPECT_EQ(Form.MainMemo->GetText(), "DESCRIPTION\r\nFailed to load file.\r\n\r\nRAISE CONTEXT\r\n* File: \"\"");
    EXPECT_EQ(Form.GetCaption(), "Begin function error");
    EXPECT_EQ(Form.RecursionLabel->GetCaption(), "Recursive attempts = None");
    EXPECT_FALSE(Form.GetVisible());

    Click(Form.OkayButton);
    // An empty description is replaced by a general sentence, so the part under the heading is
    // never blank.
    Form.ShowError("Error", "", "\r\nREPORT");
    EXPECT_EQ(Form.MainMemo->GetText(), "DESCRIPTION\r\nFailed to perform.\r\n\r\nREPORT");
}

TEST_F(ErrorWindow, GivesTheOkayButtonTheFocusWhenShown)
{
    bool okayFocused = false;
    // Runs while the window is up, as the focus can only be read then, and afterwards closes it so
    // that ShowError returns.
    Actions.Post([&] {
        okayFocused = Form.OkayButton->Focused();
        Click(Form.CancelButton);
    });
    Form.ShowError("Error", "Failed.", "");
    EXPECT_TRUE(okayFocused);
}

TEST_F(ErrorWindow, TabGoesThroughTheButtonsInTheirOrderAndThenTheText)
{
    std::vector<TWinControl*> focused;
    TWinControl* backFromText = nullptr;
    // The list starts with the button after Okay, because Okay has the focus when the window
    // opens. Eight presses of Tab go full circle and end on Okay again. The text is one of the
    // stops, so it must pass Tab on and not keep it.
    const std::vector<TWinControl*> expected = {Form.OkayNoErrorsButton, Form.CancelButton, Form.TerminateButton,
                                                Form.LogButton,          Form.HelpButton,   Form.MainMemo,
                                                Form.ReportErrorButton,  Form.OkayButton};
    Actions.Post([&] {
        for (size_t i = 0; i < expected.size(); ++i) {
            // Each press goes to whichever control has the focus by then, so a wrong step shows in
            // all that follow it.
            PressKey(::GetFocus(), VK_TAB);
            focused.push_back(TWinControl::FromHandle(::GetFocus()));
        }
        // And back out of the text with Shift+Tab.
        Form.MainMemo->SetFocus();
        {
            HeldKeys shift{VK_SHIFT};
            PressKey(::GetFocus(), VK_TAB);
        }
        backFromText = TWinControl::FromHandle(::GetFocus());
        Click(Form.CancelButton);
    });
    Form.ShowError("Error", "Failed.", "");
    EXPECT_EQ(focused, expected);
    // Help comes just before the text in the order above, so Shift+Tab from the text has to land
    // there.
    EXPECT_EQ(backFromText, Form.HelpButton);
}

namespace {

// One way to answer the window and what ShowError makes of it. Answer is run before the window is
// shown, so it may only post messages; a direct click would come too early.
struct AnswerCase {
    const char* Name;
    std::function<void(TErrorForm& form)> Answer;
    bool Result;
    bool NoErrors;
};

// googletest finds this by the type of its argument, so it has to stay in the namespace of
// AnswerCase. Failures then show the name instead of raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ErrorWindowAnswer : public ErrorWindow, public testing::WithParamInterface<AnswerCase> {};

void PostKey(HWND target, int key)
{
    // Made up as for a real key: a repeat count of 1 in the low bits and the scan code from bit 16
    // on. Posting lets the key pass through the message loop, where dialog keys are dealt with
    // before the control sees them.
    const LPARAM down = 1 | static_cast<LPARAM>(::MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16);
    ::PostMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(key), down);
}

} // namespace

TEST_P(ErrorWindowAnswer, IsTheResultOfShowError)
{
    GetParam().Answer(Form);
    // Starts as the opposite of what is expected, so the check also proves that ShowError wrote
    // it. For Cancel it starts true and has to come back false.
    bool noErrors = !GetParam().NoErrors;
    EXPECT_EQ(Form.ShowError("Error", "Failed to save game.", "\r\nREPORT", &noErrors), GetParam().Result);
    EXPECT_EQ(noErrors, GetParam().NoErrors);
    EXPECT_FALSE(Form.GetVisible());
    EXPECT_EQ(Form.RecursionCount, 0);
    // Without the flag the answer is the same.
    GetParam().Answer(Form);
    EXPECT_EQ(Form.ShowError("Error", "Failed to save game.", "\r\nREPORT"), GetParam().Result);
}

// Escape counts as Okay, even with the focus on Cancel, while the close box counts as Cancel. Only
// the no errors button and its Alt+K set the flag. Alt+K is posted as WM_SYSCHAR with bit 29 set,
// which says that Alt is held.
INSTANTIATE_TEST_SUITE_P(
    Answers, ErrorWindowAnswer,
    testing::Values(AnswerCase{"Okay", [](TErrorForm& form) { Click(form.OkayButton); }, true, false},
                    AnswerCase{"Okay (no errors)", [](TErrorForm& form) { Click(form.OkayNoErrorsButton); }, true,
                               true},
                    AnswerCase{"Cancel", [](TErrorForm& form) { Click(form.CancelButton); }, false, false},
                    AnswerCase{"the close box",
                               [](TErrorForm& form) { ::PostMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
                               false, false},
                    AnswerCase{"Escape", [](TErrorForm& form) { PostKey(form.OkayButton->Handle(), VK_ESCAPE); },
                               true, false},
                    AnswerCase{"Escape with the focus on Cancel",
                               [](TErrorForm& form) { PostKey(form.CancelButton->Handle(), VK_ESCAPE); }, true,
                               false},
                    AnswerCase{"Alt+K", [](TErrorForm& form) {
                                   ::PostMessageA(form.OkayButton->Handle(), WM_SYSCHAR, 'k', 1 << 29);
                               }, true, true}));

namespace {

// Presses Enter on the control, as the user would; a window the key left up
// is closed with Cancel, so that the answer tells.
void PressEnterOn(TErrorForm& form, TWinControl* control)
{
    control->SetFocus();
    PressKey(control->Handle(), VK_RETURN);
    // mrNone means that the key closed nothing. Cancel then makes ShowError return false, so the
    // test fails on its check and does not hang in the modal loop.
    if (form.ModalResult == mrNone)
        form.CancelButton->Click();
}

} // namespace

TEST_F(ErrorWindow, EnterPressesOkayAsOpenedAndFromTheText)
{
    bool okayFramed = false;
    Actions.Post([&] {
        // The button types are values in the low bits and not separate flags, so they have to be
        // masked out and compared as a whole.
        okayFramed = (::GetWindowLongA(Form.OkayButton->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        PressEnterOn(Form, TWinControl::FromHandle(::GetFocus()));
    });
    bool noErrors = true;
    EXPECT_TRUE(Form.ShowError("Error", "Failed to save game.", "\r\nREPORT", &noErrors));
    EXPECT_FALSE(noErrors);
    EXPECT_TRUE(okayFramed);

    // The text control has the focus this time. It must not keep Enter for itself as an edit
    // control of several lines may do.
    Actions.Post([&] { PressEnterOn(Form, Form.MainMemo); });
    noErrors = true;
    EXPECT_TRUE(Form.ShowError("Error", "Failed to save game.", "\r\nREPORT", &noErrors));
    EXPECT_FALSE(noErrors);
}

TEST_F(ErrorWindow, EnterPressesTheButtonThatHasTheFocus)
{
    // The flag is what tells this answer from plain Okay: both return true, but only this button
    // sets noErrors.
    Actions.Post([&] { PressEnterOn(Form, Form.OkayNoErrorsButton); });
    bool noErrors = false;
    EXPECT_TRUE(Form.ShowError("Error", "Failed to save game.", "\r\nREPORT", &noErrors));
    EXPECT_TRUE(noErrors);
}

TEST_F(ErrorWindow, HasNoHelpTopicOfItsOwnForF1)
{
    RecordedHelp help;
    bool open = false;
    Actions.Post([&] {
        PressKey(::GetFocus(), VK_F1);
        // Read after F1 was handled, to show that the key neither closed the window nor, by the
        // check of Contexts below, asked for a help topic.
        open = Form.GetVisible();
        PressEnterOn(Form, Form.OkayButton);
    });
    EXPECT_TRUE(Form.ShowError("Error", "Failed.", ""));
    EXPECT_TRUE(open);
    EXPECT_TRUE(help.Contexts.empty());
}

TEST_F(ErrorWindow, CountsShowRequestsMadeWhileItIsUpAndShowsNothingNew)
{
    // A snapshot of the window at one moment. Result is what a nested ShowError returned; the
    // plain looks store true there, which says nothing.
    struct Seen {
        bool Result;
        std::string Label;
        std::string Text;
        std::string Caption;
        int32_t Count;
    };
    std::vector<Seen> seen;
    const auto look = [&](bool result) {
        seen.push_back(Seen{result, Form.RecursionLabel->GetCaption(), Form.MainMemo->GetText(), Form.GetCaption(),
                            Form.RecursionCount});
    };
    bool noErrors = true;
    // The actions run in this order inside the loop of the one window opened further down: a look,
    // a second request, an exception, another look, and Okay.
    Actions.Post([&] { look(true); });
    // The request returns at once while the window is up. It is made as the argument of look, so
    // the snapshot shows the window as the request left it.
    Actions.Post([&] { look(Form.ShowError("Warning", "Second failure.", "\r\nSECOND", &noErrors)); });
    // An exception that nobody handles inside the window's own loop reaches Err, which shows it here.
    Actions.Post([] { throw std::runtime_error("Nobody caught this."); });
    Actions.Post([&] { look(true); });
    Actions.Post([&] { Click(Form.OkayButton); });

    EXPECT_TRUE(Form.ShowError("Error", "First failure.", "\r\nFIRST"));
    // Guards the indexing below. The exception adds no snapshot, as its effect is read by the look
    // after it.
    ASSERT_EQ(seen.size(), 3u);
    const std::string firstText = "DESCRIPTION\r\nFirst failure.\r\n\r\nFIRST";
    EXPECT_EQ(seen[0].Label, "Recursive attempts = None");
    // The count includes the show that opened the window, while the label leaves it out: 1 reads
    // as None, 2 as 1 and 3 as 2.
    EXPECT_EQ(seen[0].Count, 1);
    EXPECT_TRUE(seen[1].Result);
    EXPECT_EQ(seen[1].Label, "Recursive attempts = 1");
    EXPECT_EQ(seen[1].Count, 2);
    EXPECT_EQ(seen[1].Text, firstText);
    // A counted request does change the caption, though the text stays that of the first failure.
    // The exception afterwards turns the caption back to Error.
    EXPECT_EQ(seen[1].Caption, "Warning");
    EXPECT_TRUE(noErrors); // not written for a counted request
    EXPECT_EQ(seen[2].Label, "Recursive attempts = 2");
    EXPECT_EQ(seen[2].Count, 3);
    EXPECT_EQ(seen[2].Text, firstText);
    EXPECT_EQ(seen[2].Caption, "Error");

    // Closed, the count is 0 again and the label keeps its last text until the next show.
    EXPECT_EQ(Form.RecursionCount, 0);
    EXPECT_EQ(Form.RecursionLabel->GetCaption(), "Recursive attempts = 2");
    // Read inside the next show, because the label is only set back when the window opens again.
    std::string labelOfNextShow;
    Actions.Post([&] {
        labelOfNextShow = Form.RecursionLabel->GetCaption();
        Click(Form.CancelButton);
    });
    EXPECT_FALSE(Form.ShowError("Error", "Third failure.", ""));
    EXPECT_EQ(labelOfNextShow, "Recursive attempts = None");
}

TEST_F(ErrorWindow, TheReportButtonRunsTheHookAndLeavesTheWindowUp)
{
    std::vector<TObject*> senders;
    bool upAfterReport = false;
    // The first press comes while no hook is set and must do nothing, neither closing the window
    // nor failing.
    Click(Form.ReportErrorButton);
    Actions.Post([&] {
        upAfterReport = Form.GetVisible();
        Form.OnReportError = [&](TObject* sender) { senders.push_back(sender); };
        Click(Form.ReportErrorButton);
    });
    // Okay is pressed from an action and not queued here directly. The action before it posts the
    // second report click only when it runs; a click queued now would come ahead of that one and
    // close the window first.
    Actions.Post([&] { Click(Form.OkayButton); });
    EXPECT_TRUE(Form.ShowError("Error", "Failed.", ""));
    EXPECT_TRUE(upAfterReport);
    EXPECT_EQ(senders, std::vector<TObject*>{Form.ReportErrorButton});
}

TEST_F(ErrorWindow, ShowsWhatTheHandlerOfAUserActionCaught)
{
    const TDateTime before = Now();
    int raiseLine = 0;
    // Takes the number of the line below it, as raiseLine does further down. Each has to stay
    // directly above the call whose line the report is to name.
    const int trapLine = __LINE__ + 1;
    const bool succeeded = HandleErrors("TTest::LoadGameMenuClick", "Failed to load game.", [&] {
        // Queued before the error is raised; the window only opens once the exception has been
        // caught, and finds its answer waiting.
        Click(Form.OkayButton);
        raiseLine = __LINE__ + 1;
        RaiseError("TTest::ReadGame", "There is no such file.", "C:\\missing.tsg", "", ERROR_FILE_NOT_FOUND);
    });
    const TDateTime after = Now();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(Form.GetCaption(), "Error");

    const std::string text = Form.MainMemo->GetText();
    // The full text up to the time, which cannot be known beforehand. The raise part names the
    // inner function and its own message, the trap part the function that caught it; files appear
    // without their folders.
    const std::string head = "DESCRIPTION\r\nFailed to load game.\r\n"
                             "\r\nRAISE CONTEXT\r\n* File: \"ErrorFormTest.cpp\"\r\n* Function: \"TTest::ReadGame\""
                             "\r\n* Line: " +
                             std::to_string(raiseLine) +
                             "\r\n* Description: \"There is no such file.\"\r\n* Parameter 1: \"C:\\missing.tsg\""
                             "\r\n* System error code: 2\r\n* System error description: \"" +
                             GetSystemErrorText(ERROR_FILE_NOT_FOUND) +
                             "\"\r\n\r\nTRAP CONTEXT\r\n* File: \"ErrorFormTest.cpp\""
                             "\r\n* Function: \"TTest::LoadGameMenuClick\"\r\n* Line: " +
                             std::to_string(trapLine) + "\r\n\r\nLOGGED\r\n* Time: ";
    ASSERT_EQ(text.substr(0, head.size()), head);
    // The count is 0 because the report was made before the window was up.
    const std::string tail = "\r\n* Program: " + GetProgramFileName() + "\r\n* Recursive attempts: 0";
    ASSERT_TRUE(text.ends_with(tail)) << text;
    // What remains between the known beginning and the known end is the time.
    const std::string time = text.substr(head.size(), text.size() - head.size() - tail.size());
    // The report was made at some moment between before and after. Its text may match either of
    // them, and if the clock moved on in between, the date alone has to do.
    EXPECT_TRUE(time == GetNowText(ReportTimeSeparator, before) || time == GetNowText(ReportTimeSeparator, after) ||
                time.starts_with(GetDateText(before) + ReportTimeSeparator))
        << time;
}

namespace {

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps each \r\n as it is, so the comparison sees the exact bytes. A file that is
    // missing or cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class ErrorLog : public ErrorWindow {
protected:
    // The log lies in the program's own folder and outlives a test, so it is removed before and
    // after each one. That it may not exist does no harm.
    void SetUp() override { ::DeleteFileA(LogPath.c_str()); }
    void TearDown() override { ::DeleteFileA(LogPath.c_str()); }

    // Shows a failure and presses Log the given number of times; the entry the log should get.
    std::string PressLog(int presses)
    {
        // Log leaves the window up, so all the presses are handled in the one show that the Okay
        // queued behind them ends.
        for (int i = 0; i < presses; ++i)
            Click(Form.LogButton);
        Click(Form.OkayButton);
        Form.ShowError("Error", "Failed to load file.", "\r\nRAISE CONTEXT\r\n* Line: 7");
        // Written out by hand: the text of the window between two rows of asterisks, with a line
        // break after each row that ends an entry.
        return "**********DESCRIPTION\r\nFailed to load file.\r\n\r\nRAISE CONTEXT\r\n* Line: 7\r\n**********\r\n";
    }

    const std::string LogPath = AddPathDelimiter(GetProgramPath()) + "Errors.log";
};

} // namespace

TEST_F(ErrorLog, IsMadeWhenMissingAndGetsOneEntryAndOneBeepPerPress)
{
    const std::string entry = PressLog(2);
    EXPECT_EQ(ReadFile(LogPath), entry + entry);
    // One beep of type 0 for each entry written.
    EXPECT_EQ(Dialogs.Beeps, (std::vector<UINT>{0, 0}));
}

namespace {

// The size of a log that is already there, and whether its content is still in front of the new
// entry afterwards.
struct LogSizeCase {
    size_t Size;
    bool Kept;
};

void PrintTo(const LogSizeCase& c, std::ostream* out)
{
    *out << c.Size << " bytes";
}

class ErrorLogOfSize : public ErrorLog, public testing::WithParamInterface<LogSizeCase> {};

} // namespace

TEST_P(ErrorLogOfSize, IsAppendedToUpToTenThousandBytesAndStartedAfreshAbove)
{
    std::string old;
    // Numbered lines make the content differ all along, so a part lost or moved would be noticed.
    // The loop runs past the wanted size and resize then cuts to it exactly.
    for (size_t i = 0; old.size() < GetParam().Size; ++i)
        old += "line " + std::to_string(i) + "\r\n";
    old.resize(GetParam().Size);
    WriteFile(LogPath, old);
    const std::string entry = PressLog(1);
    EXPECT_EQ(ReadFile(LogPath), (GetParam().Kept ? old : std::string()) + entry);
    EXPECT_EQ(Dialogs.Beeps.size(), 1u);
}

// 10000 bytes are still kept and 10001 are not, which pins the limit to the byte. Size 0 is an
// empty file that exists, unlike the missing one tested above.
INSTANTIATE_TEST_SUITE_P(Sizes, ErrorLogOfSize,
                         testing::Values(LogSizeCase{0, true}, LogSizeCase{9999, true}, LogSizeCase{10000, true},
                                         LogSizeCase{10001, false}, LogSizeCase{250000, false}));

// The log is left alone, and the user is told why, the log named, instead of
// a silence that looks like success.
TEST_F(ErrorLog, ThatAnotherProgramHoldsIsLeftAloneWithoutABeepAndTheFailureIsShown)
{
    WriteFile(LogPath, "old entry\r\n");
    {
        // Share mode 0 refuses any other opening while this handle is open, though it only reads
        // itself. Writing the log then fails with ERROR_SHARING_VIOLATION.
        UniqueFileHandle held(
            ::CreateFileA(LogPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        const std::string reason =
            "Cannot write the file \"" + LogPath + "\": " + SystemErrorText(ERROR_SHARING_VIOLATION);
        // Allows exactly the one box that PressLog brings up. WriteLog, called directly below,
        // must only return its reason: a second box would fail the test.
        Dialogs.MessagesAllowed = 1;
        PressLog(1);
        EXPECT_EQ(Dialogs.Messages, std::vector<std::string>{"Warning: Failed to write log.\r\n" + reason});
        std::string failure;
        EXPECT_FALSE(Form.WriteLog(&failure));
        EXPECT_EQ(failure, reason);
    }
    // Read after the block has closed the handle, since the file could not be opened before that.
    EXPECT_EQ(ReadFile(LogPath), "old entry\r\n");
    EXPECT_TRUE(Dialogs.Beeps.empty());
}

TEST(ErrorWindowDeathTest, TerminateEndsTheProgramAtOnceWithCodeOne)
{
    // In this style the statement runs in a new process of the test program, so ending it does not
    // end the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ModalLoopDialogs dialogs;
            TErrorForm form;
            Click(form.TerminateButton);
            // Only reached when Terminate did not end the program.
            Click(form.OkayButton);
            form.ShowError("Error", "Failed.", "");
            std::exit(7);
        },
        testing::ExitedWithCode(1), "");
}

TEST(ReportOfThisProgram, CarriesTheSystemsTextTheProgramAndTheWindowsCount)
{
    TErr err;
    // A negative code has to appear in the report with its sign, and the system must still have a
    // text for it.
    err.Raise({"C:\\src\\MyGDIPlus.cpp", "LoadPicture", 3}, "Failed to decode.", "", "", -2147467259);
    const std::string systemText = GetSystemErrorText(-2147467259);
    EXPECT_FALSE(systemText.empty());
    std::string report = GetReport(err);
    EXPECT_NE(report.find("\r\n* System error code: -2147467259\r\n* System error description: \"" + systemText +
                          "\"\r\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(report.ends_with("\r\n* Program: " + GetProgramFileName() + "\r\n* Recursive attempts: 0")) << report;

    // The window is created only now. The report above was made while there was none, and its
    // count was 0.
    TErrorForm form;
    form.RecursionCount = 2;
    // The same error reported again now carries 2, so the count is read from the window when the
    // report is made and is not stored in the error.
    EXPECT_TRUE(GetReport(err).ends_with("\r\n* Recursive attempts: 2"));
    TFunStatContext context;
    context.Set({"C:\\src\\Utilities.cpp", "RunFile", 9}, fsError, "Failed to run file.");
    report = GetReport(context);
    // A context from TFunStatContext begins with a Status line, which the report of a raised error
    // shown in the window does not have.
    EXPECT_TRUE(report.starts_with("\r\nRAISE CONTEXT\r\n* Status: Error\r\n* File: \"Utilities.cpp\"")) << report;
    EXPECT_TRUE(report.ends_with("\r\n* Recursive attempts: 2")) << report;
    // Sets back the count made up above, to the value the window has when it is not being shown.
    form.RecursionCount = 0;
}
