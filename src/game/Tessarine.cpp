#include "../gui/Application.h"
#include "../units/Error.h"
#include "../units/ErrorForm.h"
#include "../units/Install.h"
#include "../units/Program.h"
#include "TessarineDialog.h"

#include <windows.h>

namespace {

const char ProgramTitle[] = "Tessarine";
const char VersionText[] = "Version 2.4, released on 12.05.2003";
const int InstallerHelpContext = 200;
const int LicenceHelpContext = 300;

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (IsAnotherInstanceRunning(ProgramTitle))
        return 0;

    HandleErrors("WinMain", "Failed to perform.", [] {
        Application().Initialize();
        Application().SetTitle(ProgramTitle);
        const bool installer = IsInstallerMode();
        if (installer)
            Application().CreateForm<TInstallForm>();
        else
            Application().CreateForm<TTessarineForm>();
        Application().CreateForm<TErrorForm>();
        if (installer)
            InstallForm->Prepare(ProgramTitle, VersionText, InstallerHelpContext, LicenceHelpContext);
        else
            TessarineForm->BeforeRun();
        Application().Run();
    });

    CloseInstanceMutex();
    return 0;
}
