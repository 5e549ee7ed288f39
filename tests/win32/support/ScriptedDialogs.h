#pragma once

#include "gui/DialogService.h"

#include <deque>
#include <functional>
#include <string>

// Stands in for the user at every modal dialog while it lives: each dialog
// must be the next one expected, and is answered as scripted. Anything
// unexpected, and anything expected but never shown, fails the test.
class ScriptedDialogs final : public TDialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer);
    // The form with the caption is shown; the user's part runs while it is up
    // (pressing its buttons, say) and its modal result is the answer.
    void ExpectModal(const std::string& caption, std::function<void(TForm& form)> userActs);

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
    int ShowModal(TForm& form) override;

private:
    enum class Kind { MessageBox, Modal };
    struct Expected {
        Kind What;
        std::string Text;
        std::string Caption;
        UINT Flags = 0;
        int Answer = 0;
        std::function<void(TForm& form)> UserActs;
    };
    // The next expected dialog if it is of the kind; a failure otherwise.
    bool TakeNext(Kind kind, const std::string& shown, Expected& next);
    std::deque<Expected> Script;
};
