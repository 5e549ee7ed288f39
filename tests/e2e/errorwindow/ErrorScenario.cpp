// A real failure in the error window, to be looked at on a real display: a
// window whose first action reads a picture that is not there, under the
// handler protocol of a user action. Once the error window is up it prints
// where its message area lies on the screen, so the scenario can find it in
// a screenshot; it runs until its main window is closed.
#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/Handles.h"
#include "system/ErrorPlatform.h"
#include "system/ErrorForm.h"
#include "system/FilePath.h"
#include "system/Program.h"

#include <windows.h>

#include <cstdio>

namespace {

const UINT WM_LOAD_PICTURE = WM_APP + 1;
const UINT WM_TELL_PLACES = WM_APP + 2;

void ReadPicture(const std::string& fileName)
{
    ::SetLastError(0);
    UniqueFileHandle file(::CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        RaiseError("ReadPicture", "There is no such file.", fileName, "", static_cast<int32_t>(::GetLastError()));
}

void PrintRect(const char* name, HWND wnd)
{
    RECT r{};
    ::GetWindowRect(wnd, &r);
    std::printf("%s %ld %ld %ld %ld\n", name, r.left, r.top, r.right, r.bottom);
}

class ScenarioForm : public TForm {
public:
    ScenarioForm()
    {
        SetCaption("Tessarine error scenario");
        SetBorderStyle(TFormBorderStyle::Single);
        SetClientSize(640, 420);
        Position = TPosition::ScreenCenter;
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LOAD_PICTURE) {
            // Handled inside the error window's modal loop, once it is up.
            ::PostMessageA(Handle(), WM_TELL_PLACES, 0, 0);
            HandleErrors("TScenarioForm::LoadPictureMenuClick", "Failed to load file.",
                         [] { ReadPicture(AddPathDelimiter(GetProgramPath()) + "Missing picture.jpg"); });
            std::printf("closed\n");
            std::fflush(stdout);
            return 0;
        }
        if (message == WM_TELL_PLACES) {
            PrintRect("memo", ErrorForm->MainMemo->Handle());
            PrintRect("okay", ErrorForm->OkayButton->Handle());
            std::fflush(stdout);
            return 0;
        }
        return TForm::WndProc(message, wParam, lParam);
    }
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const TProgram program;
    Application().Initialize();
    Application().SetTitle("Tessarine");
    auto* form = Application().CreateForm<ScenarioForm>();
    Application().CreateForm<TErrorForm>();
    ::ShowWindow(Application().Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    ::PostMessageA(form->Handle(), WM_LOAD_PICTURE, 0, 0);
    Application().Run();
    return 0;
}
