#include "gui/DialogService.h"

#include "gui/Application.h"
#include "gui/CentredOnOwner.h"
#include "gui/Form.h"
#include "gui/OtherWindowsDisabled.h"
#include "gui/SystemDialogs.h"
#include "text/WideText.h"

namespace {

class TSystemDialogService final : public TDialogService {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override
    {
        // The owner alone is disabled by the box; the program's other windows
        // would take commands behind it.
        OtherWindowsDisabled disabled(owner);
        CentredOnOwner centred(owner);
        return ::MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), flags);
    }

    int ShowModal(TForm& form) override { return form.ExecuteModal(); }

    void Beep(UINT type) override { ::MessageBeep(type); }

    bool OpenFile(HWND owner, const std::string& filter, std::string& fileName) override
    {
        return ShowSystemOpenDialog(owner, filter, fileName);
    }

    bool SaveFile(HWND owner, const std::string& filter, std::string& fileName) override
    {
        return ShowSystemSaveDialog(owner, filter, fileName);
    }

    bool BrowseForFolder(HWND owner, const std::string& caption, const std::string& root,
                         std::string& folder) override
    {
        return ShowSystemFolderBrowser(owner, caption, root, folder);
    }
};

TSystemDialogService SystemDialogs;
TDialogService* CurrentService = &SystemDialogs;

} // namespace

TDialogService& DialogService()
{
    // No hint stays over a dialog.
    Application().CancelHint();
    return *CurrentService;
}

void SetDialogService(TDialogService* service)
{
    CurrentService = service ? service : &SystemDialogs;
}
