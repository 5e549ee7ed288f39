// The about window: its texts, its keys, and what its buttons hand to the
// mail program, the shell and the help.
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "support/ErrorWindows.h"
#include "support/Input.h"
#include "support/Launches.h"
#include "support/ScriptedDialogs.h"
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

class AboutWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Err.Clear();
        FunStatContext.Reset(fsPerfect);
    }
    void TearDown() override
    {
        Application().OnHelp = nullptr;
        FunStatContext.Reset(fsPerfect);
    }

    static void Click(TWinControl* button) { ::SendMessageA(button->Handle(), BM_CLICK, 0, 0); }

    // Shows the window as the About command does, with the user's part while it is up.
    bool ShowWith(std::function<void(TAboutForm& form)> userActs)
    {
        Dialogs.ExpectModal("About", [this, userActs](TForm&) { userActs(Form); });
        return Form.Dialog();
    }

    ScriptedDialogs Dialogs;
    RecordedLaunches Launches;
    TAboutForm Form;
};

} // namespace

TEST_F(AboutWindow, ShowsTheProgramItsAuthorAndTheButtons)
{
    EXPECT_EQ(AboutForm, &Form);
    EXPECT_EQ(Form.GetCaption(), "About");
    EXPECT_EQ(Form.GetClientWidth(), 510);
    EXPECT_EQ(Form.GetClientHeight(), 355);
    EXPECT_EQ(Form.ProgramNamePanel->GetCaption(), "Tessarine");
    EXPECT_EQ(Form.ProgramNamePanel->GetFont()->Style().Name, "Comic Sans MS");
    EXPECT_TRUE(Form.ProgramNamePanel->GetFont()->Style().Bold);
    EXPECT_TRUE(Form.ProgramNamePanel->GetFont()->Style().Italic);
    EXPECT_EQ(Form.ProgramVersionLabel->GetCaption(), "Version 2.4, released on 12.05.2003");
    EXPECT_EQ(Form.AuthorLabel->GetCaption(), Settings::AuthorText);
    EXPECT_EQ(Form.ProgramsLabel->GetCaption(), Settings::ProgramsText);
    EXPECT_EQ(Form.OkayButton->GetCaption(), "&Okay");
    EXPECT_EQ(Form.CancelButton->GetCaption(), "&Cancel");
    EXPECT_EQ(Form.SendEmailButton->GetCaption(), "Send me an email");
    EXPECT_EQ(Form.SendEmail2Button->GetCaption(), "Send me an email (2)");
    EXPECT_EQ(Form.VisitMySiteButton->GetCaption(), "Visit my site");
    EXPECT_EQ(Form.VisitMySite2Button->GetCaption(), "Visit my site (2)");
    EXPECT_EQ(Form.LicenseTermsButton->GetCaption(), "License terms");
    EXPECT_EQ(Form.VisitMySiteButton->GetHint(),
              "If this doesn't work, try \"Visit my site (2)\" (or an online search engine)");
    EXPECT_TRUE(Form.VisitMySiteButton->GetShowHint());
    // The texts fit their places: the wrapped ones in their lines, all inside the window.
    EXPECT_LE(Form.ProgramsLabel->GetHeight(), 30);
    EXPECT_LE(Form.AuthorLabel->GetHeight(), 13);
    EXPECT_LE(Form.ProgramVersionLabel->GetHeight(), 13);
}

TEST_F(AboutWindow, OpensWithCancelFocusedAndAnswersItsTwoButtons)
{
    bool cancelFocused = false;
    EXPECT_TRUE(ShowWith([&](TAboutForm& form) {
        cancelFocused = form.CancelButton->Focused();
        Click(form.OkayButton);
    }));
    EXPECT_TRUE(cancelFocused);
    EXPECT_FALSE(Form.GetVisible());
    EXPECT_FALSE(ShowWith([](TAboutForm& form) { Click(form.CancelButton); }));
    EXPECT_FALSE(ShowWith([](TAboutForm&) {}));
}

