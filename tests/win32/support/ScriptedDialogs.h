#pragma once

#include "gui/DialogService.h"

#include <deque>
#include <string>

// Stands in for the user at every modal dialog while it lives: each dialog
// must be the next one expected, and is answered as scripted. Anything
// unexpected, and anything expected but never shown, fails the test.
class ScriptedDialogs final : public TDialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer);

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;

private:
    struct Expected {
        std::string Text;
        std::string Caption;
        UINT Flags;
        int Answer;
    };
    std::deque<Expected> Script;
};
