// Reading numbers from a real combo box on a shown form, with the warning answered by a scripted user.
#include "gui/Form.h"
#include "gui/StdCtrls.h"
#include "support/ScriptedDialogs.h"
#include "system/Error.h"
#include "system/MyControls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

std::string LimitsWarning(const std::string& minimum, const std::string& maximum, const std::string& defaultValue)
{
    return "Integer value outside limits.\nIt will be set to default.\n    * Minimum = " + minimum +
           "\n    * Maximum = " + maximum + "\n    * Default = " + defaultValue;
}

const UINT WarningFlags = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;

// Holds 26 items, the one at index i reading i + 5: "5" is at 0, "7" at 2 and "30" at 25. The
// tests count on these places.
Items CountItems()
{
    Items items;
    for (int count = 5; count <= 30; ++count)
        items.push_back(std::to_string(count));
    return items;
}

Items ItemsOf(const TComboBox& box)
{
    Items items;
    for (int i = 0; i < box.GetItemCount(); ++i)
        items.push_back(box.GetItem(i));
    return items;
}

class ComboBoxNumber : public testing::Test {
protected:
    void SetUp() override
    {
        // Err is shared by the whole program, so a record left by another test would pass for a
        // result of this one.
        Err.Clear();
        Form.SetClientSize(300, 200);
        Box = Form.Add<TComboBox>(10, 10, 60, 21);
        Other = Form.Add<TButton>(100, 10, 75, 25, "Other");
        Form.Show();
        // The focus starts on the button, once the form is shown, so finding it in the box later
        // means that the code under test moved it.
        Other->SetFocus();
    }
    void TearDown() override { Err.Clear(); }

    // The box showing the text, which is then its last item.
    void Show(const std::string& text)
    {
        Items items = CountItems();
        items.push_back(text);
        Box->SetItems(items);
        // Selected by place and not by text, since the text can be listed twice: after Show("5")
        // items 0 and 26 both read "5", and the last one is chosen.
        Box->SetItemIndex(static_cast<int>(items.size()) - 1);
    }

    ScriptedDialogs Dialogs;
    TForm Form;
    // Both controls are made by the form in SetUp and are not deleted here. GoogleTest builds a
    // new fixture, and with it a new form, for each test.
    TComboBox* Box = nullptr;
    TButton* Other = nullptr;
};

} // namespace

TEST_F(ComboBoxNumber, IsTheShownNumberWithinTheLimits)
{
    Box->SetItems(CountItems());
    // The first and last places give 5 and 30, the limits themselves; index 7 gives 12, which
    // differs from the default 7.
    for (int index : {0, 7, 25}) {
        Box->SetItemIndex(index);
        EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), index + 5);
    }
    EXPECT_FALSE(Err.Raised);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Box->GetItemIndex(), 25);
}

TEST_F(ComboBoxNumber, OfAnEmptyBoxIsTheDefaultWithoutAWarning)
{
    Box->SetItems(CountItems());
    // Setting the items selects none of them, which is what makes the box empty here.
    ASSERT_EQ(Box->GetText(), "");
    EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), 7);
    EXPECT_FALSE(Err.Raised);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Box->GetItemIndex(), -1);
}

TEST_F(ComboBoxNumber, ThatIsNoNumberIsWarnedAboutAndTheDefaultShownAndFocused)
{
    Show("Seven");
    // The answer has to be scripted before the call, because the message box opens inside it.
    Dialogs.ExpectMessageBox(LimitsWarning("5", "30", "7"), "Warning", WarningFlags, IDOK);
    EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), 7);
    EXPECT_EQ(Box->GetText(), "7");
    EXPECT_EQ(Box->GetItemIndex(), 2); // the listed "7", not a new one
    // The 26 counts and "Seven": the bad text stays in the list and is only no longer selected.
    EXPECT_EQ(Box->GetItemCount(), 27);
    EXPECT_TRUE(Box->Focused());
    // Recorded with its place and trapped, but no longer raised.
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.Function, "GetIntFromComboBox");
    EXPECT_EQ(Err.Parameter1, "Seven");
    EXPECT_EQ(Err.TrappedAt.Function, "GetIntFromComboBox");
}

TEST_F(ComboBoxNumber, OutsideTheLimitsIsWarnedAboutLikeABadText)
{
    // All four are proper integers, so they fail on the range and not on the conversion: one
    // below, one above, a negative one and the largest int.
    for (const char* text : {"4", "31", "-7", "2147483647"}) {
        Show(text);
        // The round before left the focus in the box, so it is moved away again to make the check
        // below mean something.
        Other->SetFocus();
        Dialogs.ExpectMessageBox(LimitsWarning("5", "30", "7"), "Warning", WarningFlags, IDOK);
        EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), 7) << text;
        EXPECT_EQ(Box->GetText(), "7") << text;
        EXPECT_TRUE(Box->Focused()) << text;
        EXPECT_FALSE(Err.Raised);
        EXPECT_EQ(Err.Description, "(sVal < pMin) || (sVal > pMax)") << text;
        // Only a text that cannot be converted is recorded as the parameter; for a number out of
        // range the description holds the failed condition instead.
        EXPECT_EQ(Err.Parameter1, "");
        EXPECT_EQ(Err.SystemErrorCode, 0);
        EXPECT_EQ(Err.RaisedAt.Function, "GetIntFromComboBox");
        EXPECT_EQ(Err.TrappedAt.Function, "GetIntFromComboBox");
    }
    // The limits themselves are inside.
    for (const char* text : {"5", "30"}) {
        // No message box is scripted for these two, as none may appear.
        Show(text);
        EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), std::stoi(text));
    }
}

