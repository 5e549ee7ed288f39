#pragma once

#include "gui/Form.h"
#include "gui/StdCtrls.h"

#include <cstdint>
#include <string>

// The one window where failures are shown: the failure message with its
// report, which the user can append to the log, before going on or ending
// the program at once.
class TErrorForm : public TForm {
public:
    TErrorForm();
    ~TErrorForm() override;

    // Shows the message and the report modally. True for Okay and "Okay (no
    // errors)", and for a request made while the window is up, which is only
    // counted. noErrors, when given, becomes true for "Okay (no errors)" alone.
    bool ShowError(const std::string& caption, const std::string& message, const std::string& report,
                   bool* noErrors = nullptr);

    // Appends the message area to "Errors.log" in the program's folder, which
    // is started afresh once it holds more than 10000 bytes: the whole entry
    // or, when it cannot be written, nothing, the old entries kept. False then,
    // with the reason naming the log in failure when it is given.
    bool WriteLog(std::string* failure = nullptr);

    // 0 while hidden, 1 while shown, and one more for each request made meanwhile.
    int32_t RecursionCount = 0;
    // Run by the Report the error button; the program sets none.
    TNotifyEvent OnReportError;

    TMemo* MainMemo;
    TBitBtn* OkayButton;
    TBitBtn* OkayNoErrorsButton;
    TBitBtn* CancelButton;
    TBitBtn* TerminateButton;
    TBitBtn* LogButton;
    TBitBtn* HelpButton;
    TBitBtn* ReportErrorButton;
    TLabel* RecursionLabel;

    void FormActivate(TObject* sender);
    void TerminateButtonClick(TObject* sender);
    void LogButtonClick(TObject* sender);
    void ReportErrorButtonClick(TObject* sender);
};

extern TErrorForm* ErrorForm;

// Appends the text to "Errors.log" as an entry between two lines of stars,
// as the error window's Log button does with its message area.
bool AppendToErrorLog(const std::string& text, std::string* failure = nullptr);

// The error window is made when a failure is first shown, once the main
// routine allows it: most sessions show none. Memory is kept aside for it
// meanwhile, so that it can still be made when memory has run out.
void MakeErrorFormOnFirstUse(bool allowed = true);
bool IsErrorFormMadeOnFirstUse();
// The error window, made now when it may be and does not exist yet; null when
// it may not be made, or could not be.
TErrorForm* TheErrorForm();

// The log is started afresh before an entry once it is bigger than this.
constexpr uint64_t ErrorLogLimit = 10000;
