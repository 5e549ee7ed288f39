#pragma once

#include <cstddef>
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

// The most characters shown of one text in a report or the error window: a
// name handed over from outside can be of any length, and a window that lays
// out a text of hundreds of thousands of characters stops answering.
constexpr size_t ShownTextLimit = 1000;

// The text as shown: within the limit as it is, else its first characters
// and a note of how many more it holds. Characters are counted whole.
std::string CutForShowing(const std::string& text, size_t limit = ShownTextLimit);

// What the error window shows and the log keeps of a failure: the heading
// "DESCRIPTION", the failure message ("Failed to perform." for none) and the report.
std::string ErrorWindowText(const std::string& message, const std::string& report);

// Between the date and the time of a report's time stamp.
extern const char ReportTimeSeparator[];

// The report of the error record: its raise context, its trap context and
// when and where it was logged, in lines ended by CR LF.
std::string ErrorReportText(const TErr& err, const TReportSources& sources);
// The report of a status context: its status, raise context and show context, and the same closing block.
std::string FunStatReportText(const TFunStatContext& context, const TReportSources& sources);
