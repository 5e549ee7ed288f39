#pragma once

#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/StdCtrls.h"

#include <functional>

// The about window: the program's name and version, its author and the
// author's other programs, with buttons to write to the author, to visit the
// author's sites and to read the licence terms.
class TAboutForm : public TForm {
public:
    TAboutForm();
    ~TAboutForm() override;

    // Shows the window modally; true when it was closed with Okay.
    bool Dialog();

    TBitBtn* OkayButton;
    TBitBtn* CancelButton;
    TPanel* MainPanel;
    TPanel* AboutPanel;
    TPanel* ProgramNamePanel;
    TLabel* ProgramVersionLabel;
    TLabel* AuthorLabel;
    TLabel* ProgramsLabel;
    TButton* SendEmailButton;
    TButton* SendEmail2Button;
    TButton* VisitMySiteButton;
    TButton* VisitMySite2Button;
    TButton* LicenseTermsButton;

    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void SendEmailButtonClick(TObject* Sender);
    void SendEmail2ButtonClick(TObject* Sender);
    void VisitMySiteButtonClick(TObject* Sender);
    void VisitMySite2ButtonClick(TObject* Sender);
    void LicenseTermsButtonClick(TObject* Sender);
};

extern TAboutForm* AboutForm;

// The about window is made when it is first wanted, once the main routine
// allows it: a session may never show it.
void MakeAboutFormOnFirstUse(bool allowed = true);
// The about window, made now when it may be and does not exist yet; null otherwise.
TAboutForm* TheAboutForm();
// Runs the set-up on the about window now when it exists, otherwise when it is made.
void SetUpAboutForm(std::function<void(TAboutForm&)> setUp);
