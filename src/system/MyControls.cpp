#include "system/MyControls.h"

#include "gui/StdCtrls.h"
#include "text/AsciiText.h"
#include "system/Dialogs.h"
#include "system/ErrorPlatform.h"

#include <windows.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The box is a drop-down list: it can only show one of its items, so a text
// that is none of them becomes a new last item.
void ShowText(TComboBox* box, const std::string& text)
{
    if (box == nullptr)
        return;
    std::vector<std::string> items;
    for (int i = 0; i < box->GetItemCount(); ++i) {
        items.push_back(box->GetItem(i));
        if (items.back() == text) {
            box->SetItemIndex(i);
            return;
        }
    }
    items.push_back(text);
    box->SetItems(items);
    box->SetItemIndex(static_cast<int>(items.size()) - 1);
}

// Whether the window and every parent above it take input.
bool CanFocus(HWND wnd)
{
    if (!::IsWindowVisible(wnd))
        return false;
    for (HWND w = wnd; w != nullptr; w = (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
        if (!::IsWindowEnabled(w))
            return false;
    return true;
}

} // namespace

int GetIntFromComboBox(TComboBox* box, int minimum, int maximum, int defaultValue)
{
    int number = defaultValue;
    const bool read = TrapErrors("GetIntFromComboBox", [&] {
        if (box == nullptr)
            RaiseError("GetIntFromComboBox", "There is no combo box.");
        const std::string text = box->GetText();
        if (!text.empty()) {
            const std::optional<int32_t> parsed = ParseDecimalInt(text);
            if (!parsed)
                RaiseError("GetIntFromComboBox", "Invalid integer.", text);
            number = *parsed;
        }
        // Recorded, not thrown: the warning below serves both causes.
        if (number < minimum || number > maximum) {
            const ErrorPlace place("GetIntFromComboBox");
            Err.Raise(place, "(sVal < pMin) || (sVal > pMax)");
        }
    });
    if (read)
        return number;
    Err.Raised = false;
    ShowWarning("Integer value outside limits.\nIt will be set to default.\n    * Minimum = " +
                std::to_string(minimum) + "\n    * Maximum = " + std::to_string(maximum) +
                "\n    * Default = " + std::to_string(defaultValue));
    MyFocusControl(box);
    ShowText(box, std::to_string(defaultValue));
    return defaultValue;
}

int GetIntFromComboBox(TComboBox* box)
{
    return GetIntFromComboBox(box, INT_MIN, INT_MAX, 0);
}

void MyFocusControl(TWinControl* control)
{
    TrapErrors("MyFocusControl", [control] {
        if (control == nullptr || control->Handle() == nullptr)
            RaiseError("MyFocusControl", "There is no control.");
        if (!CanFocus(control->Handle()))
            RaiseError("MyFocusControl", "Cannot focus a disabled or invisible window.");
        ::SetLastError(0);
        control->SetFocus();
        if (!control->Focused())
            RaiseLastError("MyFocusControl", "The control did not take the focus.");
    });
    Err.Raised = false;
}
