// Shows a failure in the error window and presses its Log button once, in the
// folder it was started from, which is its program folder. Prints what came
// of it: whether the window answered Okay, how many beeps sounded, how many
// messages were shown and what the log beside it holds ("missing", "entry"
// or "other").
#include "gui/Application.h"
#include "gui/DialogService.h"
#include "system/ErrorForm.h"
#include "system/FilePath.h"
#include "system/Program.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class CountingDialogs final : public TDialogService {
public:
    int MessageBox(HWND, const std::string&, const std::string&, UINT) override
    {
        ++Messages;
        return IDOK;
    }
    int ShowModal(TForm& form) override { return form.ExecuteModal(); }
    void Beep(UINT) override { ++Beeps; }
    bool OpenFile(HWND, const std::string&, std::string&) override { return false; }
    bool SaveFile(HWND, const std::string&, std::string&) override { return false; }
    bool BrowseForFolder(HWND, const std::string&, const std::string&, std::string&) override { return false; }

    int Beeps = 0;
    int Messages = 0;
};

std::string LogState(const std::string& path, const std::string& entry)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "missing";
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return content == entry ? "entry" : "other";
}

} // namespace

int main()
{
    const TProgram program;
    Application().Initialize();
    Application().CreateForm<TForm>()->SetCaption("Error log probe");
    Application().CreateForm<TErrorForm>();
    CountingDialogs dialogs;
    SetDialogService(&dialogs);
    ::PostMessageA(ErrorForm->LogButton->Handle(), BM_CLICK, 0, 0);
    ::PostMessageA(ErrorForm->OkayButton->Handle(), BM_CLICK, 0, 0);
    const bool answered = ErrorForm->ShowError("Error", "Failed to load file.", "\r\nREPORT");
    SetDialogService(nullptr);

    const std::string entry = "**********DESCRIPTION\r\nFailed to load file.\r\n\r\nREPORT\r\n**********\r\n";
    std::printf("answered=%d beeps=%d messages=%d log=%s\n", answered ? 1 : 0, dialogs.Beeps, dialogs.Messages,
                LogState(AddPathDelimiter(GetProgramPath()) + "Errors.log", entry).c_str());
    std::fflush(stdout);
    Application().DestroyForms();
    return 0;
}
