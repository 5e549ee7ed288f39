#include "system/FunStatus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct StatusCase {
    int Value;
    const char* Text;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << "status " << c.Value;
}

class StatusText : public testing::TestWithParam<StatusCase> {};

} // namespace

TEST_P(StatusText, NamesTheStatus)
{
    TFunStatContext context;
    context.Status = static_cast<TFunStatus>(GetParam().Value);
    EXPECT_EQ(context.GetStatusText(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusText,
                         testing::Values(StatusCase{0, "Perfect"}, StatusCase{1, "Warning"}, StatusCase{2, "Error"},
                                         StatusCase{3, "Begin function error"}, StatusCase{4, "Panic"},
                                         StatusCase{5, "Catastrophe"}, StatusCase{7, "Unknown function status"},
                                         StatusCase{-1, "Unknown function status"}));

namespace {

void Fail(TFunStatContext& context)
{
    context.Set({"C:\\src\\Link.cpp", "TLinkFile::Save", 12}, fsError, "Failed to save link.", "a.lnk", "b", 5);
    context.SetShowContext({"show.cpp", "TForm::Click", 40});
}

void ExpectShowContext(const TFunStatContext& context, const char* file, const char* function, int line)
{
    EXPECT_EQ(context.ShownAt.File, file);
    EXPECT_EQ(context.ShownAt.Function, function);
    EXPECT_EQ(context.ShownAt.Line, line);
}

} // namespace

TEST(FunStatContext, StartsPerfectAndEmpty)
{
    const TFunStatContext context;
    EXPECT_EQ(context.Status, fsPerfect);
    EXPECT_FALSE(context.Failed());
    EXPECT_EQ(context.RaisedAt.File + context.RaisedAt.Function + context.Description + context.Parameter1 +
                  context.Parameter2 + context.ShownAt.File + context.ShownAt.Function,
              "");
    EXPECT_EQ(context.RaisedAt.Line + context.SystemErrorCode + context.ShownAt.Line, 0);
}

TEST(FunStatContext, OnlyTheShowContextOperationTouchesTheShowContext)
{
    TFunStatContext context;
    Fail(context);
    context.Reset(fsWarning);
    EXPECT_EQ(context.Status, fsWarning);
    EXPECT_EQ(context.RaisedAt.Function + context.Description + context.Parameter1, "");
    EXPECT_EQ(context.SystemErrorCode, 0);
    ExpectShowContext(context, "show.cpp", "TForm::Click", 40);

    context.Begin({"run.cpp", "RunFile", 7});
    EXPECT_EQ(context.Status, fsBeginFunctionError);
    EXPECT_EQ(context.RaisedAt.File, "run.cpp");
    EXPECT_EQ(context.RaisedAt.Function, "RunFile");
    EXPECT_EQ(context.RaisedAt.Line, 7);
    ExpectShowContext(context, "show.cpp", "TForm::Click", 40);

    TFunStatContext failed;
    Fail(failed);
    TFunStatContext other;
    other.SetShowContext({"other.cpp", "", 3});
    other.Assign(failed);
    EXPECT_EQ(other.Status, fsError);
    EXPECT_EQ(other.RaisedAt.File, "C:\\src\\Link.cpp");
    EXPECT_EQ(other.RaisedAt.Function, "TLinkFile::Save");
    EXPECT_EQ(other.RaisedAt.Line, 12);
    EXPECT_EQ(other.Description, "Failed to save link.");
    EXPECT_EQ(other.Parameter1, "a.lnk");
    EXPECT_EQ(other.Parameter2, "b");
    EXPECT_EQ(other.SystemErrorCode, 5);
    ExpectShowContext(other, "other.cpp", "", 3);

    // A copy is made as Assign makes it.
    const TFunStatContext copy(failed);
    EXPECT_EQ(copy.RaisedAt.Function, "TLinkFile::Save");
    ExpectShowContext(copy, "", "", 0);
}

class StatusRoutine : public testing::Test {
protected:
    void SetUp() override
    {
        FunStatContext.Reset(fsPerfect);
        FunStatContext.SetShowContext({"", "", 0});
        FunErrCount = 0;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(StatusRoutine, ThatSucceedsLeavesThePerfectOutcome)
{
    FunStatContext.Set({"old.cpp", "Old", 1}, fsError, "Old failure.");
    bool ran = false;
    RunStatusRoutine("RunFile", [&](TStatusRoutine& routine) {
        // While the work runs, the shared context says that the routine began.
        EXPECT_EQ(FunStatContext.Status, fsBeginFunctionError);
        EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
        EXPECT_FALSE(routine.Failed());
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.File + FunStatContext.RaisedAt.Function + FunStatContext.Description, "");
    EXPECT_EQ(FunStatContext.RaisedAt.Line, 0);
}

TEST_F(StatusRoutine, ThatFailsLeavesItsFailureAtTheLineOfTheCheck)
{
    FunStatContext.SetShowContext({"shown.cpp", "Shower", 9});
    int line = 0;
    RunStatusRoutine("RunFile", [&](TStatusRoutine& routine) {
        line = __LINE__ + 1;
        routine.Fail("Failed to run file.", "C:\\a.txt", "", 1155);
    });
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_TRUE(EndsWith(FunStatContext.RaisedAt.File, "FunStatusTest.cpp")) << FunStatContext.RaisedAt.File;
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_EQ(FunStatContext.RaisedAt.Line, line);
    EXPECT_EQ(FunStatContext.Description, "Failed to run file.");
    EXPECT_EQ(FunStatContext.Parameter1, "C:\\a.txt");
    EXPECT_EQ(FunStatContext.Parameter2, "");
    EXPECT_EQ(FunStatContext.SystemErrorCode, 1155);
    ExpectShowContext(FunStatContext, "shown.cpp", "Shower", 9);
    EXPECT_EQ(FunErrCount, 0);
}

TEST_F(StatusRoutine, ASecondFailureReplacesTheFirstAndCountsTheLostOne)
{
    RunStatusRoutine("CopyFileAsLink", [&](TStatusRoutine& routine) {
        routine.Fail("First.");
        routine.Fail("Second.", "p");
    });
    EXPECT_EQ(FunStatContext.Description, "Second.");
    EXPECT_EQ(FunErrCount, 1);
}

TEST_F(StatusRoutine, ThatLeavesEarlyIsReportedAsBegunWithItsNameAndLine)
{
    const int line = __LINE__ + 1;
    RunStatusRoutine("RunFile", [&](TStatusRoutine& routine) {
        routine.Fail("Ignored.");
        routine.LeaveUnfinished();
    });
    EXPECT_EQ(FunStatContext.Status, fsBeginFunctionError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_EQ(FunStatContext.RaisedAt.Line, line);
    EXPECT_TRUE(EndsWith(FunStatContext.RaisedAt.File, "FunStatusTest.cpp"));
    EXPECT_EQ(FunStatContext.Description, "");
    EXPECT_TRUE(FunStatContext.Failed());
}

TEST_F(StatusRoutine, TakesOnTheFailureOfARoutineItCalls)
{
    RunStatusRoutine("TLinkFile::Save", [&](TStatusRoutine& routine) {
        RunStatusRoutine("RunFile", [](TStatusRoutine& inner) { inner.Fail("Failed to run file.", "x"); });
        routine.TakeCalleeFailure();
    });
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_EQ(FunStatContext.Description, "Failed to run file.");

    // A callee that succeeded changes nothing.
    RunStatusRoutine("TLinkFile::Save", [&](TStatusRoutine& routine) {
        routine.Fail("Own failure.");
        RunStatusRoutine("RunFile", [](TStatusRoutine&) {});
        routine.TakeCalleeFailure();
    });
    EXPECT_EQ(FunStatContext.Description, "Own failure.");
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "TLinkFile::Save");
}

TEST_F(StatusRoutine, RecordsWhatTheWorkThrowsAndNeverLetsItOut)
{
    const int line = __LINE__ + 1;
    RunStatusRoutine("TLinkFile::Load", [](TStatusRoutine&) { throw std::runtime_error("Bad link."); });
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "TLinkFile::Load");
    EXPECT_EQ(FunStatContext.RaisedAt.Line, line);
    EXPECT_EQ(FunStatContext.Description, "Unhandled exception: Bad link.");
    // The run time keeps no file or line of a throw.
    EXPECT_EQ(FunStatContext.Parameter1, "");
    EXPECT_EQ(FunStatContext.Parameter2, "0");
    EXPECT_EQ(FunStatContext.SystemErrorCode, 0);
    EXPECT_EQ(FunErrCount, 0);

    RunStatusRoutine("TLinkFile::Load", [](TStatusRoutine& routine) {
        routine.Fail("Before.");
        throw 3;
    });
    EXPECT_EQ(FunStatContext.Description, "Unhandled generic exception.");
    EXPECT_EQ(FunErrCount, 1);
}

TEST_F(StatusRoutine, CleansUpOnlyAfterAFailureWhichTheCleanUpCannotHide)
{
    int cleanUps = 0;
    const auto cleanUp = [&](TStatusRoutine& routine) {
        ++cleanUps;
        routine.Local.Reset(fsPerfect);
    };
    RunStatusRoutine("TLinkFile::Save", [](TStatusRoutine&) {}, cleanUp);
    EXPECT_EQ(cleanUps, 0);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);

    RunStatusRoutine("TLinkFile::Save", [](TStatusRoutine& routine) { routine.Fail("Failed to save link."); },
                     cleanUp);
    EXPECT_EQ(cleanUps, 1);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.Description, "Failed to save link.");

    // A clean-up that fails in turn leaves its own failure.
    RunStatusRoutine("TLinkFile::Save", [](TStatusRoutine& routine) { routine.Fail("Failed to save link."); },
                     [](TStatusRoutine&) { throw std::runtime_error("Clean-up broke."); });
    EXPECT_EQ(FunStatContext.Description, "Unhandled exception: Clean-up broke.");
}
