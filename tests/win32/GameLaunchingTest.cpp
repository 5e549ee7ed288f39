// The game window's commands that hand work to other programs: the picture
// in its own program, the wallpaper site, the help and the about window.
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "support/ErrorWindows.h"
#include "support/Input.h"
#include "support/Launches.h"
#include "support/ScriptedDialogs.h"
#include "support/TessarineFormPeer.h"
#include "system/AboutForm.h"
#include "system/Error.h"
#include "system/ErrorForm.h"
#include "system/FunStatus.h"
#include "system/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives a test a new form whose dialogs are scripted and whose launches are recorded. Members are
// destroyed from the last to the first, so the peer and the form go before the error window, the
// launch record and the dialogs declared above them.
class GameLaunching : public testing::Test {
protected:
    void SetUp() override
    {
        // The error record and the function status outlive a single test, so they are reset before
        // the form is built: what an earlier test left there must not reach this one.
        Err.Clear();
        FunStatContext.Reset(fsPerfect);
        Form = std::make_unique<TTessarineForm>();
        Ui = std::make_unique<TTessarineFormPeer>(*Form);
        Form->ArrangeWindow();
        Form->Show();
    }
    void TearDown() override
    {
        // The application object outlives the test, while a help handler set by a test may capture
        // that test's local variables by reference. Left in place, it would refer to variables
        // that are gone.
        Application().OnHelp = nullptr;
        FunStatContext.Reset(fsPerfect);
    }

    // The leading :: picks the free helper; without it the method would look only at itself. Call
    // this before the command that fails: the window opens during the command, and its text is
    // read from Shown afterwards.
    void ExpectErrorWindow() { ::ExpectErrorWindow(Dialogs, ErrorWindow, Shown); }

    bool ShownHas(const std::string& part) const { return Shown.find(part) != std::string::npos; }

    ScriptedDialogs Dialogs;
    RecordedLaunches Launches;
    TErrorForm ErrorWindow;
    std::string Shown;
    std::unique_ptr<TTessarineForm> Form;
    std::unique_ptr<TTessarineFormPeer> Ui;
};

} // namespace

TEST_F(GameLaunching, OpenPictureHandsThePictureToItsProgram)
{
    ASSERT_NE(Ui->PictureExtensions().find("*.jpg"), std::string::npos) << Ui->PictureExtensions();
    // The title is set directly through the peer, so no such picture has to exist: the launch is
    // recorded and its arguments are compared.
    Ui->ReadTitle("PictureTitle", "C:\\Pictures\\Summer sea.jpg");
    Ui->ColumnsCountComboBox()->SetFocus();
    // The key goes to the combo box that has the focus, which shows that the shortcut works from
    // inside a control and is not swallowed as typed text.
    PressKey(Ui->ColumnsCountComboBox()->Handle(), 'R');
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, "C:\\Pictures\\Summer sea.jpg");
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, std::nullopt);
    EXPECT_EQ(Launches.ShellCalls[0].Show, SW_SHOWNORMAL);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(GameLaunching, OpenPictureRefusesWhatIsNoPicture)
{
    // The first title (the pictures folder and "*"), and paths an options file could hold.
    const std::vector<std::string> titles = {Ui->PictureTitle(), "C:\\Windows\\notepad.exe",
                                             "C:\\Pictures\\Sea.jpg.bat", "C:\\Pictures\\", ""};
    // Each title needs its own expected error window, queued before the click. Sea.jpg.bat is the
    // case that matters for the check: it contains .jpg, but its last extension is what Windows
    // would run.
    for (const std::string& title : titles) {
        Ui->ReadTitle("PictureTitle", title);
        ExpectErrorWindow();
        Form->OpenPictureMenuClick(nullptr);
        EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open file.\r\n")) << Shown;
        EXPECT_TRUE(ShownHas("* Function: \"TTessarineForm::OpenPictureMenuClick\"")) << Shown;
        EXPECT_TRUE(ShownHas("* Description: \"The file is no picture.\"")) << Shown;
        // The report leaves an empty parameter out.
        EXPECT_EQ(ShownHas("* Parameter 1: \"" + title + "\""), !title.empty()) << Shown;
        EXPECT_EQ(FunStatContext.Status, fsPerfect);
    }
    // Checked once after the loop: none of the five titles may have reached the shell.
    EXPECT_TRUE(Launches.ShellCalls.empty());
}