TEST_F(ComboBoxNumber, ADefaultThatIsNotListedBecomesTheLastItem)
{
    Show("x");
    Dialogs.ExpectMessageBox(LimitsWarning("1", "99", "42"), "Warning", WarningFlags, IDOK);
    EXPECT_EQ(GetIntFromComboBox(Box, 1, 99, 42), 42);
    // The bad text keeps its place, so the default 42 comes after it as item 27.
    Items expected = CountItems();
    expected.push_back("x");
    expected.push_back("42");
    EXPECT_EQ(ItemsOf(*Box), expected);
    EXPECT_EQ(Box->GetText(), "42");
}

TEST_F(ComboBoxNumber, WithoutLimitsIsZeroForAnEmptyBoxAndWarnsOnlyForNoInteger)
{
    Box->SetItems(CountItems());
    EXPECT_EQ(GetIntFromComboBox(Box), 0);
    EXPECT_EQ(Box->GetItemIndex(), -1);
    // Both ends of the int range are accepted, and so is a sign before the digits.
    const struct {
        const char* Text;
        int Value;
    } numbers[] = {{"12", 12}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"+8", 8}, {"-0", 0}};
    for (const auto& number : numbers) {
        Show(number.Text);
        EXPECT_EQ(GetIntFromComboBox(Box), number.Value) << number.Text;
        // A valid text is not rewritten: "+8" gives 8 and still reads "+8".
        EXPECT_EQ(Box->GetText(), number.Text);
    }
    EXPECT_TRUE(Other->Focused());
    // The second and third lie one beyond either end of int; the others fail for their characters,
    // such as a blank, an exponent or a sign without digits. Each is a failed conversion, so the
    // text itself is recorded.
    for (const char* text : {"abc", "2147483648", "-2147483649", " 12", "12 ", "1e3", "0x10", "--1", "-"}) {
        Show(text);
        Other->SetFocus();
        Dialogs.ExpectMessageBox(LimitsWarning("-2147483648", "2147483647", "0"), "Warning", WarningFlags, IDOK);
        EXPECT_EQ(GetIntFromComboBox(Box), 0) << text;
        EXPECT_EQ(Box->GetText(), "0") << text;
        EXPECT_TRUE(Box->Focused()) << text;
        EXPECT_EQ(Err.Parameter1, text);
    }
    EXPECT_FALSE(Err.Raised);
}

TEST_F(ComboBoxNumber, AWarningThatFailsToShowStillFallsBackToTheDefault)
{
    Show("Seven");
    // An answer of 0 is how a message box reports that it could not be shown.
    Dialogs.ExpectMessageBox(LimitsWarning("5", "30", "7"), "Warning", WarningFlags, 0);
    EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), 7);
    EXPECT_EQ(Box->GetText(), "7");
    // Exactly one beep, with the warning's own sound, is expected in this case.
    EXPECT_EQ(Dialogs.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}

TEST_F(ComboBoxNumber, InAHiddenBoxFallsBackWithoutTheFocus)
{
    Show("Seven");
    Box->SetVisible(false);
    Dialogs.ExpectMessageBox(LimitsWarning("5", "30", "7"), "Warning", WarningFlags, IDOK);
    EXPECT_EQ(GetIntFromComboBox(Box, 5, 30, 7), 7);
    EXPECT_EQ(Box->GetText(), "7");
    EXPECT_TRUE(Other->Focused());
    EXPECT_FALSE(Err.Raised);
    // Two errors were recorded in turn: the bad text first, then the focus that the hidden box
    // could not take. The later one is what remains in Err.
    EXPECT_EQ(Err.TrappedAt.Function, "MyFocusControl");
}

TEST_F(ComboBoxNumber, FocusGoesToAShownControl)
{
    MyFocusControl(Box);
    EXPECT_TRUE(Box->Focused());
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.TrappedAt.Function, "");
}

TEST_F(ComboBoxNumber, FocusForAControlThatCannotTakeItIsRecordedAndDropped)
{
    Box->SetVisible(false);
    MyFocusControl(Box);
    EXPECT_TRUE(Other->Focused());
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.Function, "MyFocusControl");
    EXPECT_EQ(Err.TrappedAt.Function, "MyFocusControl");

    // Cleared between the cases, or the record of the case before would satisfy the checks of the
    // next.
    Err.Clear();
    Box->SetVisible(true);
    Box->SetEnabled(false);
    MyFocusControl(Box);
    EXPECT_TRUE(Other->Focused());
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.TrappedAt.Function, "MyFocusControl");

    // Shown and enabled itself, but on a hidden form.
    Err.Clear();
    Box->SetEnabled(true);
    Form.Hide();
    MyFocusControl(Box);
    EXPECT_FALSE(Box->Focused());
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.TrappedAt.Function, "MyFocusControl");

    Err.Clear();
    // A null control is treated like one that cannot take the focus: the error is recorded and
    // trapped, and the call returns.
    MyFocusControl(nullptr);
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.TrappedAt.Function, "MyFocusControl");
}
