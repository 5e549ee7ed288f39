// Forms: modal results, the dialog keys, key preview, close queries and the
// menu bar with its shortcuts, driven through the message loop.
#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/Handles.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "support/Input.h"
#include "support/Launches.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>
#include <string>
#include <utility>

namespace {

// A form like the program's small windows: Okay, Cancel and a third button.
class ButtonsForm : public TForm {
public:
    // The three TBitBtn buttons carry a modal result, so a click on one is enough to end
    // ExecuteModal. Plain has none and leaves the loop running, which lets tests do work inside
    // the loop from its OnClick.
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
    // Set once in the constructor and not deleted by this class.
    TBitBtn* Okay;
    TBitBtn* NoErrors;
    TBitBtn* Cancel;
    TButton* Plain;
};

} // namespace

// Each click is posted before ExecuteModal is entered, because that call does not return until the
// form is closed. The message waits in the thread's queue until the modal loop takes it; sent
// directly, it would be handled before there was a loop to end.
TEST(ModalForm, ReturnsTheModalResultOfTheButtonPressed)
{
    ButtonsForm form;
    struct Case {
        TButton* Button;
        int Result;
    };
    // One form runs all three cases, so a result or a visible window left over from one run would
    // show in the next.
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
    // Counting in OnClick shows that Escape really clicks the button, once, and does not just
    // close the form with the same result.
    EXPECT_EQ(cancelClicks, 1);
}

TEST(ModalForm, EscapeGivesTheResultOfACancelButtonThatSaysOkay)
{
    // The error window's Okay button answers Escape.
    ButtonsForm form;
    // Cancel was already marked in the constructor, so two buttons now claim Escape. The mrOk
    // expected below means that Okay, added first and marked last, is the one that gets it.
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
    // The handler leaves its bool argument alone, and the form still closes, so a close is allowed
    // unless a handler says otherwise.
    form.OnCloseQuery = [&](TObject*, bool&) { ++closeQueries; };
    // The key is pressed from OnActivate because the test itself is held inside ExecuteModal by
    // then, and the list can take the focus once the form is up.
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
    // Plain ends nothing by itself, so its handler posts the click on Okay that does. Had Plain
    // closed the form, the result would not be mrOk.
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
    // Starts at the value that fails the test, so a handler that never ran cannot pass for a
    // disabled window.
    bool otherEnabledWhileUp = true;
    // The state has to be read from a handler: by the time ExecuteModal returns, the other window
    // is enabled again.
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
        // The first query makes asked 1, and 1 > 1 refuses; the second makes it 2 and allows the
        // close.
        canClose = ++asked > 1;
        // The second close request is posted only from the first query. Without it the refused
        // form would stay open and ExecuteModal would never return.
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
    // Windows may activate a form more than once while it comes up, so only the lower bound is
    // fixed.
    EXPECT_GE(activations, 1);
    EXPECT_TRUE(focusedOnActivation);
}

namespace {

// A dialog with a default button and controls of every kind beside its buttons.
class DialogForm : public ButtonsForm {
public:
    // The base constructor has already made the buttons, so Okay can be marked here. Unlike
    // ButtonsForm, this form has a default button for Enter as well as a cancel button for Escape.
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
    // The button type is a number held in the low bits of the style, not a single flag, so it has
    // to be masked out before it is compared.
    return (::GetWindowLongA(button->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

} // namespace

TEST(ModalForm, EnterClicksTheDefaultButtonFromAControlThatIsNoButton)
{
    // 0 is the edit, 1 the memo and 2 the check box. Each gets a new form, so no focus, click
    // count or check mark carries over.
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
            // A way out if Enter did nothing: the form then closes with mrCancel and the test
            // fails, where otherwise it would hang in the modal loop.
            if (form.ModalResult == mrNone)
                ::PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0);
        };
        EXPECT_EQ(form.ExecuteModal(), mrOk) << control;
        EXPECT_EQ(okayClicks, 1) << control;
        // Enter must go to the default button and not toggle the check box, even when the box has
        // the focus.
        EXPECT_FALSE(form.Box->GetChecked());
    }
}

