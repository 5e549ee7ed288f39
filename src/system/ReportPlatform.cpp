// The reports of this running program: the layout with what the system adds.
#include "system/Report.h"

#include "system/Error.h"
#include "system/ErrorForm.h"
#include "system/FunStatus.h"
#include "system/Program.h"
#include "system/Time.h"

TReportSources SystemReportSources()
{
    TReportSources sources;
    sources.SystemErrorText = [](int32_t code) { return GetSystemErrorText(code); };
    sources.TimeText = [] { return GetNowText(ReportTimeSeparator, Now()); };
    sources.ProgramText = [] { return GetProgramFileName(); };
    sources.RecursionCount = [] { return ErrorForm ? ErrorForm->RecursionCount : 0; };
    return sources;
}

std::string TErr::GetReport() const
{
    return ErrorReportText(*this, SystemReportSources());
}

std::string TFunStatContext::GetReport() const
{
    return FunStatReportText(*this, SystemReportSources());
}
