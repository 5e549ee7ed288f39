#include "system/FunStatus.h"

#include "gui/ExceptionMessage.h"

#include <optional>

// Neither this nor Err uses the other while it is made or destroyed, so
// their order among the units' objects does not matter.
TFunStatContext FunStatContext;
int32_t FunErrCount = 0;

std::string FunStatusText(TFunStatus status)
{
    switch (status) {
    case fsPerfect:
        return "Perfect";
    case fsWarning:
        return "Warning";
    case fsError:
        return "Error";
    case fsBeginFunctionError:
        return "Begin function error";
    case fsPanic:
        return "Panic";
    case fsCatastrophe:
        return "Catastrophe";
    }
    return "Unknown function status";
}

void TFunStatContext::Reset(TFunStatus status)
{
    Status = status;
    RaisedAt = {};
    Description.clear();
    Parameter1.clear();
    Parameter2.clear();
    SystemErrorCode = 0;
}

void TFunStatContext::Begin(const TFailurePlace& place)
{
    Reset(fsBeginFunctionError);
    RaisedAt = place;
}

void TFunStatContext::Set(const TFailurePlace& place, TFunStatus status, const std::string& description,
                          const std::string& parameter1, const std::string& parameter2, int32_t systemErrorCode)
{
    Status = status;
    RaisedAt = place;
    Description = description;
    Parameter1 = parameter1;
    Parameter2 = parameter2;
    SystemErrorCode = systemErrorCode;
}

void TFunStatContext::Assign(const TFunStatContext& other)
{
    if (this == &other)
        return;
    Set(other.RaisedAt, other.Status, other.Description, other.Parameter1, other.Parameter2, other.SystemErrorCode);
}

void TFunStatContext::SetShowContext(const TFailurePlace& place)
{
    ShownAt = place;
}

void RecordUnhandledException(TFunStatContext& context, const ErrorPlace& place)
{
    const std::optional<std::string> message = ExceptionMessage();
    const std::string description = message ? "Unhandled exception: " + *message : "Unhandled generic exception.";
    if (context.Failed())
        ++FunErrCount;
    // The C++ run time keeps no file or line of a throw: the file is empty and the line 0.
    context.Set(place, fsError, description, "", "0", 0);
}

void TStatusRoutine::Fail(const std::string& description, const std::string& parameter1,
                          const std::string& parameter2, int32_t systemErrorCode, std::source_location where)
{
    if (Local.Failed())
        ++FunErrCount;
    Local.Set({where.file_name(), Place.Function, static_cast<int32_t>(where.line())}, fsError, description,
              parameter1, parameter2, systemErrorCode);
}

void TStatusRoutine::TakeCalleeFailure()
{
    if (FunStatContext.Failed())
        Local.Assign(FunStatContext);
}

namespace {

void RunRecorded(TStatusRoutine& routine, const std::function<void(TStatusRoutine& routine)>& work)
{
    try {
        work(routine);
    } catch (...) {
        RecordUnhandledException(routine.Local, routine.Place);
    }
}

} // namespace

void RunStatusRoutine(const ErrorPlace& place, const std::function<void(TStatusRoutine& routine)>& work,
                      const std::function<void(TStatusRoutine& routine)>& cleanUpAfterFailure)
{
    FunStatContext.Begin(place);
    TStatusRoutine routine(place);
    RunRecorded(routine, work);
    if (routine.LeftUnfinished())
        return;
    if (routine.Failed() && cleanUpAfterFailure) {
        const TFunStatContext failure(routine.Local);
        RunRecorded(routine, cleanUpAfterFailure);
        if (!routine.Failed())
            routine.Local.Assign(failure);
    }
    FunStatContext.Assign(routine.Local);
}
