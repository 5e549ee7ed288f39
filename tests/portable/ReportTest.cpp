#include "system/Error.h"
#include "system/FunStatus.h"
#include "system/Report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Stands in for the system: fixed texts, and the codes asked about.
TReportSources FixedSources(std::vector<int32_t>* codesAsked = nullptr)
{
    TReportSources sources;
    sources.SystemErrorText = [codesAsked](int32_t code) {
        if (codesAsked)
            codesAsked->push_back(code);
        return code == -2147467259 ? std::string("Unspecified error") : "Text of " + std::to_string(code);
    };
    sources.TimeText = [] { return std::string("Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)"); };
    sources.ProgramText = [] { return std::string("C:\\Games\\Tessarine\\Tessarine.exe"); };
    sources.RecursionCount = [] { return 0; };
    return sources;
}

TErr Record(const std::string& parameter1, const std::string& parameter2, int32_t code)
{
    TErr err;
    err.Raise({"C:\\Work\\Tessarine\\Include\\StoredTextList.cpp", "TStoredTextList::ReadInt", 120},
              "Invalid limits.", parameter1, parameter2, code);
    err.Trap({"/work/src/game/TessarineDialog.cpp", "TTessarineForm::LoadGameMenuClick", 871});
    return err;
}

const char Closing[] = "\r\n\r\nLOGGED"
                       "\r\n* Time: Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)"
                       "\r\n* Program: C:\\Games\\Tessarine\\Tessarine.exe"
                       "\r\n* Recursive attempts: 0";

const char RecordRaisePlace[] = "\r\nRAISE CONTEXT"
                                "\r\n* File: \"StoredTextList.cpp\""
                                "\r\n* Function: \"TStoredTextList::ReadInt\""
                                "\r\n* Line: 120"
                                "\r\n* Description: \"Invalid limits.\"";

const char RecordTrap[] = "\r\n\r\nTRAP CONTEXT"
                          "\r\n* File: \"TessarineDialog.cpp\""
                          "\r\n* Function: \"TTessarineForm::LoadGameMenuClick\""
                          "\r\n* Line: 871";

struct RecordCase {
    const char* Name;
    const char* Parameter1;
    const char* Parameter2;
    int32_t Code;
    const char* Details; // the lines after the description
};

void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RecordReport : public testing::TestWithParam<RecordCase> {};

} // namespace

