#include "ScriptedDialogs.h"

#include "gui/Form.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogService(nullptr);
    for (const Expected& left : Script)
        ADD_FAILURE() << "The dialog \"" << (left.What == Kind::Modal ? left.Caption : left.Text)
                      << "\" was expected but not shown.";
}

void ScriptedDialogs::ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer)
{
    Script.push_back(Expected{Kind::MessageBox, text, caption, flags, answer, {}});
}

void ScriptedDialogs::ExpectModal(const std::string& caption, std::function<void(TForm& form)> userActs)
{
    Script.push_back(Expected{Kind::Modal, {}, caption, 0, 0, std::move(userActs)});
}

bool ScriptedDialogs::TakeNext(Kind kind, const std::string& shown, Expected& next)
{
    if (Script.empty()) {
        ADD_FAILURE() << "Unexpected dialog \"" << shown << "\".";
        return false;
    }
    next = Script.front();
    Script.pop_front();
    if (next.What != kind) {
        ADD_FAILURE() << "The dialog \"" << shown << "\" came where another kind of dialog was expected.";
        return false;
    }
    return true;
}

int ScriptedDialogs::MessageBox(HWND /*owner*/, const std::string& text, const std::string& caption, UINT flags)
{
    Expected next;
    if (!TakeNext(Kind::MessageBox, text, next))
        return IDCANCEL;
    EXPECT_EQ(text, next.Text);
    EXPECT_EQ(caption, next.Caption);
    EXPECT_EQ(flags, next.Flags) << "for the message box \"" << text << "\"";
    return next.Answer;
}

int ScriptedDialogs::ShowModal(TForm& form)
{
    const std::string caption = form.GetCaption();
    Expected next;
    if (!TakeNext(Kind::Modal, caption, next))
        return mrCancel;
    EXPECT_EQ(caption, next.Caption);
    form.ModalResult = mrNone;
    form.Show();
    if (next.UserActs)
        next.UserActs(form);
    form.Hide();
    const int result = form.ModalResult == mrNone ? mrCancel : form.ModalResult;
    form.ModalResult = mrNone;
    return result;
}