TEST(ModalForm, EnterClicksThePushButtonThatHasTheFocusWhichWearsTheDefaultFrame)
{
    DialogForm form;
    EXPECT_TRUE(WearsTheDefaultFrame(form.Okay));
    // Both flags start at the value that fails, so the checks after the loop hold only if
    // OnActivate ran and set them.
    bool cancelFramed = false;
    bool okayFramed = true;
    form.OnActivate = [&](TObject*) {
        form.Cancel->SetFocus();
        cancelFramed = WearsTheDefaultFrame(form.Cancel);
        okayFramed = WearsTheDefaultFrame(form.Okay);
        PressKey(form.Cancel->Handle(), VK_RETURN);
        // NoErrors gives mrYes, which neither run of this test expects, so an Enter that does
        // nothing ends in a failed check instead of a loop without end.
        if (form.ModalResult == mrNone)
            form.NoErrors->Click();
    };
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_TRUE(cancelFramed);
    EXPECT_FALSE(okayFramed);

    // Back on a control that is no button, the default button wears the frame again.
    form.OnActivate = [&](TObject*) {
        // The focus goes to a push button first and then to the edit, so the frame has to leave
        // Okay and come back; going straight to the edit would not show the return.
        form.NoErrors->SetFocus();
        form.Edit->SetFocus();
        okayFramed = WearsTheDefaultFrame(form.Okay);
        // True if either of the other buttons still wears the frame, so one false result clears
        // both.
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
        // Read before the click on Cancel is posted, so it tells only what Enter did. That click
        // is posted in any case, since nothing else would end the loop.
        openAfterEnter = form.ModalResult == mrNone;
        ::PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(okayClicks, 0);

    // The second run keeps the same OnActivate, which sets openAfterEnter anew. Okay is enabled
    // again but no longer the default, so this time Enter finds no default button at all.
    form.Okay->SetEnabled(true);
    form.Okay->SetDefault(false);
    EXPECT_EQ(form.GetDefaultButton(), nullptr);
    // Losing the default mark must also take the frame off at once, without any change of focus.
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
    // The key comes by reference, and setting it to 0 uses it up: Escape is recorded but never
    // reaches the cancel button. X is recorded and passed on unchanged.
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
    // Both keys went to the Okay button's window, so their presence here shows that the form saw
    // them ahead of the focused control.
    EXPECT_EQ(seen, (std::vector<WORD>{VK_ESCAPE, 'X'}));
    EXPECT_EQ(cancelClicks, 0);
}

TEST(Form, IsPlacedAsItsPositionSays)
{
    TForm form;
    form.SetClientSize(400, 450);
    // Set before Show and checked after it. The test does not ask where the window lies in
    // between.
    form.Position = TPosition::ScreenCenter;
    form.Show();
    RECT r{};
    ::GetWindowRect(form.Handle(), &r);
    // The outer width counts, not the client width: on a screen 1920 wide, a window 416 wide has
    // its left edge at (1920 - 416) / 2 = 752.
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
    // The border changes after the client size was set, here and not in the form above. The client
    // area must still be 340 by 265 at the end, so the outer size has to follow the new frame.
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
        // Makes a handler that counts clicks under the item's name. The handler keeps the form's
        // address and the bare pointer to the name, so names must be string literals or live as
        // long as the menu.
        auto count = [this](const char* name) { return [this, name](TObject*) { ++Clicks[name]; }; };
        // The order of the Work items matters: ShowsTheItemsWithTheirShortcuts reads them by
        // position, with Reload current picture at 1, the first separator at 3 and Hide at 8.
        work->Add("Load picture", VK_F5, count("Load picture"));
        work->Add("Reload current picture", scCtrl | VK_F5, count("Reload current picture"));
        work->Add("Open picture", 'R', count("Open picture"));
        work->Add("-");
        work->Add("Load last game", scCtrl | 'Z', count("Load last game"));
        work->Add("Load game", 'L', count("Load game"));
        work->Add("Save game", 'S', count("Save game"));
        work->Add("-");
        work->Add("Hide", VK_SPACE, count("Hide"));
        // A shortcut of 0 means none. With no items of its own, Randomize acts directly from the
        // bar, as Help and About do, where Work opens a submenu.
        menu->Add("&Randomize", 0, count("Randomize"));
        TMenuItem* download = menu->Add("Down&load pictures");
        download->Add("Game wallpapers", 0, count("Game wallpapers"));
        menu->Add("&Help", 0, count("Help"));
        menu->Add("&About", 0, count("About"));
        SetMenu(std::move(menu));
        Focus = Add<TButton>(10, 10, 75, 25, "Focus");
    }
    // An entry appears only when its command first runs. Comparing the whole map with a single
    // entry therefore also shows that no other command ran.
    std::map<std::string, int> Clicks;
    TButton* Focus;
};

// Held lists the modifier keys that are down while Key is pressed, and Command is the name under
// which MenuForm counts the item.
struct ShortcutCase {
    int Key;
    std::vector<int> Held;
    const char* Command;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter by its
// command instead of as raw bytes.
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
        // The modifiers are held only for the life of this object, so the inner block lets them go
        // before the count is checked.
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

// Each press is one modifier away from a shortcut of MenuForm: Shift is added to L, Ctrl is added
// to S, and Ctrl is missing from Ctrl+Z. None of them may run a command.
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
    // Focus has no context, so the form's 500 is asked for; Own has 510 itself; the button in the
    // panel takes the panel's 520; the combo box lies directly on the form and falls back to 500.
    EXPECT_EQ(help.Contexts, (std::vector<int>{500, 510, 520, 500}));
    EXPECT_TRUE(form.Clicks.empty());
}

TEST(HelpKey, WithAModifierOrWithoutAnyContextAsksForNothing)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    RecordedHelp help;
    // At this point neither the button nor the form has a context, so there is nothing to ask for.
    PressKey(form.Focus->Handle(), VK_F1);
    form.HelpContext = 100;
    for (const int modifier : {VK_SHIFT, VK_CONTROL}) {
        HeldKeys held{modifier};
        PressKey(form.Focus->Handle(), VK_F1);
    }
    PressKey(form.Focus->Handle(), VK_F1, true);
    EXPECT_TRUE(help.Contexts.empty());
    // The same key without a modifier does ask. This shows that the silence before came from the
    // modifiers and the missing context, not from presses that never arrived.
    PressKey(form.Focus->Handle(), VK_F1);
    EXPECT_EQ(help.Contexts, std::vector<int>{100});
}

