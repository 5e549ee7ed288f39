#include "ErrorWindows.h"

void ExpectErrorWindow(ScriptedDialogs& dialogs, TErrorForm& window, std::string& shown, const std::string& caption)
{
    dialogs.ExpectModal(caption, [&window, &shown](TForm&) {
        shown = window.MainMemo->GetText();
        ::SendMessageA(window.OkayButton->Handle(), BM_CLICK, 0, 0);
    });
}
