// The reports of this running program: the layout with what the system adds.
#include "units/Report.h"

#include "units/Error.h"
#include "units/ErrorForm.h"
#include "units/FunStatus.h"
#include "units/Program.h"
#include "units/Time.h"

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
