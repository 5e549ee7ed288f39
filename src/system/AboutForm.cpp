/*
 * Builds the about window in code and gives the rest of the program access to it through a holder
 * that makes it on first use. The constructor lays out the controls, fills them from Settings and
 * ties each button's click to a method of the form. The global AboutForm is set at the end of
 * construction and cleared by the destructor, so it can be null at any time before or after.
 * MakeAboutFormOnFirstUse has to allow the window before TheAboutForm can make it.
 */
#include "system/AboutForm.h"

#include "gui/Application.h"
#include "gui/FormOnFirstUse.h"
#include "system/ErrorPlatform.h"
#include "system/FunStatus.h"
#include "system/HelpDocument.h"
#include "system/Settings.h"
#include "system/Utilities.h"

#include <utility>

TAboutForm* AboutForm = nullptr;

namespace {

// The holder is created by the first call and shared by the three functions below, so a permission
// or a set-up given through one of them counts for the others.
TFormOnFirstUse<TAboutForm>& OnFirstUse()
{
    static TFormOnFirstUse<TAboutForm> form(AboutForm);
    return form;
}

} // namespace

void MakeAboutFormOnFirstUse(bool allowed)
{
    OnFirstUse().Allow(allowed);
}

TAboutForm* TheAboutForm()
{
    return OnFirstUse().Get();
}

void SetUpAboutForm(std::function<void(TAboutForm&)> setUp)
{
    OnFirstUse().WhenMade(std::move(setUp));
}

TAboutForm::TAboutForm()
{
    SetCaption("About");
    SetBorderStyle(TFormBorderStyle::Dialog);
    SetClientSize(510, 355);
    Position = TPosition::MainFormCenter;
    SetShowHint(true);
    // Lets the form's own OnKeyDown see a key before the focused button does; FormKeyDown depends
    // on it.
    KeyPreview = true;

    // The two buttons are centred as a pair: 175 to 250 and 260 to 335 leave 175 free on either
    // side of a client width of 510.
    OkayButton = Add<TBitBtn>(175, 320, 75, 25, "&Okay", TGlyph::Ok);
    OkayButton->ModalResult = mrOk;
    OkayButton->SetDefault(true);
    CancelButton = Add<TBitBtn>(260, 320, 75, 25, "&Cancel", TGlyph::Cancel);
    CancelButton->ModalResult = mrCancel;
    CancelButton->SetCancel(true);

    MainPanel = Add<TPanel>(5, 5, 500, 305);
    MainPanel->SetBevel(TBevel::Lowered);
    AboutPanel = MainPanel->Add<TPanel>(5, 5, 490, 160);
    AboutPanel->SetBevel(TBevel::Lowered);

    ProgramNamePanel = AboutPanel->Add<TPanel>(5, 5, 295, 65);
    ProgramNamePanel->SetBevel(TBevel::None);
    // The height comes from the surrounding panel's font, so the name follows that size and
    // differs in face and style only.
    ProgramNamePanel->SetFont(TFontStyle{"Comic Sans MS", AboutPanel->GetFont()->Style().Height, true, true});
    // Both mail handlers read this caption back and pass it to SendContactMail, so a change here
    // reaches the mails too.
    ProgramNamePanel->SetCaption(Settings::ProgramName);
    ProgramVersionLabel = AboutPanel->Add<TLabel>(5, 75, 295, 13);
    ProgramVersionLabel->SetAlignment(TAlignment::Center);
    ProgramVersionLabel->SetWordWrap(true);
    ProgramVersionLabel->SetCaption(Settings::VersionText);
    AuthorLabel = AboutPanel->Add<TLabel>(5, 95, 295, 13);
    AuthorLabel->SetAlignment(TAlignment::Center);
    AuthorLabel->SetWordWrap(true);
    AuthorLabel->SetCaption(Settings::AuthorText);
    ProgramsLabel = AboutPanel->Add<TLabel>(10, 125, 340, 30);
    ProgramsLabel->SetWordWrap(true);
    ProgramsLabel->SetCaption(Settings::ProgramsText);

    // The lambdas here and below hold this, so the buttons must not outlive the form.
    SendEmailButton = AboutPanel->Add<TButton>(360, 10, 120, 20, "Send me an email");
    SendEmailButton->OnClick = [this](TObject* sender) { SendEmailButtonClick(sender); };
    SendEmail2Button = AboutPanel->Add<TButton>(360, 30, 120, 20, "Send me an email (2)");
    SendEmail2Button->OnClick = [this](TObject* sender) { SendEmail2ButtonClick(sender); };
    VisitMySiteButton = AboutPanel->Add<TButton>(360, 60, 120, 20, "Visit my site");
    VisitMySiteButton->SetHint("If this doesn't work, try \"Visit my site (2)\" (or an online search engine)");
    VisitMySiteButton->SetShowHint(true);
    VisitMySiteButton->OnClick = [this](TObject* sender) { VisitMySiteButtonClick(sender); };
    VisitMySite2Button = AboutPanel->Add<TButton>(360, 80, 120, 20, "Visit my site (2)");
    VisitMySite2Button->OnClick = [this](TObject* sender) { VisitMySite2ButtonClick(sender); };
    LicenseTermsButton = AboutPanel->Add<TButton>(360, 110, 120, 20, "License terms");
    LicenseTermsButton->OnClick = [this](TObject* sender) { LicenseTermsButtonClick(sender); };

    SetActiveControl(CancelButton);
    OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    // Comes last, so that the global leads to a form with all its controls in place.
    AboutForm = this;
}

TAboutForm::~TAboutForm()
{
    // If a second form has been made since, the global points to that one and has to stay when
    // this one goes.
    if (AboutForm == this)
        AboutForm = nullptr;
}

bool TAboutForm::Dialog()
{
    // Stays false until ShowModal returns mrOk, so neither Cancel nor a failure to show the window
    // reads as Okay.
    bool okay = false;
    HandleErrors("TAboutForm::Dialog", "Failed to show the about window.", [&] { okay = ShowModal() == mrOk; });
    return okay;
}

void TAboutForm::FormKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/)
{
    if (Key == VK_ESCAPE) {
        // A zero key counts as handled, which keeps the Cancel button, also bound to Escape, from
        // acting on the same key press.
        Key = 0;
        Close();
    }
}

void TAboutForm::SendEmailButtonClick(TObject* /*Sender*/)
{
    // The index picks the contact: 0 here, 1 for the second button.
    SendContactMail(0, ProgramNamePanel->GetCaption());
}

void TAboutForm::SendEmail2ButtonClick(TObject* /*Sender*/)
{
    SendContactMail(1, ProgramNamePanel->GetCaption());
}

void TAboutForm::VisitMySiteButtonClick(TObject* /*Sender*/)
{
    // The first argument repeats this method's name as text, so renaming the method means changing
    // it as well.
    OpenContactSite("TAboutForm::VisitMySiteButtonClick", Settings::WebSiteAddress);
}

void TAboutForm::VisitMySite2ButtonClick(TObject* /*Sender*/)
{
    OpenContactSite("TAboutForm::VisitMySite2ButtonClick", Settings::WebSiteAddress2);
}

void TAboutForm::LicenseTermsButtonClick(TObject* /*Sender*/)
{
    Application().HelpContext(LicenceHelpTopic);
}