TEST_P(RecordReport, IsLaidOutLineByLine)
{
    const RecordCase& c = GetParam();
    const std::string expected = std::string(RecordRaisePlace) + c.Details + RecordTrap + Closing;
    EXPECT_EQ(ErrorReportText(Record(c.Parameter1, c.Parameter2, c.Code), FixedSources()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordReport,
    testing::Values(
        RecordCase{"no parameters and no code", "", "", 0, ""},
        RecordCase{"both parameters", "Columns", "31", 0, "\r\n* Parameter 1: \"Columns\"\r\n* Parameter 2: \"31\""},
        RecordCase{"only the second parameter", "", "31", 0, "\r\n* Parameter 2: \"31\""},
        RecordCase{"a system error code", "C:\\a.tsg", "", 2,
                   "\r\n* Parameter 1: \"C:\\a.tsg\"\r\n* System error code: 2"
                   "\r\n* System error description: \"Text of 2\""},
        RecordCase{"a negative COM result", "", "", -2147467259,
                   "\r\n* System error code: -2147467259\r\n* System error description: \"Unspecified error\""}));

TEST(RecordReport, AsksTheSystemOnlyAboutARealCode)
{
    std::vector<int32_t> asked;
    ErrorReportText(Record("", "", 0), FixedSources(&asked));
    EXPECT_TRUE(asked.empty());
    ErrorReportText(Record("", "", 5), FixedSources(&asked));
    EXPECT_EQ(asked, std::vector<int32_t>{5});
}

TEST(RecordReport, OfAnEmptyRecordStillHasEveryBlock)
{
    EXPECT_EQ(ErrorReportText(TErr(), FixedSources()),
              "\r\nRAISE CONTEXT\r\n* File: \"\"\r\n* Function: \"\"\r\n* Line: 0\r\n* Description: \"\""
              "\r\n\r\nTRAP CONTEXT\r\n* File: \"\"\r\n* Function: \"\"\r\n* Line: 0" +
                  std::string(Closing));
}

namespace {

struct FileNameCase {
    const char* Path;
    const char* Shown;
};

void PrintTo(const FileNameCase& c, std::ostream* out)
{
    *out << c.Path;
}

class ReportFileField : public testing::TestWithParam<FileNameCase> {};

} // namespace

TEST_P(ReportFileField, ShowsTheFileNamePartOnly)
{
    TErr err;
    err.Raise({GetParam().Path, "F", 1}, "D.");
    const std::string report = ErrorReportText(err, FixedSources());
    const std::string line = "\r\n* File: \"" + std::string(GetParam().Shown) + "\"\r\n* Function: \"F\"";
    EXPECT_NE(report.find(line), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Paths, ReportFileField,
                         testing::Values(FileNameCase{"C:\\Work\\Include\\Error.cpp", "Error.cpp"},
                                         FileNameCase{"/work/src/units/Error.cpp", "Error.cpp"},
                                         FileNameCase{"C:/msys/src\\units/Error.cpp", "Error.cpp"},
                                         FileNameCase{"D:Error.cpp", "Error.cpp"},
                                         FileNameCase{"Error.cpp", "Error.cpp"},
                                         FileNameCase{"C:\\Work\\", ""}));

TEST(RecordReport, ShowsTheRecursionCountItIsGiven)
{
    TReportSources sources = FixedSources();
    sources.RecursionCount = [] { return 3; };
    const std::string report = ErrorReportText(Record("", "", 0), sources);
    EXPECT_TRUE(report.ends_with("\r\n* Recursive attempts: 3")) << report;
}

TEST(RecordReport, StopsAtTheFirstSourceThatFails)
{
    TReportSources sources = FixedSources();
    sources.ProgramText = []() -> std::string { throw std::runtime_error("No path."); };
    EXPECT_EQ(ErrorReportText(Record("", "", 0), sources),
              std::string(RecordRaisePlace) + RecordTrap +
                  "\r\n\r\nLOGGED\r\n* Time: Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)");

    sources = FixedSources();
    sources.SystemErrorText = [](int32_t) -> std::string { throw std::bad_alloc(); };
    EXPECT_EQ(ErrorReportText(Record("", "", 5), sources),
              std::string(RecordRaisePlace) + "\r\n* System error code: 5");
}

namespace {

TFunStatContext Context(TFunStatus status)
{
    TFunStatContext context;
    context.Set({"C:\\Work\\Tessarine\\Include\\Utilities.cpp", "RunFile", 55}, status, "Failed to run file.",
                "C:\\Pictures\\a.jpg", "", 1155);
    context.SetShowContext({"C:\\Work\\Tessarine\\TessarineDialog.cpp", "", 912});
    return context;
}

const char ContextPlace[] = "\r\n* File: \"Utilities.cpp\""
                            "\r\n* Function: \"RunFile\""
                            "\r\n* Line: 55"
                            "\r\n* Description: \"Failed to run file.\""
                            "\r\n* Parameter 1: \"C:\\Pictures\\a.jpg\""
                            "\r\n* System error code: 1155"
                            "\r\n* System error description: \"Text of 1155\"";

const char ContextShow[] = "\r\n\r\nSHOW CONTEXT"
                           "\r\n* File: \"TessarineDialog.cpp\""
                           "\r\n* Function: \"\""
                           "\r\n* Line: 912"
                           "\r\n\r\nINFO"
                           "\r\n* Time: Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)"
                           "\r\n* Program: C:\\Games\\Tessarine\\Tessarine.exe"
                           "\r\n* Recursive attempts: 0";

struct ContextCase {
    int Status;
    const char* StatusLine;
};

void PrintTo(const ContextCase& c, std::ostream* out)
{
    *out << "status " << c.Status;
}

class ContextReport : public testing::TestWithParam<ContextCase> {};

} // namespace

TEST_P(ContextReport, StartsWithTheStatusAndEndsWithTheShowContext)
{
    const std::string expected =
        std::string("\r\nRAISE CONTEXT\r\n* Status: ") + GetParam().StatusLine + ContextPlace + ContextShow;
    EXPECT_EQ(FunStatReportText(Context(static_cast<TFunStatus>(GetParam().Status)), FixedSources()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ContextReport,
    testing::Values(ContextCase{2, "Error"}, ContextCase{3, "Begin function error"}, ContextCase{4, "Panic"},
                    ContextCase{5, "Catastrophe: CATASTROPHIC FAILURE!!! It is highly recommended to terminate the "
                                   "program immediately!"},
                    ContextCase{7, "Unknown function status"}));

TEST(ContextReport, WithoutParametersOrCodeHasOnlyThePlaceAndDescription)
{
    TFunStatContext context;
    context.Begin({"/src/units/Link.cpp", "TLinkFile::Save", 30});
    context.SetShowContext({"/src/units/About.cpp", "TAboutForm::VisitButtonClick", 77});
    EXPECT_EQ(FunStatReportText(context, FixedSources()),
              "\r\nRAISE CONTEXT\r\n* Status: Begin function error"
              "\r\n* File: \"Link.cpp\"\r\n* Function: \"TLinkFile::Save\"\r\n* Line: 30\r\n* Description: \"\""
              "\r\n\r\nSHOW CONTEXT\r\n* File: \"About.cpp\"\r\n* Function: \"TAboutForm::VisitButtonClick\""
              "\r\n* Line: 77"
              "\r\n\r\nINFO\r\n* Time: Monday, May 12, 2003 (132) \x7F 10:15:30 AM (369)"
              "\r\n* Program: C:\\Games\\Tessarine\\Tessarine.exe\r\n* Recursive attempts: 0");
}

TEST(ContextReport, StopsAtTheFirstSourceThatFails)
{
    TReportSources sources = FixedSources();
    sources.TimeText = []() -> std::string { throw std::runtime_error("No clock."); };
    const std::string report = FunStatReportText(Context(fsError), sources);
    EXPECT_TRUE(report.ends_with("\r\n* Line: 912\r\n\r\nINFO")) << report;
}

TEST(Report, LinesEndInCarriageReturnAndLineFeed)
{
    for (const std::string& report : {ErrorReportText(Record("a", "b", 2), FixedSources()),
                                      FunStatReportText(Context(fsCatastrophe), FixedSources())}) {
        for (size_t i = 0; i < report.size(); ++i) {
            if (report[i] == '\n') {
                ASSERT_TRUE(i > 0 && report[i - 1] == '\r') << "a bare line feed at " << i;
            }
            if (report[i] == '\r') {
                ASSERT_TRUE(i + 1 < report.size() && report[i + 1] == '\n') << "a bare carriage return at " << i;
            }
        }
    }
}

namespace {

struct CutCase {
    const char* Name;
    std::string Text;
    size_t Limit;
    std::string Shown;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ShownText : public testing::TestWithParam<CutCase> {};

} // namespace

TEST_P(ShownText, IsCutAtItsLimitWithANoteOfWhatIsLeftOut)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(CutForShowing(c.Text, c.Limit), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownText,
    testing::Values(CutCase{"Empty", "", 4, ""}, CutCase{"Within", "abc", 4, "abc"},
                    CutCase{"AtTheLimit", "abcd", 4, "abcd"},
                    CutCase{"OneMore", "abcde", 4, "abcd... (and 1 more characters)"},
                    CutCase{"FarLonger", std::string(100000, 'x'), 3, "xxx... (and 99997 more characters)"},
                    // Characters, not bytes: three letters of two bytes each are within a limit of 3.
                    CutCase{"WholeLetters", "\xCE\xA9\xCE\xA9\xCE\xA9", 3, "\xCE\xA9\xCE\xA9\xCE\xA9"},
                    CutCase{"CutBetweenLetters", "\xCE\xA9\xCE\xA9\xCE\xA9\xCE\xA9", 2,
                            "\xCE\xA9\xCE\xA9... (and 2 more characters)"},
                    CutCase{"FourByteLetters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1,
                            "\xF0\x9F\x98\x80... (and 1 more characters)"}),
    [](const testing::TestParamInfo<CutCase>& test) { return test.param.Name; });

TEST(RecordReport, ShowsAHugeParameterCutWithANote)
{
    const std::string name = "C:\\" + std::string(511997, 'a');
    const std::string report = ErrorReportText(Record(name, "", 0), FixedSources());
    const std::string shown = name.substr(0, ShownTextLimit) + "... (and " +
                              std::to_string(name.size() - ShownTextLimit) + " more characters)";
    EXPECT_NE(report.find("\r\n* Parameter 1: \"" + shown + "\"\r\n"), std::string::npos);
    EXPECT_LT(report.size(), 2 * ShownTextLimit);
}

TEST(ErrorWindowText, PutsTheMessageCutWhereNeededBeforeTheReport)
{
    EXPECT_EQ(ErrorWindowText("Failed to open file.", "\r\nRAISE CONTEXT"),
              "DESCRIPTION\r\nFailed to open file.\r\n\r\nRAISE CONTEXT");
    EXPECT_EQ(ErrorWindowText("", "\r\nR"), "DESCRIPTION\r\nFailed to perform.\r\n\r\nR");
    const std::string shown = ErrorWindowText("Unhandled error.\r\n" + std::string(5000, 'y'), "");
    EXPECT_LT(shown.size(), ShownTextLimit + 100);
    EXPECT_NE(shown.find("more characters)"), std::string::npos);
}
