#include "game/window/RunningGame.h"
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "system/AboutForm.h"
#include "system/ErrorPlatform.h"
#include "system/ErrorForm.h"
#include "system/HelpDocument.h"
#include "install/Install.h"
#include "install/RaisedWork.h"
#include "system/Program.h"
#include "system/Settings.h"

#include <windows.h>

#include <string>

namespace {

// A message the system failed to give is no reason to end the game; it is only logged.
void LogMessageFailure(BOOL answer, DWORD error)
{
    TErr failure;
    failure.Raise(ErrorPlace("WinMain"), "The system gave no message; the game went on.",
                  "GetMessageW answered " + std::to_string(answer), {}, static_cast<int32_t>(error));
    failure.Trap(ErrorPlace("WinMain"));
    LogFailure("Failed to get a message.", failure);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const TProgram program;
    // The installer's work with raised rights runs while the installer that
    // started it waits, holding the single-instance guard for both.
    if (IsRaisedWorkRun(TInstallPlaces::System()))
        return RunRaisedWork(TInstallPlaces::System(), Settings::ProgramName);
    if (IsAnotherInstanceRunning(Settings::ProgramName)) {
        // The game runs already: it takes this start's file, a full path
        // from this start's folder, and comes to the front.
        if (!IsInstallerMode())
            HandOverToRunningGame(GetProgramFileParameter(1));
        return 0;
    }

    HandleErrors("WinMain", "Failed to perform.", [] {
        Application().Initialize();
        Application().OnMessageFailure = &LogMessageFailure;
        Application().SetTitle(Settings::ProgramName);
        BindHelpDocument();
        const bool installer = IsInstallerMode();
        if (installer)
            Application().CreateForm<TInstallForm>();
        else
            Application().CreateForm<TTessarineForm>();
        // Both exist for the run, but are made when first wanted: most sessions show neither.
        MakeErrorFormOnFirstUse();
        MakeAboutFormOnFirstUse();
        if (installer)
            InstallForm->Prepare(Settings::ProgramName, Settings::VersionText, InstallerHelpTopic,
                                 LicenceHelpTopic);
        else
            TessarineForm->BeforeRun();
        Application().Run();
    });

    CloseInstanceMutex();
    return 0;
}
