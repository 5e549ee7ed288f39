// The parts of the Error unit that call the system: showing, the uncaught
// exception handler, and the raise and the tests that read the thread's last
// error code.
#include "system/ErrorPlatform.h"

#include "gui/Application.h"
#include "gui/DialogService.h"
#include "gui/ExceptionMessage.h"
#include "gui/SystemErrorText.h"
#include "system/ErrorForm.h"
#include "system/ReportPlatform.h"

#include <windows.h>

namespace {

// Bound to the application's event for exceptions that reached the message loop.
void ApplicationException(TObject* /*sender*/, std::exception_ptr exception)
{
    Show(Err, "Unhandled error.\r\n" + ExceptionMessage(exception).value_or("Unknown error."));
}

// Err is bound to the application's event as soon as the unit is loaded.
const bool ErrBoundToApplication = [] {
    BindApplicationExceptions();
    return true;
}();

} // namespace

void BindApplicationExceptions()
{
    Application().OnException = &ApplicationException;
}

bool ShowFailure(const std::string& caption, const std::string& message, const std::function<std::string()>& report,
                 bool* noErrors)
{
    const bool mayBeMade = ErrorForm || IsErrorFormMadeOnFirstUse();
    if (TErrorForm* window = TheErrorForm())
        return window->ShowError(caption, message, report(), noErrors);
    if (noErrors)
        *noErrors = false;
    if (!mayBeMade) {
        DialogService().MessageBox(Application().ActiveFormHandle(),
                                   "The error-dialog form is not created. You must create it.", "Error", MB_OK);
        return false;
    }
    // The window could not be made, memory having run out: the system's own
    // box, which it shows even then, carries the failure.
    std::string text = message.empty() ? "Failed to perform." : message;
    try {
        text += "\r\n" + report();
    } catch (...) {
    }
    DialogService().MessageBox(Application().ActiveFormHandle(), text, caption, MB_OK | MB_ICONHAND | MB_SYSTEMMODAL);
    return false;
}

bool Show(const TErr& err, const std::string& message, bool* noErrors)
{
    return ShowFailure("Error", message, [&err] { return GetReport(err); }, noErrors);
}

void LogFailure(const std::string& message, const TErr& record)
{
    AppendToErrorLog(ErrorWindowText(message, GetReport(record)));
}

bool HandleErrors(ErrorPlace place, const std::string& failureMessage, const std::function<void()>& work)
{
    if (TrapErrors(place, work))
        return true;
    Err.Raised = false;
    Show(Err, failureMessage);
    return false;
}

void ShowValueError(ErrorPlace place, const std::string& description, const std::string& parameter1,
                    const std::string& parameter2)
{
    Err.Raise(place, description, parameter1, parameter2);
    Err.Trap(place);
    Show(Err, description);
    Err.Raised = false;
}

void RaiseLastError(ErrorPlace place, std::string_view description, std::string_view parameter1,
                    std::string_view parameter2)
{
    const auto code = static_cast<int32_t>(::GetLastError());
    RaiseError(place, std::string(description), std::string(parameter1), std::string(parameter2), code);
}

bool LastErrorFailed()
{
    return IsFailedErrorCode(::GetLastError());
}

bool LastErrorFailedIgnoreExists()
{
    return IsFailedErrorCodeIgnoreExists(::GetLastError());
}

std::string GetSystemErrorText(int32_t code)
{
    return SystemErrorText(static_cast<unsigned long>(code));
}
