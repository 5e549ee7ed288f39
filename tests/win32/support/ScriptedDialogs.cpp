#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogService(nullptr);
    for (const Expected& left : Script)
        ADD_FAILURE() << "The message box \"" << left.Text << "\" was expected but not shown.";
}

void ScriptedDialogs::ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer)
{
    Script.push_back(Expected{text, caption, flags, answer});
}

int ScriptedDialogs::MessageBox(HWND /*owner*/, const std::string& text, const std::string& caption, UINT flags)
{
    if (Script.empty()) {
        ADD_FAILURE() << "Unexpected message box \"" << text << "\" captioned \"" << caption << "\".";
        return IDCANCEL;
    }
    const Expected next = Script.front();
    Script.pop_front();
    EXPECT_EQ(text, next.Text);
    EXPECT_EQ(caption, next.Caption);
    EXPECT_EQ(flags, next.Flags) << "for the message box \"" << text << "\"";
    return next.Answer;
}