TEST_F(GameLaunching, OpenPictureReportsAPictureTheShellCannotOpen)
{
    Ui->ReadTitle("PictureTitle", "C:\\Pictures\\Gone.png");
    // ERROR_FILE_NOT_FOUND is 2, the system error code that the report must show below. The
    // extension is a picture's, so the form's own check passes and the failure comes from RunFile.
    Launches.ShellError = ERROR_FILE_NOT_FOUND;
    ExpectErrorWindow();
    Form->OpenPictureMenuClick(nullptr);
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open file.\r\n")) << Shown;
    EXPECT_TRUE(ShownHas("* Function: \"RunFile\"")) << Shown;
    EXPECT_TRUE(ShownHas("* Description: \"Failed to run file.\"")) << Shown;
    EXPECT_TRUE(ShownHas("* System error code: 2\r\n")) << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(GameLaunching, GameWallpapersOpensTheWallpaperSite)
{
    Ui->GameWallpapersMenu()->Click();
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Settings::WallpaperSiteAddress);
    EXPECT_EQ(Launches.ShellCalls[0].Mask, 0x480u);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(GameLaunching, GameWallpapersReportsASiteThatCannotBeOpened)
{
    Launches.ShellError = ERROR_NO_ASSOCIATION;
    ExpectErrorWindow();
    Ui->GameWallpapersMenu()->Click();
    EXPECT_TRUE(Shown.starts_with("DESCRIPTION\r\nFailed to open link.\r\n")) << Shown;
    EXPECT_TRUE(ShownHas(std::string("* Parameter 1: \"") + Settings::WallpaperSiteAddress + "\"")) << Shown;
    EXPECT_TRUE(ShownHas("SHOW CONTEXT\r\n* File: \"TessarineFormLaunching.cpp\"\r\n"
                         "* Function: \"TTessarineForm::GameWallpapersMenuClick\""))
        << Shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(GameLaunching, HelpShowsTheGamesTopicOfTheHelpFile)
{
    // Declared before the handler that fills it by reference. The handler returns true and keeps
    // the file and the context for the checks.
    std::vector<std::pair<std::string, int>> asked;
    Application().OnHelp = [&](const std::string& file, int context) {
        asked.emplace_back(file, context);
        return true;
    };
    PressAltLetter(Ui->ColumnsCountComboBox()->Handle(), 'h');
    // Messages still waiting after the key are handled here, before the record is read.
    PumpMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].first.ends_with("\\Help.hlp")) << asked[0].first;
    EXPECT_EQ(asked[0].second, 100);
}

TEST_F(GameLaunching, F1ShowsTheGamesTopicWhateverHasTheFocus)
{
    RecordedHelp help;
    // The casts give the list one element type: a combo box and two check boxes would otherwise be
    // pointers of different types, and the loop would not compile.
    for (TWinControl* control : {static_cast<TWinControl*>(Ui->ColumnsCountComboBox()),
                                 static_cast<TWinControl*>(Ui->AllowFlipCheckBox()),
                                 static_cast<TWinControl*>(Ui->LightGridCheckBox())}) {
        control->SetFocus();
        PressKey(control->Handle(), VK_F1);
    }
    // One press in each of three controls gives the same context three times; a control that kept
    // F1 to itself would leave a gap in the list.
    EXPECT_EQ(help.Contexts, (std::vector<int>{100, 100, 100}));
    EXPECT_TRUE(Launches.ShellCalls.empty());
}

TEST_F(GameLaunching, AboutShowsTheAboutWindow)
{
    TAboutForm about;
    bool shown = false;
    // The callback runs while the window is up as a modal one. Visibility is noted before the
    // click on OK, as the window is hidden again by the time the key press returns to the test.
    Dialogs.ExpectModal("About", [&](TForm& form) {
        shown = form.GetVisible();
        ::SendMessageA(about.OkayButton->Handle(), BM_CLICK, 0, 0);
    });
    PressAltLetter(Ui->ColumnsCountComboBox()->Handle(), 'a');
    PumpMessages();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(about.GetVisible());
}