TEST_F(AboutWindow, EnterPressesOkayItsDefaultButtonOrTheFocusedOne)
{
    EXPECT_EQ(Form.GetDefaultButton(), Form.OkayButton);
    EXPECT_TRUE(ShowWith([](TAboutForm& form) {
        form.OkayButton->SetFocus();
        PressKey(form.OkayButton->Handle(), VK_RETURN);
    }));
    // Opened, Cancel has the focus, and Enter presses it, as in any dialog.
    EXPECT_FALSE(ShowWith([](TAboutForm& form) { PressKey(form.CancelButton->Handle(), VK_RETURN); }));
    // The licence button, focused, shows its terms.
    RecordedHelp help;
    EXPECT_TRUE(ShowWith([](TAboutForm& form) {
        form.LicenseTermsButton->SetFocus();
        PressKey(form.LicenseTermsButton->Handle(), VK_RETURN);
        form.OkayButton->SetFocus();
        PressKey(form.OkayButton->Handle(), VK_RETURN);
    }));
    EXPECT_EQ(help.Contexts, std::vector<int>{300});
}

TEST_F(AboutWindow, F1ShowsTheLicenceTermsItsTopic)
{
    // As the game window's preparation sets it.
    Form.HelpContext = 300;
    RecordedHelp help;
    bool open = false;
    EXPECT_TRUE(ShowWith([&](TAboutForm& form) {
        PressKey(form.CancelButton->Handle(), VK_F1);
        form.VisitMySiteButton->SetFocus();
        PressKey(form.VisitMySiteButton->Handle(), VK_F1);
        open = form.GetVisible();
        form.OkayButton->Click();
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(help.Contexts, (std::vector<int>{300, 300}));
    EXPECT_TRUE(Launches.ShellCalls.empty());
}

TEST_F(AboutWindow, F1PressedOnTheKeyboardOnceAsksForItsTopicOnce)
{
    Form.HelpContext = 300;
    RecordedHelp help;
    EXPECT_TRUE(ShowWith([&](TAboutForm& form) {
        ::SetForegroundWindow(form.Handle());
        form.CancelButton->SetFocus();
        PressKeyOnKeyboard(VK_F1);
        form.OkayButton->Click();
    }));
    EXPECT_EQ(help.Contexts, std::vector<int>{300});
}

TEST_F(AboutWindow, EscapeClosesItWhateverHasTheFocus)
{
    const std::vector<TWinControl*> focusable = {Form.OkayButton,        Form.CancelButton,
                                                 Form.SendEmailButton,   Form.SendEmail2Button,
                                                 Form.VisitMySiteButton, Form.VisitMySite2Button,
                                                 Form.LicenseTermsButton};
    for (TWinControl* control : focusable) {
        bool closed = false;
        EXPECT_FALSE(ShowWith([&](TAboutForm& form) {
            control->SetFocus();
            ASSERT_TRUE(control->Focused()) << control->GetCaption();
            PressKey(control->Handle(), VK_ESCAPE);
            closed = !form.GetVisible();
        }));
        EXPECT_TRUE(closed) << control->GetCaption();
    }
    // No mail, link or help went anywhere on the way.
    EXPECT_TRUE(Launches.ShellCalls.empty());
    EXPECT_TRUE(Launches.MailCalls.empty());
}

TEST_F(AboutWindow, OtherKeysLeaveItOpen)
{
    bool open = false;
    EXPECT_TRUE(ShowWith([&](TAboutForm& form) {
        PressKey(form.SendEmailButton->Handle(), 'X');
        PressKey(form.SendEmailButton->Handle(), VK_F5);
        open = form.GetVisible();
        Click(form.OkayButton);
    }));
    EXPECT_TRUE(open);
}

TEST_F(AboutWindow, TheMailButtonsWriteAboutTheNamedProgramToTheirAddresses)
{
    Form.ProgramNamePanel->SetCaption("Tessarine Gold");
    Click(Form.SendEmailButton);
    Click(Form.SendEmail2Button);
    ASSERT_EQ(Launches.MailCalls.size(), 2u);
    EXPECT_EQ(Launches.MailCalls[0].RecipientAddress, Settings::ContactMailAddress);
    EXPECT_EQ(Launches.MailCalls[1].RecipientAddress, Settings::ContactMailAddress2);
    for (const MailCall& mail : Launches.MailCalls) {
        EXPECT_EQ(mail.Subject, "General comment on Tessarine Gold");
        EXPECT_EQ(mail.NoteText, "Hello!\n\n<Message>\n\nRegards,\n<User name>");
    }
}

TEST_F(AboutWindow, OnAnOldSystemBothMailButtonsOpenAMailLinkToTheFirstAddress)
{
    Launches.MajorVersion = 4;
    Click(Form.SendEmailButton);
    Click(Form.SendEmail2Button);
    EXPECT_TRUE(Launches.MailCalls.empty());
    ASSERT_EQ(Launches.ShellCalls.size(), 2u);
    for (const ShellCall& call : Launches.ShellCalls)
        EXPECT_EQ(call.File, std::string("mailto:") + Settings::ContactMailAddress);
}

TEST_F(AboutWindow, TheSiteButtonsOpenTheirAddresses)
{
    Click(Form.VisitMySiteButton);
    Click(Form.VisitMySite2Button);
    ASSERT_EQ(Launches.ShellCalls.size(), 2u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Settings::WebSiteAddress);
    EXPECT_EQ(Launches.ShellCalls[1].File, Settings::WebSiteAddress2);
    for (const ShellCall& call : Launches.ShellCalls) {
        EXPECT_EQ(call.Mask, 0x480u);
        EXPECT_EQ(call.Parameters, std::nullopt);
        EXPECT_EQ(call.Directory, std::nullopt);
        EXPECT_EQ(call.Show, SW_SHOWNORMAL);
    }
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(AboutWindow, ASiteThatCannotBeOpenedIsReported)
{
    TErrorForm errorWindow;
    std::string shown;
    ExpectErrorWindow(Dialogs, errorWindow, shown);
    Launches.ShellError = ERROR_NO_ASSOCIATION;
    Click(Form.VisitMySite2Button);
    EXPECT_TRUE(shown.starts_with("DESCRIPTION\r\nFailed to open link.\r\n")) << shown;
    EXPECT_NE(shown.find("* Function: \"RunFile\""), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string("* Parameter 1: \"") + Settings::WebSiteAddress2 + "\""), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("* System error code: 1155"), std::string::npos) << shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(AboutWindow, TheLicenceButtonShowsTheLicenceTermsOfTheHelp)
{
    std::vector<int> contexts;
    Application().OnHelp = [&](const std::string&, int context) {
        contexts.push_back(context);
        return true;
    };
    Click(Form.LicenseTermsButton);
    EXPECT_EQ(contexts, std::vector<int>{300});
}

TEST_F(AboutWindow, TheGameWindowsPreparationFillsItIn)
{
    Form.ProgramNamePanel->SetCaption("");
    Form.ProgramVersionLabel->SetCaption("");
    TTessarineForm game;
    game.BeforeRun();
    EXPECT_EQ(Form.HelpContext, 300);
    EXPECT_EQ(Form.ProgramNamePanel->GetCaption(), "Tessarine");
    EXPECT_EQ(Form.ProgramNamePanel->GetFont()->Style().Height, -40);
    EXPECT_EQ(Form.ProgramNamePanel->GetFont()->Style().Name, "Comic Sans MS");
    EXPECT_EQ(Form.ProgramVersionLabel->GetCaption(), "Version 2.4, released on 12.05.2003");
    EXPECT_FALSE(Err.Raised);
}
