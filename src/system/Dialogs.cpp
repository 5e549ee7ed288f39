/*
 * Puts up the application's message boxes and reduces the button pressed to a small answer. The
 * simple boxes go through ShowDialog; QueryYesNoCancel calls the box itself, because ShowDialog's
 * two results could not tell No from Cancel.
 */
#include "system/Dialogs.h"

#include "gui/Application.h"
#include "gui/DialogService.h"

#include <windows.h>

int ShowDialog(const std::string& title, const std::string& text, int flags)
{
    const int answer = Application().MessageBox(text, title, static_cast<UINT>(flags) | MB_TASKMODAL);
    // 0 is no button's value: the box did not show, and the beep stands in for it.
    if (answer == 0)
        BeepWarning();
    return answer == IDOK ? 1 : 2;
}

void ShowInfo(const std::string& text)
{
    ShowDialog("Message", text, MB_OK | MB_ICONINFORMATION);
}

void ShowWarning(const std::string& text)
{
    ShowDialog("Warning", text, MB_OK | MB_ICONEXCLAMATION);
}

bool Query(const std::string& text)
{
    return ShowDialog("Query", text, MB_OKCANCEL | MB_ICONQUESTION) == 1;
}

TQueryAnswer QueryYesNoCancel(const std::string& text)
{
    const int answer =
        Application().MessageBox(text, "Query", MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    if (answer == 0)
        BeepWarning();
    if (answer == IDYES)
        return TQueryAnswer::Yes;
    return answer == IDNO ? TQueryAnswer::No : TQueryAnswer::Cancel;
}

void BeepOk()
{
    DialogService().Beep(MB_OK);
}

void BeepWarning()
{
    DialogService().Beep(MB_ICONEXCLAMATION);
}
