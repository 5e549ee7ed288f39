#include "system/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace errortest {

struct DiskFullError : std::runtime_error {
    DiskFullError() : std::runtime_error("The disk is full.") {}
};

} // namespace errortest

namespace {

class ErrorRecord : public testing::Test {
protected:
    void SetUp() override { Err.Clear(); }
    void TearDown() override { Err.Clear(); }
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(ErrorRecord, ClearEmptiesEveryField)
{
    Err.Raise({"a.cpp", "A::B", 3}, "d", "p1", "p2", 5);
    Err.Trap({"b.cpp", "C::D", 9});
    Err.Clear();
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.File + Err.RaisedAt.Function + Err.Description + Err.Parameter1 + Err.Parameter2 + Err.TrappedAt.File +
                  Err.TrappedAt.Function,
              "");
    EXPECT_EQ(Err.RaisedAt.Line, 0);
    EXPECT_EQ(Err.SystemErrorCode, 0);
    EXPECT_EQ(Err.TrappedAt.Line, 0);
}

TEST_F(ErrorRecord, RaiseAndTrapEachFillOnlyTheirOwnFields)
{
    Err.Trap({"trap.cpp", "TTrap::Handler", 40});
    Err.Raised = false;
    Err.Raise({"raise.cpp", "TStoredTextList::ReadInt", 12}, "Invalid limits.", "Columns", "31", -2147467259);
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.File, "raise.cpp");
    EXPECT_EQ(Err.RaisedAt.Function, "TStoredTextList::ReadInt");
    EXPECT_EQ(Err.RaisedAt.Line, 12);
    EXPECT_EQ(Err.Description, "Invalid limits.");
    EXPECT_EQ(Err.Parameter1, "Columns");
    EXPECT_EQ(Err.Parameter2, "31");
    EXPECT_EQ(Err.SystemErrorCode, -2147467259);
    EXPECT_EQ(Err.TrappedAt.Function, "TTrap::Handler");
    EXPECT_EQ(Err.TrappedAt.Line, 40);

    Err.Trap({"other.cpp", "TOther::Handler", 41});
    EXPECT_EQ(Err.RaisedAt.Function, "TStoredTextList::ReadInt");
    EXPECT_EQ(Err.TrappedAt.File, "other.cpp");
}

TEST_F(ErrorRecord, RaiseErrorRecordsTheCallersPlaceAndThrows)
{
    int line = 0;
    try {
        line = __LINE__ + 1;
        RaiseError("TTest::Raiser", "There is no such file.", "C:\\a.tsg", "", 2);
    } catch (const TRaisedErr&) {
    }
    EXPECT_TRUE(Err.Raised);
    EXPECT_TRUE(EndsWith(Err.RaisedAt.File, "ErrorTest.cpp")) << Err.RaisedAt.File;
    EXPECT_EQ(Err.RaisedAt.Function, "TTest::Raiser");
    EXPECT_EQ(Err.RaisedAt.Line, line);
    EXPECT_EQ(Err.Description, "There is no such file.");
    EXPECT_EQ(Err.Parameter1, "C:\\a.tsg");
    EXPECT_EQ(Err.Parameter2, "");
    EXPECT_EQ(Err.SystemErrorCode, 2);
}

TEST_F(ErrorRecord, WorkThatThrowsNothingLeavesNoErrorAndTheLastRecord)
{
    Err.Raise({"old.cpp", "TOld::Work", 1}, "Old failure.");
    Err.Trap({"old.cpp", "TOld::Handler", 2});
    EXPECT_TRUE(TrapErrors("TTest::Handler", [] {}));
    EXPECT_FALSE(Err.Raised);
    // The protocol never clears the record: the last report's places stay.
    EXPECT_EQ(Err.Description, "Old failure.");
    EXPECT_EQ(Err.TrappedAt.Function, "TOld::Handler");
}

