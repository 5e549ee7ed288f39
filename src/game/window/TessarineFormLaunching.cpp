// The commands that hand work to other programs, the help and the about window.
#include "game/window/TessarineForm.h"

#include "gui/Application.h"
#include "system/AboutForm.h"
#include "system/File.h"
#include "system/FunStatusPlatform.h"
#include "system/Settings.h"
#include "system/Utilities.h"

void TTessarineForm::OpenPictureMenuClick(TObject*)
{
    HandleStatusErrors("TTessarineForm::OpenPictureMenuClick", "Failed to open file.", [this] {
        // The picture title may come from the options file: only a picture
        // goes to the shell, never a program or a folder.
        if (!PictureExtensions.empty() && MatchesPatterns(GameTable.PictureTitle(), PictureExtensions)) {
            RunFile(GameTable.PictureTitle(), "", "", true, false);
            return;
        }
        RunStatusRoutine("TTessarineForm::OpenPictureMenuClick",
                         [this](TStatusRoutine& routine) { routine.Fail("The file is no picture.", GameTable.PictureTitle()); });
    });
}

void TTessarineForm::GameWallpapersMenuClick(TObject*)
{
    ReportStatusFailure("TTessarineForm::GameWallpapersMenuClick", "Failed to open link.",
                        [] { RunFile(Settings::WallpaperSiteAddress, "", "", true, false); });
}

void TTessarineForm::HelpMenuClick(TObject*)
{
    Application().HelpContext(HelpContext);
}

void TTessarineForm::AboutMenuClick(TObject*)
{
    if (TAboutForm* about = TheAboutForm())
        about->Dialog();
}

void TTessarineForm::FillAboutWindow()
{
    SetUpAboutForm([](TAboutForm& about) {
        about.ProgramNamePanel->SetFontSize(30);
        about.ProgramNamePanel->SetCaption(Settings::ProgramName);
        about.ProgramVersionLabel->SetCaption(Settings::VersionText);
    });
}
