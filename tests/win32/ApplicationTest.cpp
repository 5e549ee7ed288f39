// The application object: its window and title, minimising, hints and help.
#include "gui/Application.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "support/Input.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <utility>
#include <vector>

TEST(ApplicationObject, ShowsItsTitleOnItsOwnWindow)
{
    Application().Initialize();
    Application().SetTitle("Tessarine");
    char text[64] = {};
    ::GetWindowTextA(Application().Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Tessarine");
    EXPECT_EQ(Application().GetTitle(), "Tessarine");
}

TEST(ApplicationObject, TheFirstFormCreatedIsTheMainForm)
{
    TForm* first = Application().CreateForm<TForm>();
    TForm* second = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().GetMainForm(), first);
    EXPECT_NE(first, second);
    Application().DestroyForms();
    EXPECT_EQ(Application().GetMainForm(), nullptr);
}

TEST(ApplicationObject, MinimiseHidesTheFormsAndRestoreBringsThemBack)
{
    TForm* main = Application().CreateForm<TForm>();
    main->Show();
    Application().Minimize();
    EXPECT_TRUE(Application().Minimized());
    EXPECT_FALSE(main->GetVisible());
    EXPECT_TRUE(::IsIconic(Application().Handle()));
    // As the task bar button restores it.
    ::SendMessageA(Application().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(Application().Minimized());
    EXPECT_TRUE(main->GetVisible());
    Application().DestroyForms();
}

TEST(ApplicationObject, ReportsTheHelpContextAskedFor)
{
    Application().HelpFile = "C:\\Games\\Help.hlp";
    EXPECT_FALSE(Application().HelpContext(100));
    std::string file;
    int context = 0;
    Application().OnHelp = [&](const std::string& helpFile, int helpContext) {
        file = helpFile;
        context = helpContext;
        return true;
    };
    EXPECT_TRUE(Application().HelpContext(300));
    EXPECT_EQ(file, "C:\\Games\\Help.hlp");
    EXPECT_EQ(context, 300);
    Application().OnHelp = nullptr;
}

namespace {

int DelayOf(HWND tooltip, int which)
{
    return static_cast<int>(::SendMessageA(tooltip, TTM_GETDELAYTIME, static_cast<WPARAM>(which), 0));
}

std::string TrackedTextOf(HWND tooltip)
{
    char text[256] = {};
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = Application().Handle();
    tool.uId = 0;
    tool.lpszText = text;
    ::SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

} // namespace

TEST(Hints, TakeTheApplicationsTimings)
{
    Application().SetHintTimings(400, 100000, 200);
    HWND tooltip = Application().HintWindow();
    EXPECT_EQ(DelayOf(tooltip, TTDT_INITIAL), 400);
    // The system's hints stay at most about half a minute.
    EXPECT_EQ(DelayOf(tooltip, TTDT_AUTOPOP), 32767);
    EXPECT_EQ(DelayOf(tooltip, TTDT_RESHOW), 200);
}

TEST(Hints, AHintShownAtOnceAtAPointIsTheHintOfTheControlThere)
{
    TForm form;
    form.SetClientSize(300, 200);
    form.Position = TPosition::ScreenCenter;
    form.Show();
    auto* panel = form.Add<TPanel>(10, 10, 200, 100);
    panel->SetHint("Column 4; Row 1; Flip horiz NO; Flip vert YES");
    POINT inside{50, 50};
    ::ClientToScreen(panel->Handle(), &inside);

    // Hints switched off: nothing shows.
    Application().ActivateHint(inside);
    EXPECT_EQ(Application().ShownHint(), "");

    panel->SetShowHint(true);
    Application().ActivateHint(inside);
    EXPECT_EQ(Application().ShownHint(), "Column 4; Row 1; Flip horiz NO; Flip vert YES");
    EXPECT_EQ(TrackedTextOf(Application().HintWindow()), "Column 4; Row 1; Flip horiz NO; Flip vert YES");
    EXPECT_TRUE(::IsWindowVisible(Application().HintWindow()));

    // Switching the control's hints off takes its hint away.
    panel->SetShowHint(false);
    EXPECT_EQ(Application().ShownHint(), "");
    EXPECT_FALSE(::IsWindowVisible(Application().HintWindow()));
}

namespace {

const UINT Ping = WM_APP + 7;

// A main form that counts the pings it is posted.
class PingedForm : public TForm {
public:
    int Pings = 0;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Ping) {
            ++Pings;
            return 0;
        }
        return TForm::WndProc(message, wParam, lParam);
    }
};

// The application as the next test finds it: no stand-ins, no forms.
struct LoopReset {
    ~LoopReset()
    {
        Application().MessageSource = nullptr;
        Application().OnMessageFailure = nullptr;
        Application().DestroyForms();
    }
};

} // namespace

TEST(MessageLoop, AMessageTheSystemFailsToGiveIsReportedAndTheLoopGoesOnUntilTheMainFormCloses)
{
    const LoopReset reset;
    auto* form = Application().CreateForm<PingedForm>();
    std::vector<std::pair<BOOL, DWORD>> failures;
    Application().OnMessageFailure = [&failures](BOOL answer, DWORD error) { failures.emplace_back(answer, error); };
    int asked = 0;
    // The first two waits fail: as Windows says a wait fails, and as Wine's
    // does for a message of megabytes, with the status of an access violation.
    Application().MessageSource = [&asked](MSG& message) -> BOOL {
        ++asked;
        if (asked == 1) {
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        if (asked == 2)
            return static_cast<BOOL>(0xC0000005);
        return ::GetMessageW(&message, nullptr, 0, 0);
    };
    ::PostMessageW(form->Handle(), Ping, 0, 0);
    ::PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    Application().Run();
    EXPECT_EQ(failures, (std::vector<std::pair<BOOL, DWORD>>{{-1, ERROR_INVALID_PARAMETER},
                                                              {static_cast<BOOL>(0xC0000005), 0}}));
    EXPECT_EQ(form->Pings, 1);
    EXPECT_FALSE(form->GetVisible());
}

TEST(MessageLoop, ReportsOnlyTheFirstFailuresOfAQueueThatKeepsFailing)
{
    const LoopReset reset;
    auto* form = Application().CreateForm<PingedForm>();
    int reported = 0;
    Application().OnMessageFailure = [&reported](BOOL, DWORD) { ++reported; };
    int asked = 0;
    Application().MessageSource = [&asked](MSG& message) -> BOOL {
        if (++asked <= 25)
            return -1;
        return ::GetMessageW(&message, nullptr, 0, 0);
    };
    ::PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    Application().Run();
    EXPECT_EQ(asked, 26 + 1); // the close and the quit it asks for
    EXPECT_EQ(reported, 10);
}

TEST(MessageLoop, AQuitAnotherProgramPostsClosesTheMainFormAsTheUserWouldWhoMayRefuse)
{
    const LoopReset reset;
    auto* form = Application().CreateForm<PingedForm>();
    int queries = 0;
    form->OnCloseQuery = [&queries](TObject*, bool& canClose) { canClose = ++queries > 1; };
    // As another program posts it to the thread: a quit the program did not ask for.
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, 0, 0);
    ::PostMessageW(form->Handle(), Ping, 0, 0);
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, 0, 0);
    Application().Run();
    // The first close was refused and the run went on; the second closed the form.
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(form->Pings, 1);
    EXPECT_FALSE(form->GetVisible());
}