TEST_F(ErrorRecord, ARaisedErrorKeepsTheRaisePlaceAndGetsTheHandlersTrapPlace)
{
    int raiseLine = 0;
    const int trapLine = __LINE__ + 1;
    const bool succeeded = TrapErrors("TTest::Handler", [&] {
        raiseLine = __LINE__ + 1;
        RaiseError("TTest::Work", "Invalid length.", "Key", "Value");
    });
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.Function, "TTest::Work");
    EXPECT_EQ(Err.RaisedAt.Line, raiseLine);
    EXPECT_EQ(Err.Description, "Invalid length.");
    EXPECT_EQ(Err.Parameter1, "Key");
    EXPECT_EQ(Err.Parameter2, "Value");
    EXPECT_TRUE(EndsWith(Err.TrappedAt.File, "ErrorTest.cpp")) << Err.TrappedAt.File;
    EXPECT_EQ(Err.TrappedAt.Function, "TTest::Handler");
    EXPECT_EQ(Err.TrappedAt.Line, trapLine);
}

TEST_F(ErrorRecord, AStandardExceptionBecomesARecordNamedByItsType)
{
    Err.Raise({"old.cpp", "TOld::Work", 7}, "Old.", "old 1", "old 2", 5);
    EXPECT_FALSE(TrapErrors("TTest::Handler", [] { throw errortest::DiskFullError(); }));
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.RaisedAt.File, "");
    EXPECT_EQ(Err.RaisedAt.Function, "");
    EXPECT_EQ(Err.RaisedAt.Line, 0);
    EXPECT_EQ(Err.Description, "The disk is full.");
    EXPECT_EQ(Err.Parameter1, "errortest::DiskFullError");
    EXPECT_EQ(Err.Parameter2, "");
    EXPECT_EQ(Err.SystemErrorCode, 0);
    EXPECT_EQ(Err.TrappedAt.Function, "TTest::Handler");
}

TEST_F(ErrorRecord, AnythingElseThrownIsAnUnknownError)
{
    EXPECT_FALSE(TrapErrors("TTest::Handler", [] { throw 42; }));
    EXPECT_TRUE(Err.Raised);
    EXPECT_EQ(Err.Description, "Unknown error.");
    EXPECT_EQ(Err.Parameter1, "int");
    EXPECT_EQ(Err.RaisedAt.Function, "");
    EXPECT_EQ(Err.TrappedAt.Function, "TTest::Handler");
}

TEST_F(ErrorRecord, TheExceptionTypeNameIsEmptyOutsideACatchBlock)
{
    EXPECT_EQ(CurrentExceptionTypeName(), "");
    try {
        throw std::out_of_range("x");
    } catch (...) {
        EXPECT_EQ(CurrentExceptionTypeName(), "std::out_of_range");
    }
}

struct ErrorCodeCase {
    uint32_t Code;
    bool Failed;
    bool FailedIgnoreExists;
};

void PrintTo(const ErrorCodeCase& c, std::ostream* out)
{
    *out << "code " << c.Code;
}

class ErrorCode : public testing::TestWithParam<ErrorCodeCase> {};

TEST_P(ErrorCode, TellsARealFailureFromASuccessCode)
{
    EXPECT_EQ(IsFailedErrorCode(GetParam().Code), GetParam().Failed);
    EXPECT_EQ(IsFailedErrorCodeIgnoreExists(GetParam().Code), GetParam().FailedIgnoreExists);
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorCode,
                         testing::Values(ErrorCodeCase{0, false, false}, ErrorCodeCase{14, false, false},
                                         ErrorCodeCase{1235, false, false}, ErrorCodeCase{183, true, false},
                                         ErrorCodeCase{5, true, true}, ErrorCodeCase{2, true, true}));

TEST(ErrorCodes, FindEndCodesAreSuccessFileNotFoundAndNoMoreFiles)
{
    EXPECT_TRUE(IsFindEndCode(0));
    EXPECT_TRUE(IsFindEndCode(2));
    EXPECT_TRUE(IsFindEndCode(18));
    EXPECT_FALSE(IsFindEndCode(3));
    EXPECT_FALSE(IsFindEndCode(5));
}

TEST(ErrorCodes, AComCallFailsOnANegativeResultButACancelByTheUser)
{
    EXPECT_FALSE(ComCallFailed(static_cast<int32_t>(0x800704C7u)));
    EXPECT_TRUE(ComCallFailed(static_cast<int32_t>(0x80004005u)));
    EXPECT_FALSE(ComCallFailed(1));
    EXPECT_FALSE(ComCallFailed(0));
}
