#include "system/Report.h"

#include "system/Error.h"
#include "system/FunStatus.h"
#include "text/UnicodeText.h"

const char ReportTimeSeparator[] = " \x7F ";

std::string CutForShowing(const std::string& text, size_t limit)
{
    // Short enough whatever it holds: no character is less than a byte.
    if (text.size() <= limit)
        return text;
    size_t at = 0;
    size_t shown = 0;
    char32_t character = 0;
    while (shown < limit && NextCharacter(text, at, character))
        ++shown;
    const size_t cut = at;
    size_t more = 0;
    while (NextCharacter(text, at, character))
        ++more;
    if (more == 0)
        return text;
    return text.substr(0, cut) + "... (and " + std::to_string(more) + " more characters)";
}

std::string ErrorWindowText(const std::string& message, const std::string& report)
{
    return "DESCRIPTION\r\n" + (message.empty() ? std::string("Failed to perform.") : CutForShowing(message)) + "\r\n" +
           report;
}

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + CutForShowing(text) + "\"";
}

// Source files are named by their own name; the compiler may have written
// their folders with either separator.
std::string FileNamePart(const std::string& path)
{
    const size_t last = path.find_last_of("\\/:");
    return last == std::string::npos ? path : path.substr(last + 1);
}

void AppendPlace(std::string& report, const TFailurePlace& place)
{
    report += "\r\n* File: " + Quoted(FileNamePart(place.File));
    report += "\r\n* Function: " + Quoted(place.Function);
    report += "\r\n* Line: " + std::to_string(place.Line);
}

void AppendDetails(std::string& report, const std::string& description, const std::string& parameter1,
                   const std::string& parameter2, int32_t systemErrorCode, const TReportSources& sources)
{
    report += "\r\n* Description: " + Quoted(description);
    if (!parameter1.empty())
        report += "\r\n* Parameter 1: " + Quoted(parameter1);
    if (!parameter2.empty())
        report += "\r\n* Parameter 2: " + Quoted(parameter2);
    if (systemErrorCode != 0) {
        report += "\r\n* System error code: " + std::to_string(systemErrorCode);
        report += "\r\n* System error description: " + Quoted(sources.SystemErrorText(systemErrorCode));
    }
}

void AppendWhenAndWhere(std::string& report, const char* heading, const TReportSources& sources)
{
    report += heading;
    report += "\r\n* Time: " + sources.TimeText();
    report += "\r\n* Program: " + sources.ProgramText();
    report += "\r\n* Recursive attempts: " + std::to_string(sources.RecursionCount());
}

} // namespace

std::string ErrorReportText(const TErr& err, const TReportSources& sources)
{
    std::string report;
    try {
        report += "\r\nRAISE CONTEXT";
        AppendPlace(report, err.RaisedAt);
        AppendDetails(report, err.Description, err.Parameter1, err.Parameter2, err.SystemErrorCode, sources);
        report += "\r\n\r\nTRAP CONTEXT";
        AppendPlace(report, err.TrappedAt);
        AppendWhenAndWhere(report, "\r\n\r\nLOGGED", sources);
    } catch (...) {
        // What was built so far is the report.
    }
    return report;
}

std::string FunStatReportText(const TFunStatContext& context, const TReportSources& sources)
{
    std::string report;
    try {
        report += "\r\nRAISE CONTEXT\r\n* Status: " + context.GetStatusText();
        if (context.Status == fsCatastrophe)
            report += ": CATASTROPHIC FAILURE!!! It is highly recommended to terminate the program immediately!";
        AppendPlace(report, context.RaisedAt);
        AppendDetails(report, context.Description, context.Parameter1, context.Parameter2, context.SystemErrorCode,
                      sources);
        report += "\r\n\r\nSHOW CONTEXT";
        AppendPlace(report, context.ShownAt);
        AppendWhenAndWhere(report, "\r\n\r\nINFO", sources);
    } catch (...) {
        // What was built so far is the report.
    }
    return report;
}
