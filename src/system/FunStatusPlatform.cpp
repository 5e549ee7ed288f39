// The parts of the status contexts that show failures: in the error window.
#include "system/FunStatusPlatform.h"

#include "system/ErrorPlatform.h"
#include "system/ReportPlatform.h"

bool Show(const TFunStatContext& context, const std::string& message, bool* noErrors)
{
    return ShowFailure(context.GetStatusText(), message, [&context] { return GetReport(context); }, noErrors);
}

bool HandleStatusErrors(const ErrorPlace& place, const std::string& failureMessage, const std::function<void()>& work)
{
    FunStatContext.Begin(place);
    TFunStatContext local;
    try {
        work();
        if (FunStatContext.Failed())
            local.Assign(FunStatContext);
    } catch (...) {
        RecordUnhandledException(local, place);
    }
    const bool failed = local.Failed();
    if (failed) {
        local.SetShowContext({place.File, "", place.Line});
        Show(local, failureMessage);
    }
    local.Reset(fsPerfect);
    FunStatContext.Assign(local);
    return !failed;
}

bool ReportStatusFailure(const ErrorPlace& place, const std::string& failureMessage, const std::function<void()>& work)
{
    work();
    if (!FunStatContext.Failed())
        return true;
    FunStatContext.SetShowContext(place);
    Show(FunStatContext, failureMessage);
    FunStatContext.Reset(fsPerfect);
    return false;
}
