#include "DialogService.h"

#include "Form.h"

namespace {

class TSystemDialogService final : public TDialogService {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override
    {
        return ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    }

    int ShowModal(TForm& form) override { return form.ExecuteModal(); }
};

TSystemDialogService SystemDialogs;
TDialogService* CurrentService = &SystemDialogs;

} // namespace

TDialogService& DialogService()
{
    return *CurrentService;
}

void SetDialogService(TDialogService* service)
{
    CurrentService = service ? service : &SystemDialogs;
}
