// The reports of this running program: the layout with what the system adds.
#include "system/ReportPlatform.h"

#include "system/ErrorForm.h"
#include "system/ErrorPlatform.h"
#include "system/FunStatus.h"
#include "system/Program.h"
#include "system/TimePlatform.h"

TReportSources SystemReportSources()
{
    TReportSources sources;
    sources.SystemErrorText = [](int32_t code) { return GetSystemErrorText(code); };
    sources.TimeText = [] { return GetNowText(ReportTimeSeparator, Now()); };
    sources.ProgramText = [] { return GetProgramFileName(); };
    sources.RecursionCount = [] { return ErrorForm ? ErrorForm->RecursionCount : 0; };
    return sources;
}

std::string GetReport(const TErr& err)
{
    return ErrorReportText(err, SystemReportSources());
}

std::string GetReport(const TFunStatContext& context)
{
    return FunStatReportText(context, SystemReportSources());
}
