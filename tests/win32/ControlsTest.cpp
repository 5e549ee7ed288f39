// The controls of the form library: real windows of the standard classes,
// placed where their coordinates say, driven with real messages.
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/GdiHandles.h"
#include "gui/StdCtrls.h"
#include "support/Input.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

std::string ClassOf(HWND wnd)
{
    char name[64] = {};
    ::GetClassNameA(wnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND wnd)
{
    char text[256] = {};
    ::SendMessageA(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

RECT BoundsInParent(HWND wnd)
{
    RECT r{};
    ::GetWindowRect(wnd, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class Controls : public testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(500, 400);
        Form.Show();
    }
    TForm Form;
};

} // namespace

TEST_F(Controls, AreWindowsOfTheStandardClassesPlacedInTheirParent)
{
    auto* panel = Form.Add<TPanel>(5, 5, 320, 175);
    auto* label = panel->Add<TLabel>(10, 35);
    label->SetCaption("Columns");
    auto* combo = panel->Add<TComboBox>(55, 30, 50, 21);
    auto* check = panel->Add<TCheckBox>(130, 30, 120, 17, "Allow &flipping pieces");
    auto* group = Form.Add<TGroupBox>(330, 0, 160, 300, "Puzzle picture");
    auto* edit = group->Add<TEdit>(5, 20, 150, 21);
    auto* memo = group->Add<TMemo>(5, 50, 150, 100);
    auto* button = group->Add<TButton>(5, 160, 75, 25, "&Okay");

    struct Expected {
        TWinControl* Control;
        const char* Class;
        RECT Bounds;
    };
    const Expected expected[] = {
        {label, "Static", {10, 35, 10 + label->GetWidth(), 35 + label->GetHeight()}},
        {combo, "ComboBox", {55, 30, 105, 30 + combo->GetHeight()}},
        {check, "Button", {130, 30, 250, 47}},
        {group, "Button", {330, 0, 490, 300}},
        {edit, "Edit", {5, 20, 155, 41}},
        {memo, "Edit", {5, 50, 155, 150}},
        {button, "Button", {5, 160, 80, 185}},
    };
    for (const Expected& e : expected) {
        EXPECT_STRCASEEQ(ClassOf(e.Control->Handle()).c_str(), e.Class);
        const RECT r = BoundsInParent(e.Control->Handle());
        EXPECT_EQ(r.left, e.Bounds.left) << e.Class;
        EXPECT_EQ(r.top, e.Bounds.top) << e.Class;
        EXPECT_EQ(r.right, e.Bounds.right) << e.Class;
        EXPECT_EQ(r.bottom, e.Bounds.bottom) << e.Class;
        EXPECT_EQ(e.Control->GetLeft(), e.Bounds.left);
        EXPECT_EQ(e.Control->GetTop(), e.Bounds.top);
    }
    EXPECT_EQ(::GetParent(label->Handle()), panel->Handle());
    EXPECT_EQ(TextOf(label->Handle()), "Columns");
    EXPECT_EQ(TextOf(check->Handle()), "Allow &flipping pieces");
    EXPECT_EQ(TextOf(group->Handle()), "Puzzle picture");
    // A group box's client area is all of it: children are placed from its corner.
    EXPECT_EQ(group->GetClientWidth(), 160);
    EXPECT_EQ(group->GetClientHeight(), 300);
}

TEST_F(Controls, TakeTheFontOfTheirParentOrTheirOwn)
{
    auto* panel = Form.Add<TPanel>(5, 5, 320, 175);
    panel->SetFont(TFontStyle{"Comic Sans MS", -30, true, true});
    auto* inPanel = panel->Add<TLabel>(10, 10);
    auto* onForm = Form.Add<TLabel>(10, 200);
    auto fontOf = [](TWinControl* c) {
        LOGFONTA font{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(c->Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
        return font;
    };
    EXPECT_EQ(fontOf(inPanel).lfHeight, -30);
    EXPECT_STREQ(fontOf(inPanel).lfFaceName, "Comic Sans MS");
    EXPECT_EQ(fontOf(inPanel).lfWeight, FW_BOLD);
    EXPECT_TRUE(fontOf(inPanel).lfItalic);
    EXPECT_EQ(fontOf(onForm).lfHeight, -11);
    EXPECT_STREQ(fontOf(onForm).lfFaceName, "Tahoma");
}

TEST_F(Controls, ALabelTakesTheSizeOfItsTextOrWrapsAtItsWidth)
{
    auto* label = Form.Add<TLabel>(10, 10);
    label->SetCaption("Short");
    const int shortWidth = label->GetWidth();
    label->SetCaption("A much longer text than the short one");
    EXPECT_GT(label->GetWidth(), shortWidth);
    const int lineHeight = label->GetHeight();
    EXPECT_GT(lineHeight, 0);

    auto* wrapped = Form.Add<TLabel>(10, 50, 120, 13);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption("The program can be reinstalled without the need to uninstall its previous version.");
    EXPECT_EQ(wrapped->GetWidth(), 120);
    EXPECT_GE(wrapped->GetHeight(), 3 * lineHeight);

    auto* fixed = Form.Add<TLabel>(10, 150, 295, 13);
    fixed->SetAutoSize(false);
    fixed->SetAlignment(TAlignment::Center);
    fixed->SetCaption("Version 2.4");
    EXPECT_EQ(fixed->GetWidth(), 295);
    EXPECT_EQ(fixed->GetHeight(), 13);
    EXPECT_EQ(::GetWindowLongA(fixed->Handle(), GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
}

TEST_F(Controls, AComboBoxListsItsItemsAndKnowsTheSelectedOne)
{
    auto* combo = Form.Add<TComboBox>(55, 30, 50, 21);
    std::vector<std::string> numbers;
    for (int n = 5; n <= 30; ++n)
        numbers.push_back(std::to_string(n));
    combo->SetItems(numbers);
    combo->SetDropDownCount(20);
    EXPECT_EQ(combo->GetItemCount(), 26);
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->GetText(), "");
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->GetText(), "7");
    EXPECT_EQ(combo->GetItem(25), "30");
    EXPECT_EQ(combo->GetItem(26), "");
    // The open list shows 20 items at once.
    ::SendMessageA(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo->Handle(), &info));
    RECT list{};
    ::GetClientRect(info.hwndList, &list);
    const int itemHeight = static_cast<int>(::SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(itemHeight, 0);
    EXPECT_EQ((list.bottom - list.top) / itemHeight, 20);
    ::SendMessageA(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    // Only the listed items can be chosen: the box has no edit field.
    EXPECT_EQ(::GetWindowLongA(combo->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    combo->SetFocus();
    EXPECT_TRUE(combo->Focused());
}

TEST_F(Controls, ACheckBoxClickedByTheUserRunsItsEvent)
{
    auto* check = Form.Add<TCheckBox>(130, 55, 70, 17, "Light &grid");
    int clicks = 0;
    check->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, check);
        ++clicks;
    };
    ::SendMessageA(check->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->GetChecked());
    ::SendMessageA(check->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(check->GetChecked());
    check->SetChecked(true);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(check->GetChecked());
}

TEST_F(Controls, ACheckBoxAnswersItsAccessKey)
{
    auto* check = Form.Add<TCheckBox>(130, 55, 70, 17, "Light &grid");
    auto* button = Form.Add<TButton>(10, 10, 75, 25, "&Okay");
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    button->SetFocus();
    PressAltLetter(button->Handle(), 'g');
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->GetChecked());
}

TEST_F(Controls, MemoAndEditHoldTheirTextsAndCanBeReadOnly)
{
    auto* memo = Form.Add<TMemo>(5, 5, 330, 120);
    memo->SetReadOnly(true);
    memo->SetLines({"DESCRIPTION", "Failed to load file.", "", "RAISE CONTEXT"});
    EXPECT_EQ(memo->GetText(), "DESCRIPTION\r\nFailed to load file.\r\n\r\nRAISE CONTEXT");
    EXPECT_EQ(memo->GetLines(), (std::vector<std::string>{"DESCRIPTION", "Failed to load file.", "", "RAISE CONTEXT"}));
    EXPECT_TRUE(memo->GetReadOnly());
    EXPECT_TRUE(::GetWindowLongA(memo->Handle(), GWL_STYLE) & WS_VSCROLL);
    // A long text is not cut at the edit control's default limit. In lines:
    // wrapping one line of that length takes Wine's edit control a minute.
    std::string longText;
    while (longText.size() < 100000)
        longText += std::string(98, 'x') + "\r\n";
    memo->SetText(longText);
    EXPECT_EQ(memo->GetText().size(), longText.size());

    auto* edit = Form.Add<TEdit>(20, 375, 290, 21);
    EXPECT_FALSE(edit->GetReadOnly());
    edit->SetReadOnly(true);
    edit->SetText("C:\\Program Files\\");
    EXPECT_TRUE(edit->GetReadOnly());
    EXPECT_EQ(TextOf(edit->Handle()), "C:\\Program Files\\");
}

TEST_F(Controls, AColouredControlPaintsItsBackgroundInItsColour)
{
    auto* memo = Form.Add<TMemo>(5, 5, 200, 100);
    memo->SetReadOnly(true);
    memo->SetColor(RGB(10, 200, 30));
    HBRUSH brush = nullptr;
    {
        const WindowDc dc(memo->Handle());
        brush = reinterpret_cast<HBRUSH>(::SendMessageA(Form.Handle(), WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc.Get()),
                                                        reinterpret_cast<LPARAM>(memo->Handle())));
        EXPECT_EQ(::GetBkColor(dc.Get()), RGB(10, 200, 30));
    }
    LOGBRUSH logBrush{};
    ASSERT_TRUE(::GetObjectA(brush, sizeof logBrush, &logBrush));
    EXPECT_EQ(logBrush.lbColor, RGB(10, 200, 30));
}

// A procedure put in front of a control's, as a tooltip puts its own; it counts what it sees.
LRESULT CALLBACK CountingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR counter)
{
    ++*reinterpret_cast<int*>(counter);
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(wnd, &CountingProc, id);
    return ::DefSubclassProc(wnd, message, wParam, lParam);
}

TEST_F(Controls, AControlBehindAnotherProcedureKeepsItsMessagesAndGoesCleanly)
{
    auto* group = Form.Add<TGroupBox>(5, 5, 300, 200, "Options");
    auto* check = group->Add<TCheckBox>(10, 20, 120, 17, "Light &grid");
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    HWND wnd = check->Handle();
    int seen = 0;
    ASSERT_TRUE(::SetWindowSubclass(wnd, &CountingProc, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    EXPECT_EQ(TWinControl::FromHandle(wnd), check);
    ::SendMessageA(wnd, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->GetChecked());
    const int seenBeforeDestruction = seen;
    EXPECT_GT(seenBeforeDestruction, 0);
    group->DestroyChild(check);
    EXPECT_FALSE(::IsWindow(wnd));
    // The window's last messages went through the procedure in front, ours behind it, and the class's.
    EXPECT_GT(seen, seenBeforeDestruction);

    // A window of the same class that is not one of ours is not taken for one.
    HWND foreign = ::CreateWindowExW(0, L"BUTTON", L"Foreign", WS_CHILD | BS_AUTOCHECKBOX, 10, 50, 100, 17,
                                     group->Handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(foreign);
    EXPECT_EQ(TWinControl::FromHandle(foreign), nullptr);
    ::DestroyWindow(foreign);
}

TEST_F(Controls, AChildDestroyedAtRunTimeTakesItsWindowAlong)
{
    auto* group = Form.Add<TGroupBox>(5, 185, 320, 330, "Original picture");
    auto* inside = group->Add<TPanel>(5, 20, 310, 305);
    HWND wnd = inside->Handle();
    ASSERT_TRUE(::IsWindow(wnd));
    group->DestroyChild(inside);
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_THROW(group->DestroyChild(group), std::invalid_argument);
    auto* again = group->Add<TPanel>(5, 20, 100, 100);
    EXPECT_EQ(::GetParent(again->Handle()), group->Handle());
}

TEST_F(Controls, APanelShowsItsCaption)
{
    auto* panel = Form.Add<TPanel>(5, 5, 390, 60);
    panel->SetCaption("Welcome to Tessarine");
    EXPECT_EQ(TextOf(panel->Handle()), "Welcome to Tessarine");
    EXPECT_EQ(TWinControl::FromHandle(panel->Handle()), panel);
}

struct ShiftCase {
    const char* Name;
    WPARAM Flags;
    bool Double;
    TShiftState Expected;
};

void PrintTo(const ShiftCase& c, std::ostream* out)
{
    *out << c.Name;
}

class MouseShift : public testing::TestWithParam<ShiftCase> {};

TEST_P(MouseShift, CarriesExactlyTheMembersHeld)
{
    EXPECT_EQ(MouseShiftState(GetParam().Flags, GetParam().Double).Mask(), GetParam().Expected.Mask());
}

INSTANTIATE_TEST_SUITE_P(
    States, MouseShift,
    testing::Values(ShiftCase{"None", 0, false, {}},
                    ShiftCase{"Left", MK_LBUTTON, false, {TShiftMember::Left}},
                    ShiftCase{"CtrlLeft", MK_CONTROL | MK_LBUTTON, false, {TShiftMember::Ctrl, TShiftMember::Left}},
                    ShiftCase{"ShiftRight", MK_SHIFT | MK_RBUTTON, false, {TShiftMember::Shift, TShiftMember::Right}},
                    ShiftCase{"Middle", MK_MBUTTON, false, {TShiftMember::Middle}},
                    ShiftCase{"DoubleLeft", MK_LBUTTON, true, {TShiftMember::Left, TShiftMember::Double}}),
    [](const testing::TestParamInfo<ShiftCase>& test) { return std::string(test.param.Name); });

TEST(KeyboardShift, ReadsTheModifiersHeld)
{
    EXPECT_TRUE(KeyboardShiftState().Empty());
    {
        HeldKeys keys{VK_CONTROL, VK_MENU};
        EXPECT_EQ(KeyboardShiftState(), (TShiftState{TShiftMember::Ctrl, TShiftMember::Alt}));
        EXPECT_EQ(MouseShiftState(0, false), TShiftState{TShiftMember::Alt});
    }
    HeldKeys shift{VK_SHIFT};
    EXPECT_EQ(KeyboardShiftState(), TShiftState{TShiftMember::Shift});
}