TEST(HelpKey, IsLeftToAMenuShortcutThatTakesIt)
{
    TForm form;
    // With a context on the form, F1 would ask for help if the shortcut did not take it, so the
    // empty list below means something.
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

TEST(HelpKey, PressedOnTheKeyboardOnceAsksOnceOrLeavesItToTheShortcutThatTakesIt)
{
    MenuForm form;
    form.HelpContext = 100;
    form.Show();
    ::SetForegroundWindow(form.Handle());
    form.Focus->SetFocus();
    RecordedHelp help;
    // This goes through the system's keyboard input, which the foreground window receives, hence
    // the call to SetForegroundWindow. Windows itself also turns F1 into a help message, so
    // exactly one entry shows that one press is not answered twice.
    PressKeyOnKeyboard(VK_F1);
    EXPECT_EQ(help.Contexts, std::vector<int>{100});

    TForm shortcut;
    shortcut.HelpContext = 100;
    int clicks = 0;
    auto menu = std::make_unique<TMainMenu>();
    menu->Add("&Work")->Add("Own help", VK_F1, [&](TObject*) { ++clicks; });
    shortcut.SetMenu(std::move(menu));
    auto* focus = shortcut.Add<TButton>(10, 10, 75, 25, "Focus");
    shortcut.Show();
    ::SetForegroundWindow(shortcut.Handle());
    focus->SetFocus();
    // The same recorder is still listening from the first half, so its 100 has to go before the
    // second form's press is judged.
    help.Contexts.clear();
    PressKeyOnKeyboard(VK_F1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(help.Contexts.empty());
}

namespace {

// Whether the thread's menu bar took the keyboard, seen from inside its loop
// by a timer that then ends it, or from outside when it did not.
bool MenuLoopEntered = false;

// A hook procedure gets no pointer of the caller's, so it reports through the global
// MenuLoopEntered. It is called for messages sent to the thread's windows, and WM_ENTERMENULOOP is
// sent as a menu's own loop begins.
LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam)
{
    // The test for HC_ACTION also leaves out negative codes, which a hook must not process. Each
    // call is passed on below whatever the code was.
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ENTERMENULOOP)
        MenuLoopEntered = true;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A timer procedure is called when its message is dispatched, and the menu's own loop dispatches
// messages too. That is how this runs while the menu holds the thread.
void CALLBACK EndMenuMode(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // EndMenu is called only while the thread is in menu mode, so a tick that comes when the keys
    // left the menu alone does nothing.
    if (::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE))
        ::EndMenu();
}

// Whether the keys put the thread's menu bar into its loop; a timer ends the
// loop again, which would otherwise keep the keys that follow.
bool MenuModeAfter(const std::function<void()>& keys)
{
    // The flag is global and would still be set from an earlier call that did enter the menu.
    MenuLoopEntered = false;
    // Hooks this thread alone. The handle object unhooks at the end of the function, after the
    // last messages have been pumped.
    UniqueHook watch(::SetWindowsHookExW(WH_CALLWNDPROC, &WatchMenuLoop, nullptr, ::GetCurrentThreadId()));
    // With no window given, the system picks the timer's number, and the returned one is needed to
    // stop it. The timer must run before the keys go out, since a menu loop they start would
    // otherwise have nothing to end it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, &EndMenuMode);
    keys();
    // The timer's time, in case the keys left the menu alone.
    const DWORD start = ::GetTickCount();
    // 400 ms is longer than the timer's 300, so a tick falls due while messages are still pumped.
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 32.
    while (::GetTickCount() - start < 400)
        PumpMessages();
    ::KillTimer(nullptr, timer);
    return MenuLoopEntered;
}

} // namespace

TEST(MenuBar, AShortcutWithAltLeavesTheMenuBarAloneAndTheNextKeyReachesTheForm)
{
    TForm form;
    int undone = 0;
    int redone = 0;
    auto menu = std::make_unique<TMainMenu>();
    TMenuItem* work = menu->Add("&Work");
    work->Add("Undo move", scAlt | VK_BACK, [&](TObject*) { ++undone; });
    TMenuItem* redo = work->Add("Redo move", scShift | scAlt | VK_BACK, [&](TObject*) { ++redone; });
    // The same command under a second key, so redone counts Ctrl+Y as well as Shift+Alt+Backspace.
    redo->SecondShortCut = scCtrl | 'Y';
    form.SetMenu(std::move(menu));
    form.Show();
    // The keys go to a window of the default procedure's, as the game's views are.
    ::SetForegroundWindow(form.Handle());
    ::SetFocus(form.Handle());

    // Alt let go before Backspace, or after.
    EXPECT_FALSE(MenuModeAfter([] { PressKeysOnKeyboard({VK_MENU, VK_BACK}, {VK_MENU, VK_BACK}); }));
    EXPECT_EQ(undone, 1);
    // Pressed straight after the first Alt+Backspace: a menu bar that had taken the keyboard would
    // swallow this key, and redone would stay 0.
    PressKeysOnKeyboard({VK_CONTROL, 'Y'});
    EXPECT_EQ(redone, 1) << "Ctrl+Y after Alt+Backspace did not reach the form";
    EXPECT_FALSE(MenuModeAfter([] { PressKeysOnKeyboard({VK_MENU, VK_BACK}); }));
    EXPECT_EQ(undone, 2);
    EXPECT_FALSE(MenuModeAfter([] {
        PressKeysOnKeyboard({VK_SHIFT, VK_MENU, VK_BACK}, {VK_MENU, VK_SHIFT, VK_BACK});
    }));
    // One came from Ctrl+Y and one from Shift+Alt+Backspace; undone is not touched by the latter,
    // although the two shortcuts differ only in Shift.
    EXPECT_EQ(redone, 2);
    // Alt alone still gives the menu bar the keyboard, as it always does.
    EXPECT_TRUE(MenuModeAfter([] { PressKeyOnKeyboard(VK_MENU); }));
}

