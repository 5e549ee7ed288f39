// Menu items that can be greyed and that answer to a second key.
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "support/Input.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form with one menu item counts how often that item runs, so the tests can tell which keys and
// commands reach it. Keys are pressed on the focused button, so the form has to catch them from a
// child control. The form must be shown before the button takes the focus.
class UndoForm : public TForm {
public:
    UndoForm()
    {
        SetClientSize(200, 100);
        auto menu = std::make_unique<TMainMenu>();
        TMenuItem* work = menu->Add("&Work");
        Redo = work->Add("Redo move", scShift | scAlt | VK_BACK, [this](TObject*) { ++Redone; });
        Redo->SecondShortCut = scCtrl | 'Y';
        SetMenu(std::move(menu));
        Focus = Add<TButton>(10, 10, 75, 25, "Focus");
    }
    TMenuItem* Redo;
    TButton* Focus;
    int Redone = 0;
};

UINT MenuState(TForm& form, const TMenuItem* item)
{
    return ::GetMenuState(::GetMenu(form.Handle()), static_cast<UINT>(item->Command()), MF_BYCOMMAND);
}

} // namespace

TEST(MenuItem, RunsOnBothOfItsKeysAndShowsOnlyTheFirst)
{
    UndoForm form;
    form.Show();
    form.Focus->SetFocus();
    {
        // The block ends the life of the held keys, so Shift and Alt do not mix with the Ctrl+Y
        // that follows.
        HeldKeys held{VK_SHIFT, VK_MENU};
        PressKey(form.Focus->Handle(), VK_BACK, true);
    }
    {
        HeldKeys held{VK_CONTROL};
        PressKey(form.Focus->Handle(), 'Y');
    }
    EXPECT_EQ(form.Redone, 2);
    char text[64] = {};
    ::GetMenuStringA(::GetMenu(form.Handle()), static_cast<UINT>(form.Redo->Command()), text, sizeof text,
                     MF_BYCOMMAND);
    // The second key, Ctrl+Y, is not in the text.
    EXPECT_STREQ(text, "Redo move\tShift+Alt+BkSp");
}

TEST(MenuItem, AGreyedItemRunsNeitherFromTheMenuNorFromItsKeys)
{
    UndoForm form;
    form.Show();
    form.Focus->SetFocus();
    form.Redo->SetEnabled(false);
    EXPECT_TRUE(MenuState(form, form.Redo) & MF_GRAYED);
    {
        HeldKeys held{VK_CONTROL};
        PressKey(form.Focus->Handle(), 'Y');
    }
    ::SendMessageA(form.Handle(), WM_COMMAND, static_cast<WPARAM>(form.Redo->Command()), 0);
    // The command was sent straight to the form, past the system's own greying, so the item itself
    // has to refuse it.
    EXPECT_EQ(form.Redone, 0);

    form.Redo->SetEnabled(true);
    EXPECT_FALSE(MenuState(form, form.Redo) & MF_GRAYED);
    ::SendMessageA(form.Handle(), WM_COMMAND, static_cast<WPARAM>(form.Redo->Command()), 0);
    EXPECT_EQ(form.Redone, 1);
}
