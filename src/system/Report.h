#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TErr;
class TFunStatContext;

// What the system adds to a report. Each is asked for when the report reaches
// its line, so a source that throws ends the report there.
struct TReportSources {
    std::function<std::string(int32_t code)> SystemErrorText;
    std::function<std::string()> TimeText;
    std::function<std::string()> ProgramText;
    std::function<int32_t()> RecursionCount;
};

// Between the date and the time of a report's time stamp.
extern const char ReportTimeSeparator[];

// The report of the error record: its raise context, its trap context and
// when and where it was logged, in lines ended by CR LF.
std::string ErrorReportText(const TErr& err, const TReportSources& sources);
// The report of a status context: its status, raise context and show context, and the same closing block.
std::string FunStatReportText(const TFunStatContext& context, const TReportSources& sources);