TEST(MenuBar, ATopLevelItemActsOnItsAccessKey)
{
    MenuForm form;
    form.Show();
    form.Focus->SetFocus();
    PressAltLetter(form.Focus->Handle(), 'r');
    // Runs whatever the key left in the queue before the clicks are counted, since a menu's
    // command can arrive as a posted message.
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
    // The tab parts the name from the shortcut, which Windows draws in a column of its own.
    EXPECT_STREQ(text, "Reload current picture\tCtrl+F5");
    ::GetMenuStringA(work, 8, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Hide\tSpace");
    EXPECT_EQ(::GetMenuState(work, 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // No submenu at position 1, which is what lets Randomize act on its access key in the test
    // above.
    EXPECT_EQ(::GetSubMenu(bar, 1), nullptr);
    // The client area keeps its size under the menu bar.
    EXPECT_EQ(form.GetClientWidth(), 760);
    // MenuForm sets its client size before it gets its menu, so the window has to grow by the
    // height of the bar for 520 to remain.
    EXPECT_EQ(form.GetClientHeight(), 520);
}

TEST(ShortCutText, NamesTheKeyAndItsModifiers)
{
    EXPECT_EQ(ShortCutToText(116), "F5");
    // A shortcut is a key code plus modifier bits: 16500 is 16384 for Ctrl plus 116 for F5, and
    // 16474 in the next line is 16384 plus 90, the code of Z.
    EXPECT_EQ(ShortCutToText(16500), "Ctrl+F5");
    EXPECT_EQ(ShortCutToText(16474), "Ctrl+Z");
    EXPECT_EQ(ShortCutToText(82), "R");
    EXPECT_EQ(ShortCutToText(32), "Space");
    EXPECT_EQ(ShortCutToText(scShift | scAlt | 'A'), "Shift+Alt+A");
    EXPECT_EQ(ShortCutToText(0), "");
}

namespace {

// Gives a rectangle as text, such as (40, 30)-(740, 510), so that a failed comparison shows both
// sets of bounds in the test's output.
std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// What a form's window receives from its first message on: how often it is
// made, and the bounds of each move or resize.
struct WindowLog {
    int NonClientCreations = 0;
    int Creations = 0;
    std::vector<std::string> Moves;

    // To be called ahead of the window's own handling, so that a creation the window then refuses
    // is counted as well.
    void Note(HWND wnd, UINT message, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            ++NonClientCreations;
        else if (message == WM_CREATE)
            ++Creations;
        else if (message == WM_WINDOWPOSCHANGED) {
            const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
            // With both flags set the message reports neither a move nor a resize, only a change
            // such as showing or stacking, and is left out. With one flag set, the other change
            // took place and is logged.
            if ((position.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
                RECT bounds{};
                ::GetWindowRect(wnd, &bounds);
                Moves.push_back(Describe(bounds));
            }
        }
    }
};

// A form that makes its window at its final shape, as the game window does.
class ShapedForm : public TForm {
public:
    ShapedForm() : TForm(LaterWindow) {}
    // The window is made in this constructor's body, when Log exists and calls already reach this
    // class's WndProc. Made by the base constructor, its first messages would go to TForm::WndProc
    // and never be logged.
    explicit ShapedForm(TFormShape shape) : TForm(LaterWindow)
    {
        CreateFormWindow(std::move(shape));
        // Splits the log: entries before this count came while the window was being made, later
        // ones from what was done to the finished window.
        MovesWhileMade = Log.Moves.size();
    }
    using TForm::CreateFormWindow;

    WindowLog Log;
    size_t MovesWhileMade = 0;
    // The window answers WM_CREATE with a refusal.
    bool RefuseCreation = false;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Log.Note(Handle(), message, lParam);
        // Answering WM_CREATE with -1 makes the system destroy the window, and the creating call
        // then returns no handle.
        if (message == WM_CREATE && RefuseCreation)
            return -1;
        return TForm::WndProc(message, wParam, lParam);
    }
};

// The same border reached the other way: a window made at once, then restyled and sized.
class RestyledForm : public TForm {
public:
    // The base constructor makes the window before this class's WndProc takes part, so Log misses
    // the creation. It does hold the moves and resizes caused by the two calls here.
    explicit RestyledForm(TFormBorderStyle border)
    {
        SetBorderStyle(border);
        SetClientSize(500, 300);
    }
    WindowLog Log;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Log.Note(Handle(), message, lParam);
        return TForm::WndProc(message, wParam, lParam);
    }
};

// The handler keeps a reference to loads, so the caller's counter must live at least as long as
// the returned menu.
std::unique_ptr<TMainMenu> GameLikeMenu(int& loads)
{
    auto menu = std::make_unique<TMainMenu>();
    TMenuItem* work = menu->Add("&Work");
    work->Add("Load picture", VK_F5, [&loads](TObject*) { ++loads; });
    work->Add("-");
    work->Add("Undo move", scAlt | VK_BACK);
    menu->Add("Down&load pictures")->Add("Game wallpapers");
    menu->Add("&About");
    return menu;
}

// What MenuTexts gives for GameLikeMenu, with two spaces for each level down. A change to that
// menu's items or shortcuts has to be repeated here.
const std::vector<std::wstring> GameLikeMenuTexts{
    L"&Work", L"  Load picture\tF5", L"  -", L"  Undo move\tAlt+BkSp", L"Down&load pictures", L"  Game wallpapers",
    L"&About"};

// The texts of a menu's items, each submenu's after its item, indented.
std::vector<std::wstring> MenuTexts(HMENU menu, const std::wstring& indent = L"")
{
    std::vector<std::wstring> texts;
    // A count of -1, given for an invalid menu, runs the loop not once and gives an empty list.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = L"";
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        // A separator has no text, so it is written as a dash, as it is when the menu is built.
        texts.push_back(indent + (text[0] ? text : L"-"));
        if (HMENU submenu = ::GetSubMenu(menu, i)) {
            const std::vector<std::wstring> inner = MenuTexts(submenu, indent + L"  ");
            texts.insert(texts.end(), inner.begin(), inner.end());
        }
    }
    return texts;
}

std::wstring WindowText(HWND wnd)
{
    // Read as wide characters, so letters outside the system's code page come back intact. A
    // longer caption would be cut at 255 characters.
    wchar_t text[256] = L"";
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// The bounds a window is restored to, in screen coordinates: the placement
// gives them in those of the work area.
RECT RestoredBounds(HWND wnd)
{
    WINDOWPLACEMENT placement{};
    // The system reads this length to know which structure it was given, so it must be set before
    // the call.
    placement.length = sizeof placement;
    ::GetWindowPlacement(wnd, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &monitor);
    ::OffsetRect(&placement.rcNormalPosition, monitor.rcWork.left - monitor.rcMonitor.left,
                 monitor.rcWork.top - monitor.rcMonitor.top);
    // With a task bar 40 pixels high along the top, the work area starts at 40 and the monitor at
    // 0, so a stored top of 10 is 50 on the screen.
    return placement.rcNormalPosition;
}

// Windows gives every top-level window WS_CLIPSIBLINGS, and one with a
// caption the raised edge.
const DWORD SizeableStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD SingleStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD FormExStyle = WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;

// Border, ExStyle, WithMenu, Bounds, Minimum and Maximized go into the shape. StyleSeen and
// ExStyleSeen are the complete styles that the finished window must show.
struct ShapeCase {
    const char* Name;
    TFormBorderStyle Border;
    DWORD ExStyle;
    bool WithMenu;
    RECT Bounds;
    SIZE Minimum;
    bool Maximized;
    DWORD StyleSeen;
    DWORD ExStyleSeen;
};

} // namespace

TEST(FormMadeAtItsShape, HasTheStylesMenuCaptionBoundsAndMinimumGivenAndIsNeitherMovedNorSizedBeforeItShows)
{
    // The 4000 by 3000 bounds matter on smaller screens, where the system by default limits a
    // sizeable window to about the size of the screen; the form has to lift that limit. Maximised
    // cases check that the bounds to restore are kept though the window does not have them yet.
    const ShapeCase cases[] = {
        {"sizeable, with a menu bar, taking dropped files", TFormBorderStyle::Sizeable, WS_EX_ACCEPTFILES, true,
         {40, 30, 740, 510}, {600, 400}, false, SizeableStyle, FormExStyle | WS_EX_ACCEPTFILES},
        {"single, with a menu bar", TFormBorderStyle::Single, 0, true, {120, 90, 620, 390}, {300, 200}, false,
         SingleStyle, FormExStyle},
        {"dialog", TFormBorderStyle::Dialog, 0, false, {200, 150, 540, 310}, {200, 100}, false, DialogStyle,
         FormExStyle | WS_EX_DLGMODALFRAME},
        {"larger than the screen", TFormBorderStyle::Sizeable, 0, true, {-50, -40, 3950, 2960}, {760, 540}, false,
         SizeableStyle, FormExStyle},
        {"maximised", TFormBorderStyle::Sizeable, 0, true, {60, 50, 860, 610}, {760, 540}, true,
         SizeableStyle | WS_MAXIMIZE, FormExStyle},
        {"maximised, restored larger than the screen", TFormBorderStyle::Sizeable, 0, true, {10, 10, 4010, 3010},
         {760, 540}, true, SizeableStyle | WS_MAXIMIZE, FormExStyle},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the form, so it outlives the menu whose handler refers to it.
        int loads = 0;
        TFormShape shape;
        // The dash and the Danish letters must come through from this narrow string to the wide
        // text read back from the window.
        shape.Caption = "Tessarine \u2013 \u00c6r\u00f8";
        shape.BorderStyle = c.Border;
        shape.ExStyle = c.ExStyle;
        if (c.WithMenu)
            shape.Menu = GameLikeMenu(loads);
        shape.Bounds = c.Bounds;
        shape.MinimumSize = c.Minimum;
        shape.Maximized = c.Maximized;
        // The shape is moved because it owns its menu. From here on the checks compare with the
        // case, not with the emptied shape.
        ShapedForm form(std::move(shape));
        const HWND wnd = form.Handle();
        ASSERT_NE(wnd, nullptr);

        EXPECT_EQ(form.Log.NonClientCreations, 1);
        EXPECT_EQ(form.Log.Creations, 1);
        // The whole style is compared, and StyleSeen has no WS_VISIBLE in it, so this also shows
        // that the window is still hidden.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(wnd, GWL_STYLE)), c.StyleSeen);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(wnd, GWL_EXSTYLE)), c.ExStyleSeen);
        EXPECT_EQ(::GetWindow(wnd, GW_OWNER), Application().Handle());
        EXPECT_EQ(WindowText(wnd), L"Tessarine \u2013 \u00c6r\u00f8");
        if (c.WithMenu) {
            ASSERT_NE(form.GetMenu(), nullptr);
            EXPECT_EQ(::GetMenu(wnd), form.GetMenu()->Handle());
            EXPECT_EQ(MenuTexts(::GetMenu(wnd)), GameLikeMenuTexts);
        } else {
            EXPECT_EQ(::GetMenu(wnd), nullptr);
            EXPECT_EQ(form.GetMenu(), nullptr);
        }
        // Asks the system and the form separately: the first reads the window's placement, the
        // second is the form's own answer, and both must give the bounds of the case.
        EXPECT_EQ(Describe(RestoredBounds(wnd)), Describe(c.Bounds));
        EXPECT_EQ(Describe(form.NormalBounds()), Describe(c.Bounds));
        EXPECT_EQ(::IsZoomed(wnd) != FALSE, c.Maximized);
        EXPECT_EQ(form.Maximized(), c.Maximized);
        // A maximised window lies where its screen says, not at the bounds it restores to, so the
        // direct comparison is for the others only.
        if (!c.Maximized) {
            RECT bounds{};
            ::GetWindowRect(wnd, &bounds);
            EXPECT_EQ(Describe(bounds), Describe(c.Bounds));
        }
        // Starts as zeros, so the minimum read back was put there by the window's handling of the
        // message.
        MINMAXINFO limits{};
        ::SendMessageW(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, c.Minimum.cx);
        EXPECT_EQ(limits.ptMinTrackSize.y, c.Minimum.cy);

        RECT clientBeforeShowing{};
        ::GetClientRect(wnd, &clientBeforeShowing);
        form.Show();
        EXPECT_TRUE(::IsWindowVisible(wnd));
        EXPECT_EQ(::IsZoomed(wnd) != FALSE, c.Maximized);
        RECT client{};
        ::GetClientRect(wnd, &client);
        // Showing must not change the client area, or controls laid out in the hidden window would
        // no longer fit it.
        EXPECT_EQ(Describe(client), Describe(clientBeforeShowing));
        // A maximised window is sized to its screen while it is made, before
        // any control of it can be; nothing else moves a window.
        if (c.Maximized) {
            RECT maximised{};
            ::GetWindowRect(wnd, &maximised);
            // One logged move that already has the final bounds, and the next check places it
            // within the making of the window. So Show added none.
            EXPECT_EQ(form.Log.Moves, std::vector<std::string>{Describe(maximised)});
            EXPECT_EQ(form.MovesWhileMade, 1u);
        } else {
            EXPECT_EQ(form.Log.Moves, std::vector<std::string>{});
        }

        if (c.WithMenu) {
            PressKey(wnd, VK_F5);
            EXPECT_EQ(loads, 1);
        }
    }
}

TEST(FormMadeAtItsShape, HasTheStylesOfAFormRestyledToTheSameBorderWhichIsSizedOnTheWay)
{
    for (const TFormBorderStyle border :
         {TFormBorderStyle::Single, TFormBorderStyle::Dialog, TFormBorderStyle::Sizeable}) {
        SCOPED_TRACE(static_cast<int>(border));
        RestyledForm restyled(border);
        TFormShape shape;
        shape.BorderStyle = border;
        // This window is 500 by 300 on the outside, while the restyled form has a client area of
        // that size. The sizes differ, which does no harm, as only the styles are compared.
        shape.Bounds = RECT{100, 100, 600, 400};
        ShapedForm shaped(std::move(shape));
        for (const int kind : {GWL_STYLE, GWL_EXSTYLE})
            EXPECT_EQ(::GetWindowLongW(shaped.Handle(), kind), ::GetWindowLongW(restyled.Handle(), kind)) << kind;
        // Shows that the log does catch moves and resizes, so the empty log of the shaped form
        // counts as evidence.
        EXPECT_FALSE(restyled.Log.Moves.empty());
        EXPECT_TRUE(shaped.Log.Moves.empty());
    }
}

TEST(FormMadeAtItsShape, KeepsTheSizeTheUserCanSizeItTo)
{
    TFormShape shape;
    shape.BorderStyle = TFormBorderStyle::Sizeable;
    shape.Bounds = RECT{50, 40, 850, 640};
    shape.MinimumSize = SIZE{640, 480};
    ShapedForm form(std::move(shape));
    ::SetWindowPos(form.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos asked for 100 by 100; the minimum of the shape holds for a resize from code
    // too.
    EXPECT_EQ(form.GetWidth(), 640);
    EXPECT_EQ(form.GetHeight(), 480);

    // Bounds below the smallest size are made at that size, as a program's sizing would be.
    TFormShape small;
    small.BorderStyle = TFormBorderStyle::Sizeable;
    small.Bounds = RECT{50, 40, 250, 140};
    small.MinimumSize = SIZE{640, 480};
    ShapedForm grown(std::move(small));
    RECT bounds{};
    ::GetWindowRect(grown.Handle(), &bounds);
    // The bounds asked for are 200 by 100. The top left corner stays at 50, 40 and the size rises
    // to the minimum: 50 + 640 = 690 and 40 + 480 = 520.
    EXPECT_EQ(Describe(bounds), Describe(RECT{50, 40, 690, 520}));
}

TEST(FormMadeAtItsShape, HasItsControlsAndTheirFontAtTheScaleOfItsPlace)
{
    const RECT bounds{30, 20, 630, 420};
    const int dpi = DpiOfPlace(bounds);
    TFormShape shape;
    shape.Bounds = bounds;
    ShapedForm form(std::move(shape));
    EXPECT_EQ(form.Dpi(), dpi);
    EXPECT_EQ(DpiOfWindow(form.Handle()), dpi);
    auto* label = form.Add<TLabel>(10, 20);
    // Positions are given in design units and scaled as the control is added: at 144 dpi the 10
    // becomes 15. The font must carry the same scale, or the text would not fit its control.
    EXPECT_EQ(label->GetLeft(), ScaledToDpi(10, dpi));
    EXPECT_EQ(label->GetFont()->Dpi(), dpi);

    // A design that does not fit the screen at the window's scale is laid out at a lower one.
    TFormShape lower;
    lower.Bounds = bounds;
    lower.ControlsDpi = 72;
    ShapedForm shrunk(std::move(lower));
    // The form answers with the scale of its controls, not with that of its window, which may be
    // higher.
    EXPECT_EQ(shrunk.Dpi(), 72);
    // The design is made for 96 dpi, so 100 units become 100 * 72 / 96 = 75.
    EXPECT_EQ(shrunk.Scaled(100), 75);
    EXPECT_EQ(shrunk.GetFont()->Dpi(), 72);
}

TEST(FormMadeAtItsShape, CallsThatNeedTheWindowFailClearlyBeforeItIsMade)
{
    ShapedForm form;
    EXPECT_EQ(form.Handle(), nullptr);
    // Each entry pairs a name for the failure message with a call on the form, whose window is not
    // made yet. A new method that needs the window can be tested by adding it here.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"Add", [&] { form.Add<TLabel>(10, 10); }},
        {"Add (own class)", [&] { form.Add<TPanel>(10, 10, 50, 50); }},
        {"Dpi", [&] { (void)form.Dpi(); }},
        {"Scaled", [&] { (void)form.Scaled(10); }},
        {"SetCaption", [&] { form.SetCaption("Too early"); }},
        {"SetBorderStyle", [&] { form.SetBorderStyle(TFormBorderStyle::Sizeable); }},
        {"SetClientSize", [&] { form.SetClientSize(300, 200); }},
        {"SetBounds", [&] { form.SetBounds(0, 0, 300, 200); }},
        {"SetMenu", [&] { form.SetMenu(std::make_unique<TMainMenu>()); }},
        {"Show", [&] { form.Show(); }},
        {"ShowModal", [&] { form.ShowModal(); }},
        {"SetFullScreen", [&] { form.SetFullScreen(true); }},
    };
    for (const auto& [name, call] : calls) {
        try {
            call();
            // Reached only when the call did not throw. An exception of another type is not caught
            // here and ends the test as a failure.
            ADD_FAILURE() << name << " did not fail";
        } catch (const std::logic_error& e) {
            // The type alone could come from some other check, so the text must say that the
            // window was missing.
            EXPECT_NE(std::string(e.what()).find("not made yet"), std::string::npos) << name << ": " << e.what();
        }
    }
    // The calls left nothing behind: the window is made as if they had not been.
    TFormShape shape;
    shape.Caption = "In time";
    shape.Bounds = RECT{10, 10, 410, 310};
    form.CreateFormWindow(std::move(shape));
    ASSERT_NE(form.Handle(), nullptr);
    // Neither the caption, the menu nor the controls tried above may turn up later: the caption is
    // the shape's, there is no menu and no child window.
    EXPECT_EQ(form.GetCaption(), "In time");
    EXPECT_EQ(::GetMenu(form.Handle()), nullptr);
    EXPECT_EQ(::GetWindow(form.Handle(), GW_CHILD), nullptr);
    EXPECT_FALSE(form.GetVisible());
    EXPECT_EQ(form.Log.NonClientCreations, 1);
    // Once only.
    EXPECT_THROW(form.CreateFormWindow(TFormShape{}), std::logic_error);
    // The refused second call must throw before it makes anything, so the log still shows a single
    // window.
    EXPECT_EQ(form.Log.NonClientCreations, 1);
}

TEST(FormMadeAtItsShape, WhoseWindowTheSystemRefusesThrowsAndHoldsNoMenuThatWentWithIt)
{
    int loads = 0;
    ShapedForm form;
    form.RefuseCreation = true;
    TFormShape shape;
    shape.Menu = GameLikeMenu(loads);
    shape.Bounds = RECT{10, 10, 410, 310};
    EXPECT_THROW(form.CreateFormWindow(std::move(shape)), std::runtime_error);
    EXPECT_EQ(form.Handle(), nullptr);
    // The form keeps its menu object although the window failed.
    ASSERT_NE(form.GetMenu(), nullptr);
    // Destroying a window also destroys the menu attached to it. The menu object must therefore
    // have let go of its handle, or it would later destroy one that is gone and may belong to
    // something else.
    EXPECT_EQ(form.GetMenu()->Handle(), nullptr);
}

TEST(FittingDpi, IsTheHighestScaleAtWhichTheDesignsWindowFitsTheWorkArea)
{
    struct Case {
        int Dpi;
        RECT WorkArea;
    };
    const int designWidth = 760;
    const int designHeight = 520;
    // The areas run from roomy to too small. At 192 dpi the client area alone is 1520 by 1040,
    // which fits 4000 by 3000 but not 1280 by 1024, and 400 by 300 cannot hold even the unscaled
    // 760 by 520.
    for (const Case& c : {Case{96, {0, 0, 1024, 768}}, Case{192, {0, 0, 4000, 3000}}, Case{144, {0, 0, 1024, 768}},
                          Case{192, {0, 0, 1280, 1024}}, Case{192, {0, 0, 400, 300}}}) {
        SCOPED_TRACE(c.Dpi);
        const int fitting = TForm::FittingDpi(TFormBorderStyle::Sizeable, true, designWidth, designHeight, c.Dpi,
                                              c.WorkArea);
        // Works out independently whether the window fits: the design is scaled first, then the
        // frame, caption and menu bar are added around it. The work areas all start at 0, 0, so
        // their right and bottom are their size.
        auto fits = [&](int dpi) {
            RECT window{0, 0, ScaledToDpi(designWidth, dpi), ScaledToDpi(designHeight, dpi)};
            ::AdjustWindowRectEx(&window, SizeableStyle, TRUE, FormExStyle);
            return window.right - window.left <= c.WorkArea.right && window.bottom - window.top <= c.WorkArea.bottom;
        };
        EXPECT_GE(fitting, DesignDpi);
        EXPECT_LE(fitting, c.Dpi);
        // At the design's own scale nothing is claimed, because that is the floor and is given
        // even when the window does not fit.
        if (fitting > DesignDpi) {
            EXPECT_TRUE(fits(fitting));
        }
        if (fitting < c.Dpi) {
            // A scale 4 dpi higher must already be too large, so the answer may fall short of the
            // exact limit, but by less than 4 dpi.
            EXPECT_FALSE(fits(fitting + 4));
        }
    }
    // The design's window fits a roomy screen at the full scale, and a small one at none above the design's.
    EXPECT_EQ(TForm::FittingDpi(TFormBorderStyle::Sizeable, true, designWidth, designHeight, 192, {0, 0, 4000, 3000}),
              192);
    EXPECT_EQ(TForm::FittingDpi(TFormBorderStyle::Sizeable, true, designWidth, designHeight, 192, {0, 0, 400, 300}),
              DesignDpi);
}

namespace {

// All that full screen changes, and leaving it is to bring back.
struct WindowState {
    // Normal is the place the window restores to and Bounds the place it has now. They differ
    // while it is maximised, so full screen must bring back both.
    UINT ShowCommand;
    RECT Normal;
    RECT Bounds;
    LONG Style;
};

WindowState StateOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(window, &placement);
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    // Visibility is left out, so only the frame and state bits are compared. The normal position
    // stays in work area coordinates, as it is only ever compared with another reading of the same
    // kind.
    return {placement.showCmd, placement.rcNormalPosition, bounds,
            ::GetWindowLongW(window, GWL_STYLE) & ~static_cast<LONG>(WS_VISIBLE)};
}

void ExpectSameState(const WindowState& before, const WindowState& after, const char* step)
{
    EXPECT_EQ(after.ShowCommand, before.ShowCommand) << step;
    EXPECT_TRUE(::EqualRect(&after.Normal, &before.Normal)) << step;
    EXPECT_TRUE(::EqualRect(&after.Bounds, &before.Bounds))
        << step << ": " << after.Bounds.left << "," << after.Bounds.top << " " << after.Bounds.right - after.Bounds.left
        << " x " << after.Bounds.bottom - after.Bounds.top << " instead of " << before.Bounds.left << ","
        << before.Bounds.top << " " << before.Bounds.right - before.Bounds.left << " x "
        << before.Bounds.bottom - before.Bounds.top;
    EXPECT_EQ(after.Style, before.Style) << step;
}

void ExpectTheWholeScreen(HWND window)
{
    RECT full{};
    ::GetWindowRect(window, &full);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.top, 0);
    EXPECT_EQ(full.right - full.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(full.bottom - full.top, ::GetSystemMetrics(SM_CYSCREEN));
    // WS_CAPTION is made of two bits, the border and the dialog frame, so this holds only when
    // both are gone.
    EXPECT_FALSE(::GetWindowLongW(window, GWL_STYLE) & WS_CAPTION);
}

struct FullScreenCase {
    const char* Name;
    // The state before full screen, which the form must go on reporting during it and return to
    // after it.
    bool Maximised;
    // What happens while the form is full screen.
    std::function<void(TForm& form)> Meanwhile;
};

void PrintTo(const FullScreenCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FullScreen : public testing::TestWithParam<FullScreenCase> {};

} // namespace

TEST_P(FullScreen, LeftBringsBackExactlyTheWindowBeforeIt)
{
    const FullScreenCase& c = GetParam();
    // The form is made through the application so that minimising and restoring the application
    // takes it along, which two of the cases depend on.
    TForm* form = Application().CreateForm<TForm>();
    form->SetBorderStyle(TFormBorderStyle::Sizeable);
    form->SetBounds(40, 30, 600, 400);
    form->Show();
    if (c.Maximised)
        ::ShowWindow(form->Handle(), SW_MAXIMIZE);
    // Taken after the window is maximised, so it is the state that leaving full screen has to give
    // back.
    const WindowState before = StateOf(form->Handle());
    EXPECT_EQ(::IsZoomed(form->Handle()) != FALSE, c.Maximised);

    form->SetFullScreen(true);
    ExpectTheWholeScreen(form->Handle());
    // During full screen this still tells whether the window underneath was maximised; covering
    // the whole screen does not count as that.
    EXPECT_EQ(form->Maximized(), c.Maximised);
    c.Meanwhile(*form);
    // Minimising and restoring in between must neither end full screen nor leave the window at a
    // smaller size.
    EXPECT_TRUE(form->FullScreen());
    ExpectTheWholeScreen(form->Handle());

    form->SetFullScreen(false);
    ExpectSameState(before, StateOf(form->Handle()), "left");
    EXPECT_EQ(::IsZoomed(form->Handle()) != FALSE, c.Maximised);
    // And once more, from the state it came back to.
    form->SetFullScreen(true);
    // The second round uses the same before, so a small shift in the bounds or a lost style bit on
    // the way back would show.
    ExpectTheWholeScreen(form->Handle());
    form->SetFullScreen(false);
    ExpectSameState(before, StateOf(form->Handle()), "left again");
    // The form was created through the application, so it is destroyed there and not deleted here.
    Application().DestroyForms();
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Windows, FullScreen,
    testing::Values(FullScreenCase{"Normal", false, [](TForm&) {}}, FullScreenCase{"Maximised", true, [](TForm&) {}},
                    // Hidden with the application (the game's Hide) and brought back.
                    FullScreenCase{"NormalAfterTheApplicationMinimised", false,
                                   [](TForm&) {
                                       // Minimised through the application object, but restored by
                                       // a system command sent to its window, the way a click on
                                       // the task bar button would do it.
                                       Application().Minimize();
                                       ::SendMessageW(Application().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
                                   }},
                    FullScreenCase{"MaximisedAfterTheApplicationMinimised", true,
                                   [](TForm&) {
                                       Application().Minimize();
                                       ::SendMessageW(Application().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
                                   }},
                    // Minimised and restored on its own, as the system's minimise-all does.
                    FullScreenCase{"MaximisedAfterTheWindowMinimised", true,
                                   [](TForm& form) {
                                       ::ShowWindow(form.Handle(), SW_MINIMIZE);
                                       ::ShowWindow(form.Handle(), SW_RESTORE);
                                   }},
                    FullScreenCase{"NormalAfterTheWindowMinimised", false,
                                   [](TForm& form) {
                                       ::ShowWindow(form.Handle(), SW_MINIMIZE);
                                       ::ShowWindow(form.Handle(), SW_RESTORE);
                                   }}),
    [](const testing::TestParamInfo<FullScreenCase>& test) { return test.param.Name; });
