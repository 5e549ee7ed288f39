#include "system/ErrorForm.h"

#include "text/AnsiCodePage.h"
#include "gui/DialogService.h"
#include "gui/FormOnFirstUse.h"
#include "gui/Handles.h"
#include "system/WholeFileWrite.h"
#include "text/WideText.h"
#include "system/DataFolder.h"
#include "system/Dialogs.h"
#include "system/Error.h"
#include "system/Report.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

TErrorForm* ErrorForm = nullptr;

namespace {

const char RecursionText[] = "Recursive attempts = ";

TFormOnFirstUse<TErrorForm>& OnFirstUse()
{
    static TFormOnFirstUse<TErrorForm> form(ErrorForm);
    return form;
}

// Given back before the window is made: more than the window needs. One block
// large enough to go back to the system whole, for the system's own making of
// the window, and one small enough to stay in the program's heap, for the
// texts the program turns into the system's UTF-16 on their way there (a heap
// that ran out grows by more than the large block would give it). Never
// touched, so they take no pages while they wait. Four megabytes for the
// system were measured too few under Wine once memory had run out.
struct TReserve {
    std::unique_ptr<char[]> System;
    std::unique_ptr<char[]> Texts;

    explicit operator bool() const { return System || Texts; }
    void Take()
    {
        System.reset(new (std::nothrow) char[size_t{16} << 20]);
        Texts.reset(new (std::nothrow) char[size_t{256} << 10]);
    }
    void GiveBack()
    {
        System.reset();
        Texts.reset();
    }
};

TReserve& Reserve()
{
    static TReserve reserve;
    return reserve;
}

} // namespace

void MakeErrorFormOnFirstUse(bool allowed)
{
    OnFirstUse().Allow(allowed);
    if (!allowed)
        Reserve().GiveBack();
    else if (!ErrorForm && !Reserve())
        Reserve().Take();
}

bool IsErrorFormMadeOnFirstUse()
{
    return OnFirstUse().IsAllowed();
}

TErrorForm* TheErrorForm()
{
    if (ErrorForm || !OnFirstUse().IsAllowed())
        return ErrorForm;
    Reserve().GiveBack();
    try {
        return OnFirstUse().Get();
    } catch (...) {
        // Not even the reserve was enough: the caller shows the failure as it can.
        return nullptr;
    }
}

TErrorForm::TErrorForm()
{
    SetCaption("Error");
    SetBorderStyle(TFormBorderStyle::Dialog);
    SetClientSize(340, 265);
    Position = TPosition::MainFormCenter;
    SetShowHint(true);

    MainMemo = Add<TMemo>(5, 5, 330, 120);
    MainMemo->SetReadOnly(true);
    MainMemo->SetColor(::GetSysColor(COLOR_BTNFACE));

    OkayButton = Add<TBitBtn>(25, 135, 75, 25, "&Okay", TGlyph::Ok);
    OkayButton->ModalResult = mrOk;
    OkayButton->SetDefault(true);
    OkayButton->SetCancel(true);
    OkayNoErrorsButton = Add<TBitBtn>(110, 135, 120, 25, "O&kay (no errors)", TGlyph::Arrow);
    OkayNoErrorsButton->ModalResult = mrYes;
    CancelButton = Add<TBitBtn>(240, 135, 75, 25, "&Cancel", TGlyph::Cancel);
    CancelButton->ModalResult = mrCancel;
    TerminateButton = Add<TBitBtn>(70, 170, 200, 25, "&Terminate application immediately", TGlyph::Stop);
    TerminateButton->OnClick = [this](TObject* sender) { TerminateButtonClick(sender); };
    LogButton = Add<TBitBtn>(25, 205, 75, 25, "&Log", TGlyph::Page);
    LogButton->OnClick = [this](TObject* sender) { LogButtonClick(sender); };
    HelpButton = Add<TBitBtn>(240, 205, 75, 25);
    HelpButton->SetKind(TBitBtnKind::Help);
    ReportErrorButton = Add<TBitBtn>(110, 205, 120, 25, "&Report the error", TGlyph::Envelope);
    ReportErrorButton->OnClick = [this](TObject* sender) { ReportErrorButtonClick(sender); };
    RecursionLabel = Add<TLabel>(5, 240, 47, 13);
    RecursionLabel->SetCaption("Recursion");

    OkayButton->SetTabOrder(0);
    OkayNoErrorsButton->SetTabOrder(1);
    CancelButton->SetTabOrder(2);
    TerminateButton->SetTabOrder(3);
    LogButton->SetTabOrder(4);
    HelpButton->SetTabOrder(5);
    MainMemo->SetTabOrder(6);
    ReportErrorButton->SetTabOrder(7);

    OnActivate = [this](TObject* sender) { FormActivate(sender); };
    ErrorForm = this;
}

TErrorForm::~TErrorForm()
{
    if (ErrorForm == this)
        ErrorForm = nullptr;
}

bool TErrorForm::ShowError(const std::string& caption, const std::string& message, const std::string& report,
                           bool* noErrors)
{
    if (RecursionCount > 0) {
        // Up already, in the modal loop further out: count the attempt, keep the first error's text.
        try {
            SetCaption(caption);
            ++RecursionCount;
            RecursionLabel->SetCaption(RecursionText + std::to_string(RecursionCount - 1));
        } catch (...) {
        }
        return true;
    }
    int result = mrNone;
    try {
        SetCaption(caption);
        RecursionCount = 1;
        RecursionLabel->SetCaption(std::string(RecursionText) + "None");
        MainMemo->SetText(ErrorWindowText(message, report));
        result = ShowModal();
    } catch (...) {
        // Nothing may fail out of the place where failures end up.
    }
    RecursionCount = 0;
    const bool okay = result == mrOk || result == mrYes;
    if (noErrors)
        *noErrors = result == mrYes;
    return okay;
}

bool TErrorForm::WriteLog(std::string* failure)
{
    try {
        return AppendToErrorLog(MainMemo->GetText(), failure);
    } catch (...) {
    }
    return false;
}

bool AppendToErrorLog(const std::string& text, std::string* failure)
{
    try {
        const std::string path = GetDataPath() + "Errors.log";
        // The log is a text of the ANSI code page; a character it lacks shows as "?".
        const std::string entry = InCodePage(AnsiCodePage(), "**********" + text + "\r\n**********\r\n").Text;
        WIN32_FILE_ATTRIBUTE_DATA log{};
        const bool present =
            ::GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &log) != FALSE;
        const uint64_t size = present ? (uint64_t{log.nFileSizeHigh} << 32 | log.nFileSizeLow) : 0;
        // Started afresh in one step: a log that cannot take the entry keeps the old ones.
        if (size > ErrorLogLimit)
            WriteWholeFile(path, entry);
        else
            AppendToFile(path, entry);
        return true;
    } catch (const std::exception& e) {
        if (failure)
            *failure = e.what();
    } catch (...) {
    }
    return false;
}

void TErrorForm::FormActivate(TObject* /*sender*/)
{
    OkayButton->SetFocus();
}

void TErrorForm::TerminateButtonClick(TObject* /*sender*/)
{
    // At once: nothing is closed and nothing asked.
    std::_Exit(1);
}

void TErrorForm::LogButtonClick(TObject* /*sender*/)
{
    std::string failure;
    if (WriteLog(&failure))
        DialogService().Beep(0); // the default beep
    else
        ShowWarning("Failed to write log.\r\n" + (failure.empty() ? std::string("Unknown error.") : failure));
}

void TErrorForm::ReportErrorButtonClick(TObject* sender)
{
    if (OnReportError)
        OnReportError(sender);
}
