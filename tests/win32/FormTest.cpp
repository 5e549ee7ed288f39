// Forms: modal results, the dialog keys, key preview, close queries and the
// menu bar with its shortcuts, driven through the message loop.
#include "gui/Application.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "support/Input.h"
#include "support/Launches.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

namespace {

// A form like the program's small windows: Okay, Cancel and a third button.
class ButtonsForm : public TForm {
public:
    ButtonsForm()
    {
        SetCaption("Buttons");
        SetBorderStyle(TFormBorderStyle::Dialog);
        SetClientSize(340, 100);
        Okay = Add<TBitBtn>(25, 35, 75, 25, "&Okay");
        Okay->ModalResult = mrOk;
        NoErrors = Add<TBitBtn>(110, 35, 120, 25, "O&kay (no errors)");
        NoErrors->ModalResult = mrYes;
        Cancel = Add<TBitBtn>(240, 35, 75, 25, "&Cancel");
        Cancel->ModalResult = mrCancel;
        Cancel->SetCancel(true);
        Plain = Add<TButton>(25, 70, 75, 25, "&Plain");
    }
    TBitBtn* Okay;
    TBitBtn* NoErrors;
    TBitBtn* Cancel;
    TButton* Plain;
};

} // namespace

TEST(ModalForm, ReturnsTheModalResultOfTheButtonPressed)
{
    ButtonsForm form;
    struct Case {
        TButton* Button;
        int Result;
    };
    for (const Case& c : {Case{form.Okay, mrOk}, Case{form.NoErrors, mrYes}, Case{form.Cancel, mrCancel}}) {
        ::PostMessageA(c.Button->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(form.ExecuteModal(), c.Result) << c.Button->GetCaption();
        EXPECT_FALSE(form.GetVisible());
    }
}

TEST(ModalForm, EscapeClicksTheCancelButtonWhateverHasTheFocus)
{
    ButtonsForm form;
    form.SetActiveControl(form.Okay);
    int cancelClicks = 0;
    form.Cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    ::PostMessageA(form.Okay->Handle(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_EQ(cancelClicks, 1);
}

TEST(ModalForm, EscapeGivesTheResultOfACancelButtonThatSaysOkay)
{
    // The error window's Okay button answers Escape.
    ButtonsForm form;
    form.Okay->SetCancel(true);
    form.SetActiveControl(form.NoErrors);
    ::PostMessageA(form.NoErrors->Handle(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(form.ExecuteModal(), mrOk);
}

TEST(ModalForm, TheCloseBoxGivesCancel)
{
    ButtonsForm form;
    ::PostMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
}

TEST(ModalForm, AltF4ClosesItWhenADropDownListHasTheFocus)
{
    ButtonsForm form;
    auto* list = form.Add<TComboBox>(25, 5, 80, 21);
    list->SetItems({"5", "6", "7"});
    list->SetItemIndex(2);
    int closeQueries = 0;
    form.OnCloseQuery = [&](TObject*, bool&) { ++closeQueries; };
    form.OnActivate = [&](TObject*) {
        list->SetFocus();
        PressKey(list->Handle(), VK_F4, true);
    };
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_EQ(closeQueries, 1);
    // The key did not reach the list, which would have opened on it.
    EXPECT_EQ(list->GetItemIndex(), 2);
}

TEST(ModalForm, AButtonWithoutAResultDoesNotEndTheLoop)
{
    ButtonsForm form;
    int plainClicks = 0;
    form.Plain->OnClick = [&](TObject*) {
        ++plainClicks;
        ::PostMessageA(form.Okay->Handle(), BM_CLICK, 0, 0);
    };
    ::PostMessageA(form.Plain->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.ExecuteModal(), mrOk);
    EXPECT_EQ(plainClicks, 1);
}

TEST(ModalForm, DisablesTheOtherWindowsWhileItIsUp)
{
    TForm other;
    other.Show();
    ButtonsForm form;
    bool otherEnabledWhileUp = true;
    form.Plain->OnClick = [&](TObject*) {
        otherEnabledWhileUp = ::IsWindowEnabled(other.Handle()) != FALSE;
        ::PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0);
    };
    ::PostMessageA(form.Plain->Handle(), BM_CLICK, 0, 0);
    form.ExecuteModal();
    EXPECT_FALSE(otherEnabledWhileUp);
    EXPECT_TRUE(::IsWindowEnabled(other.Handle()));
}

TEST(ModalForm, ACloseQueryCanKeepTheFormOpen)
{
    ButtonsForm form;
    int asked = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        canClose = ++asked > 1;
        if (asked == 1)
            ::PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    };
    ::PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

TEST(ModalForm, TheActivationEventRunsAndTheActiveControlGetsTheFocus)
{
    ButtonsForm form;
    form.SetActiveControl(form.Cancel);
    bool focusedOnActivation = false;
    int activations = 0;
    form.OnActivate = [&](TObject*) {
        ++activations;
        focusedOnActivation = form.Cancel->Focused();
        ::PostMessageA(form.Okay->Handle(), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(form.ExecuteModal(), mrOk);
    EXPECT_GE(activations, 1);
    EXPECT_TRUE(focusedOnActivation);
}

namespace {

// A dialog with a default button and controls of every kind beside its buttons.
class DialogForm : public ButtonsForm {
public:
    DialogForm()
    {
        Okay->SetDefault(true);
        Edit = Add<TEdit>(110, 70, 80, 21);
        Memo = Add<TMemo>(200, 70, 80, 25);
        Box = Add<TCheckBox>(290, 70, 40, 17, "&Box");
    }
    TEdit* Edit;
    TMemo* Memo;
    TCheckBox* Box;
};

bool WearsTheDefaultFrame(TButton* button)
{
    return (::GetWindowLongA(button->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

} // namespace

TEST(ModalForm, EnterClicksTheDefaultButtonFromAControlThatIsNoButton)
{
    for (const int control : {0, 1, 2}) {
        DialogForm form;
        TWinControl* focused = control == 0 ? static_cast<TWinControl*>(form.Edit)
                               : control == 1 ? static_cast<TWinControl*>(form.Memo)
                                              : static_cast<TWinControl*>(form.Box);
        int okayClicks = 0;
        form.Okay->OnClick = [&](TObject*) { ++okayClicks; };
        form.OnActivate = [&](TObject*) {
            focused->SetFocus();
            PressKey(focused->Handle(), VK_RETURN);
            if (form.ModalResult == mrNone)
                ::PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0);
        };
        EXPECT_EQ(form.ExecuteModal(), mrOk) << control;
        EXPECT_EQ(okayClicks, 1) << control;
        EXPECT_FALSE(form.Box->GetChecked());
    }
}

TEST(ModalForm, EnterClicksThePushButtonThatHasTheFocusWhichWearsTheDefaultFrame)
{
    DialogForm form;
    EXPECT_TRUE(WearsTheDefaultFrame(form.Okay));
    bool cancelFramed = false;
    bool okayFramed = true;
    form.OnActivate = [&](TObject*) {
        form.Cancel->SetFocus();
        cancelFramed = WearsTheDefaultFrame(form.Cancel);
        okayFramed = WearsTheDefaultFrame(form.Okay);
        PressKey(form.Cancel->Handle(), VK_RETURN);
        if (form.ModalResult == mrNone)
            form.NoErrors->Click();
    };
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_TRUE(cancelFramed);
    EXPECT_FALSE(okayFramed);

    // Back on a control that is no button, the default button wears the frame again.
    form.OnActivate = [&](TObject*) {
        form.NoErrors->SetFocus();
        form.Edit->SetFocus();
        okayFramed = WearsTheDefaultFrame(form.Okay);
        cancelFramed = WearsTheDefaultFrame(form.Cancel) || WearsTheDefaultFrame(form.NoErrors);
        PressKey(form.Edit->Handle(), VK_RETURN);
        if (form.ModalResult == mrNone)
            form.NoErrors->Click();
    };
    EXPECT_EQ(form.ExecuteModal(), mrOk);
    EXPECT_TRUE(okayFramed);
    EXPECT_FALSE(cancelFramed);
}

TEST(ModalForm, EnterLeavesADisabledDefaultButtonAndAFormWithoutOneAlone)
{
    DialogForm form;
    form.Okay->SetEnabled(false);
    int okayClicks = 0;
    form.Okay->OnClick = [&](TObject*) { ++okayClicks; };
    bool openAfterEnter = false;
    form.OnActivate = [&](TObject*) {
        form.Edit->SetFocus();
        PressKey(form.Edit->Handle(), VK_RETURN);
        openAfterEnter = form.ModalResult == mrNone;
        ::PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(okayClicks, 0);

    form.Okay->SetEnabled(true);
    form.Okay->SetDefault(false);
    EXPECT_EQ(form.GetDefaultButton(), nullptr);
    EXPECT_FALSE(WearsTheDefaultFrame(form.Okay));
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(okayClicks, 0);
}

TEST(KeyPreview, TheFormSeesKeysFirstAndCanSwallowThem)
{
    ButtonsForm form;
    form.Show();
    form.KeyPreview = true;
    std::vector<WORD> seen;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        seen.push_back(key);
        if (key == VK_ESCAPE)
            key = 0;
    };
    int cancelClicks = 0;
    form.Cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    form.Okay->SetFocus();
    PressKey(form.Okay->Handle(), VK_ESCAPE);
    PressKey(form.Okay->Handle(), 'X');
    EXPECT_EQ(seen, (std::vector<WORD>{VK_ESCAPE, 'X'}));
    EXPECT_EQ(cancelClicks, 0);
}

TEST(Form, IsPlacedAsItsPositionSays)
{
    TForm form;
    form.SetClientSize(400, 450);
    form.Position = TPosition::ScreenCenter;
    form.Show();
    RECT r{};
    ::GetWindowRect(form.Handle(), &r);
    EXPECT_EQ(r.left, (::GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    EXPECT_EQ(form.GetClientWidth(), 400);
    EXPECT_EQ(form.GetClientHeight(), 450);
    // Owned by the application's window, so only that one has a task bar button.
    EXPECT_EQ(::GetWindow(form.Handle(), GW_OWNER), Application().Handle());
}

TEST(Form, BorderKindsHaveTheirTitleBarIcons)
{
    TForm single;
    single.SetBorderStyle(TFormBorderStyle::Single);
    const LONG singleStyle = ::GetWindowLongA(single.Handle(), GWL_STYLE);
    EXPECT_TRUE(singleStyle & WS_SYSMENU);
    EXPECT_TRUE(singleStyle & WS_MINIMIZEBOX);
    EXPECT_FALSE(singleStyle & WS_MAXIMIZEBOX);
    EXPECT_FALSE(singleStyle & WS_THICKFRAME);

    TForm dialog;
    dialog.SetClientSize(340, 265);
    dialog.SetBorderStyle(TFormBorderStyle::Dialog);
    const LONG dialogStyle = ::GetWindowLongA(dialog.Handle(), GWL_STYLE);
    EXPECT_TRUE(dialogStyle & WS_SYSMENU);
    EXPECT_FALSE(dialogStyle & WS_MINIMIZEBOX);
    EXPECT_FALSE(dialogStyle & WS_THICKFRAME);
    EXPECT_EQ(dialog.GetClientWidth(), 340);
    EXPECT_EQ(dialog.GetClientHeight(), 265);
}

namespace {

// A form with a menu bar like the game's.
class MenuForm : public TForm {
public:
    MenuForm()
    {
        SetCaption("Menu");
        SetClientSize(760, 520);
        auto menu = std::make_unique<TMainMenu>();
        TMenuItem* work = menu->Add("&Work");
        auto count = [this](const char* name) { return [this, name](TObject*) { ++Clicks[name]; }; };
        work->Add("Load picture", VK_F5, count("Load picture"));
        work->Add("Reload current picture", scCtrl | VK_F5, count("Reload current picture"));
        work->Add("Open picture", 'R', count("Open picture"));
        work->Add("-");
        work->Add("Load last game", scCtrl | 'Z', count("Load last game"));
        work->Add("Load game", 'L', count("Load game"));
        work->Add("Save game", 'S', count("Save game"));
        work->Add("-");
        work->Add("Hide", VK_SPACE, count("Hide"));
        menu->Add("&Randomize", 0, count("Randomize"));
        TMenuItem* download = menu->Add("Down&load pictures");
        download->Add("Game wallpapers", 0, count("Game wallpapers"));
        menu->Add("&Help", 0, count("Help"));
        menu->Add("&About", 0, count("About"));
        SetMenu(std::move(menu));
        Focus = Add<TButton>(10, 10, 75, 25, "Focus");
    }
    std::map<std::string, int> Clicks;
    TButton* Focus;
};

struct ShortcutCase {
    int Key;
    std::vector<int> Held;
    const char* Command;
};

void PrintTo(const ShortcutCase& c, std::ostream* out)
{
    *out << c.Command;
}

class MenuShortcut : public testing::TestWithParam<ShortcutCase> {};

} // namespace

TEST_P(MenuShortcut, RunsItsCommandThroughTheMessageLoop)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    {
        HeldKeys held(GetParam().Held);
        PressKey(form.Focus->Handle(), GetParam().Key);
    }
    EXPECT_EQ(form.Clicks, (std::map<std::string, int>{{GetParam().Command, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcut,
                         testing::Values(ShortcutCase{VK_F5, {}, "Load picture"},
                                         ShortcutCase{VK_F5, {VK_CONTROL}, "Reload current picture"},
                                         ShortcutCase{'R', {}, "Open picture"},
                                         ShortcutCase{'Z', {VK_CONTROL}, "Load last game"},
                                         ShortcutCase{'L', {}, "Load game"}, ShortcutCase{'S', {}, "Save game"},
                                         ShortcutCase{VK_SPACE, {}, "Hide"}));

TEST(MenuShortcuts, MatchOnlyWithTheirOwnModifiers)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    {
        HeldKeys held{VK_SHIFT};
        PressKey(form.Focus->Handle(), 'L');
    }
    {
        HeldKeys held{VK_CONTROL};
        PressKey(form.Focus->Handle(), 'S');
    }
    PressKey(form.Focus->Handle(), 'Z');
    EXPECT_TRUE(form.Clicks.empty());
}

TEST(HelpKey, AsksForTheContextOfTheFocusedControlElseOfTheControlsAroundItElseOfTheForm)
{
    MenuForm form;
    form.HelpContext = 500;
    auto* own = form.Add<TButton>(100, 10, 75, 25, "Own");
    own->HelpContext = 510;
    auto* panel = form.Add<TPanel>(10, 50, 200, 60);
    panel->HelpContext = 520;
    auto* inPanel = panel->Add<TButton>(5, 5, 75, 25, "In panel");
    auto* list = form.Add<TComboBox>(200, 10, 80, 21);
    list->SetItems({"5", "6"});
    form.Show();
    RecordedHelp help;
    for (TWinControl* control : {static_cast<TWinControl*>(form.Focus), static_cast<TWinControl*>(own),
                                 static_cast<TWinControl*>(inPanel), static_cast<TWinControl*>(list)}) {
        control->SetFocus();
        PressKey(control->Handle(), VK_F1);
    }
    EXPECT_EQ(help.Contexts, (std::vector<int>{500, 510, 520, 500}));
    EXPECT_TRUE(form.Clicks.empty());
}

TEST(HelpKey, WithAModifierOrWithoutAnyContextAsksForNothing)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    RecordedHelp help;
    PressKey(form.Focus->Handle(), VK_F1);
    form.HelpContext = 100;
    for (const int modifier : {VK_SHIFT, VK_CONTROL}) {
        HeldKeys held{modifier};
        PressKey(form.Focus->Handle(), VK_F1);
    }
    PressKey(form.Focus->Handle(), VK_F1, true);
    EXPECT_TRUE(help.Contexts.empty());
    PressKey(form.Focus->Handle(), VK_F1);
    EXPECT_EQ(help.Contexts, std::vector<int>{100});
}

TEST(HelpKey, IsLeftToAMenuShortcutThatTakesIt)
{
    TForm form;
    form.HelpContext = 100;
    int clicks = 0;
    auto menu = std::make_unique<TMainMenu>();
    menu->Add("&Work")->Add("Own help", VK_F1, [&](TObject*) { ++clicks; });
    form.SetMenu(std::move(menu));
    auto* focus = form.Add<TButton>(10, 10, 75, 25, "Focus");
    form.Show();
    focus->SetFocus();
    RecordedHelp help;
    PressKey(focus->Handle(), VK_F1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(help.Contexts.empty());
}

TEST(MenuBar, ATopLevelItemActsOnItsAccessKey)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    PressAltLetter(form.Focus->Handle(), 'r');
    PumpMessages();
    EXPECT_EQ(form.Clicks, (std::map<std::string, int>{{"Randomize", 1}}));
}

TEST(MenuBar, ShowsTheItemsWithTheirShortcuts)
{
    MenuForm form;
    HMENU bar = ::GetMenu(form.Handle());
    ASSERT_NE(bar, nullptr);
    char text[128];
    ::GetMenuStringA(bar, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Work");
    ::GetMenuStringA(bar, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Randomize");
    HMENU work = ::GetSubMenu(bar, 0);
    ASSERT_NE(work, nullptr);
    ::GetMenuStringA(work, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Reload current picture\tCtrl+F5");
    ::GetMenuStringA(work, 8, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Hide\tSpace");
    EXPECT_EQ(::GetMenuState(work, 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(::GetSubMenu(bar, 1), nullptr);
    // The client area keeps its size under the menu bar.
    EXPECT_EQ(form.GetClientWidth(), 760);
    EXPECT_EQ(form.GetClientHeight(), 520);
}

TEST(ShortCutText, NamesTheKeyAndItsModifiers)
{
    EXPECT_EQ(ShortCutToText(116), "F5");
    EXPECT_EQ(ShortCutToText(16500), "Ctrl+F5");
    EXPECT_EQ(ShortCutToText(16474), "Ctrl+Z");
    EXPECT_EQ(ShortCutToText(82), "R");
    EXPECT_EQ(ShortCutToText(32), "Space");
    EXPECT_EQ(ShortCutToText(scShift | scAlt | 'A'), "Shift+Alt+A");
    EXPECT_EQ(ShortCutToText(0), "");
}
