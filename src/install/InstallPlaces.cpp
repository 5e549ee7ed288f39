#include "install/InstallPlaces.h"

#include "system/File.h"
#include "system/ProcessRights.h"
#include "system/Program.h"
#include "gui/UnderWine.h"

TInstallPlaces TInstallPlaces::System()
{
    return TInstallPlaces{
        &GetWideProgramFileName,
        &GetProgramParameter,
        &GetWideProgramFilesPath,
        &GetWideUserProgramFilesPath,
        &GetWideDesktopPath,
        &GetWideProgramsMenuPath,
        &GetWideCommonDesktopPath,
        &GetWideCommonProgramsMenuPath,
        // Wine gives every process an administrator's full rights and asks
        // nobody: the installer goes the way of a player's unraised run on
        // Windows, which Wine's "runas" carries out at once.
        [] { return ::RunsRaised() && !RunsUnderWine(); },
    };
}

TInstallationPlaces PlacesOf(TInstallationKind kind, const TInstallPlaces& places)
{
    if (kind == TInstallationKind::ForAllUsers)
        return {places.CommonDesktopPath(), places.CommonProgramsMenuPath(),
                HKEY_LOCAL_MACHINE, {HKEY_LOCAL_MACHINE}};
    // Wine's shell does not see the classes of the user's hive: the machine's
    // hold the type as well, where Wine looks.
    std::vector<HKEY> fileTypeRoots{HKEY_CURRENT_USER};
    if (RunsUnderWine())
        fileTypeRoots.push_back(HKEY_LOCAL_MACHINE);
    return {places.DesktopPath(), places.ProgramsMenuPath(), HKEY_CURRENT_USER,
            fileTypeRoots};
}
