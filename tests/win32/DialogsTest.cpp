// The plain message boxes and beeps, answered by a scripted user, and the
// system's box, modal to the program's window.
#include "gui/Application.h"
#include "gui/Form.h"
#include "support/RealDialogs.h"
#include "support/ScriptedDialogs.h"
#include "system/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Sounds = std::vector<UINT>;

struct QueryCase {
    const char* Title;
    int Answer; // as the system's box gives it; 0 when it failed to show
    bool Confirmed;
    Sounds Beeps;
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.Title;
}

class QueryAnswer : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryAnswer, IsTrueOnlyForOk)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("Save the game?", "Query", MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL,
                             GetParam().Answer);
    EXPECT_EQ(Query("Save the game?"), GetParam().Confirmed);
    EXPECT_EQ(dialogs.Beeps(), GetParam().Beeps);
}

INSTANTIATE_TEST_SUITE_P(Answers, QueryAnswer,
                         testing::Values(QueryCase{"Ok", IDOK, true, {}}, QueryCase{"Cancel", IDCANCEL, false, {}},
                                         // Neither comes from an OK/Cancel box, but neither is an OK.
                                         QueryCase{"Close", IDCLOSE, false, {}}, QueryCase{"No", IDNO, false, {}},
                                         QueryCase{"Failed", 0, false, {MB_ICONEXCLAMATION}}),
                         [](const testing::TestParamInfo<QueryCase>& c) { return std::string(c.param.Title); });

TEST(ShowDialog, AnswersOneForOkAndTwoForEverythingElse)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("Replace the file?", "Install", 0x2021, IDOK);
    dialogs.ExpectMessageBox("Replace the file?", "Install", 0x2021, IDCANCEL);
    // The task-modal flag is there once, whether the caller gave it or not.
    dialogs.ExpectMessageBox("Replace the file?", "Install", 0x2021, IDOK);
    dialogs.ExpectMessageBox("", "", MB_TASKMODAL, 0);
    EXPECT_EQ(ShowDialog("Install", "Replace the file?", 0x21), 1);
    EXPECT_EQ(ShowDialog("Install", "Replace the file?", 0x21), 2);
    EXPECT_EQ(ShowDialog("Install", "Replace the file?", 0x2021), 1);
    EXPECT_EQ(dialogs.Beeps(), Sounds{});
    EXPECT_EQ(ShowDialog("", "", 0), 2);
    EXPECT_EQ(dialogs.Beeps(), Sounds{MB_ICONEXCLAMATION});
}

TEST(ShowDialog, InformationAndWarningHaveTheirTitlesAndIcons)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("The installation is complete.", "Message", 0x2040, IDOK);
    dialogs.ExpectMessageBox("", "Warning", 0x2030, IDOK);
    dialogs.ExpectMessageBox("(Un)Installation directory is empty.", "Warning", 0x2030, 0);
    ShowInfo("The installation is complete.");
    ShowWarning("");
    EXPECT_EQ(dialogs.Beeps(), Sounds{});
    ShowWarning("(Un)Installation directory is empty.");
    EXPECT_EQ(dialogs.Beeps(), Sounds{MB_ICONEXCLAMATION});
}

TEST(Beeps, AreTheDefaultAndTheExclamationSounds)
{
    ScriptedDialogs dialogs;
    BeepOk();
    BeepWarning();
    BeepOk();
    EXPECT_EQ(dialogs.Beeps(), (Sounds{0, 0x30, 0}));
}

// A question belongs to the window the player works in: a box owned by the
// application's hidden window left that one open to a second command.
TEST(MessageBoxOwner, IsTheActiveFormOrTheOneTheCallerNames)
{
    ScriptedDialogs dialogs;
    TForm first;
    TForm second;
    first.Show();
    second.Show();
    ::SetActiveWindow(second.Handle());
    dialogs.ExpectMessageBox("Save the game?", "Query", MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL, IDOK);
    dialogs.ExpectMessageBox("Named.", "Message", MB_OK, IDOK);
    Query("Save the game?");
    Application().MessageBox("Named.", "Message", MB_OK, first.Handle());
    EXPECT_EQ(dialogs.MessageBoxOwners(), (std::vector<HWND>{second.Handle(), first.Handle()}));
}

