// The parts of the status contexts that show failures: in the error window.
#include "system/FunStatus.h"

bool TFunStatContext::Show(const std::string& message, bool* noErrors) const
{
    return ShowFailure(GetStatusText(), message, [this] { return GetReport(); }, noErrors);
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
        local.Show(failureMessage);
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
    FunStatContext.Show(failureMessage);
    FunStatContext.Reset(fsPerfect);
    return false;
}