TEST(SystemMessageBox, KeepsEveryWindowOfTheProgramFromInputWhileItIsShown)
{
    TForm owner;
    TForm other;
    owner.Show();
    other.Show();
    ::SetActiveWindow(owner.Handle());
    bool ownerEnabled = true;
    bool otherEnabled = true;
    HWND boxOwner = nullptr;
    DialogDriver driver([&](HWND box) {
        ownerEnabled = ::IsWindowEnabled(owner.Handle()) != FALSE;
        otherEnabled = ::IsWindowEnabled(other.Handle()) != FALSE;
        boxOwner = ::GetWindow(box, GW_OWNER);
        PressButton(box, IDCANCEL);
    });
    EXPECT_FALSE(Query("Save the game?"));
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(boxOwner, owner.Handle());
    EXPECT_FALSE(ownerEnabled) << "The window could take a second command behind its question.";
    EXPECT_FALSE(otherEnabled) << "The program's other window could be used behind the question.";
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
    EXPECT_TRUE(::IsWindowEnabled(other.Handle()));
}

namespace {

RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Where the system's box showed when the form at these bounds asked.
struct BoxPlace {
    RECT Box{};
    RECT Owner{};
};

struct Asking {
    std::function<void()> Ask;
    int Answer; // the button that closes the box
};

BoxPlace PlaceOfBoxOver(const RECT& ownerBounds, const Asking& asking)
{
    TForm owner;
    owner.SetBounds(ownerBounds.left, ownerBounds.top, ownerBounds.right - ownerBounds.left,
                    ownerBounds.bottom - ownerBounds.top);
    owner.Show();
    ::SetActiveWindow(owner.Handle());
    BoxPlace place;
    ::GetWindowRect(owner.Handle(), &place.Owner);
    DialogDriver driver([&](HWND box) {
        ::GetWindowRect(box, &place.Box);
        PressButton(box, asking.Answer);
    });
    asking.Ask();
    driver.Finish();
    EXPECT_EQ(driver.Problems(), "");
    return place;
}

const Asking SaveQuestion{[] { QueryYesNoCancel("Save the current game?"); }, IDCANCEL};
const Asking Message{[] { ShowInfo("Congratulations, the picture is whole."); }, IDOK};

} // namespace

TEST(SystemMessageBox, AQuestionAndAMessageShowCentredOverTheWindowTheyBelongTo)
{
    const RECT work = WorkArea();
    // Off the middle of the screen: a box there shows where the system put it, not over the form.
    const RECT bounds{work.left + 20, work.top + 30, work.left + 520, work.top + 430};
    for (const Asking& asking : {SaveQuestion, Message}) {
        const BoxPlace place = PlaceOfBoxOver(bounds, asking);
        ASSERT_GT(place.Box.right - place.Box.left, 0) << "no box was seen";
        const int boxCentreX = (place.Box.left + place.Box.right) / 2;
        const int boxCentreY = (place.Box.top + place.Box.bottom) / 2;
        EXPECT_NEAR(boxCentreX, (place.Owner.left + place.Owner.right) / 2, 1);
        EXPECT_NEAR(boxCentreY, (place.Owner.top + place.Owner.bottom) / 2, 1);
    }
}

TEST(SystemMessageBox, OverAWindowPartlyOffTheScreenStaysWholeOnTheWorkArea)
{
    const RECT work = WorkArea();
    const RECT bounds{work.right - 150, work.bottom - 80, work.right + 250, work.bottom + 220};
    const BoxPlace place = PlaceOfBoxOver(bounds, SaveQuestion);
    ASSERT_GT(place.Box.right - place.Box.left, 0) << "no box was seen";
    EXPECT_EQ(place.Box.right, work.right);
    EXPECT_EQ(place.Box.bottom, work.bottom);
}
