// Launching documents, addresses and mail: what reaches the shell and Simple
// MAPI, and the outcome left in the shared status context.
#include "gui/Application.h"
#include "gui/Form.h"
#include "support/Launches.h"
#include "support/Processes.h"
#include "system/FunStatus.h"
#include "system/Settings.h"
#include "system/Utilities.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The status context is shared by the whole test program, so it is reset before a test for a known
// start and after it so that no error leaks into the next one.
class Launching : public testing::Test {
protected:
    void SetUp() override { FunStatContext.Reset(fsPerfect); }
    void TearDown() override { FunStatContext.Reset(fsPerfect); }

    // GoogleTest builds a new fixture for each test, so recorded calls and prepared failures do
    // not carry over.
    RecordedLaunches Launches;
};

// The text expected in both contact mails. The parts in angle brackets are literal: they reach the
// mail as they stand here.
const char MailBody[] = "Hello!\n\n<Message>\n\nRegards,\n<User name>";

} // namespace

TEST_F(Launching, ADocumentGoesToTheShellWithItsDefaultVerbAndLeavesThePerfectContext)
{
    // The owner is the application's main window.
    TForm* main = Application().CreateForm<TForm>();
    // The arguments after the file are parameters, directory, quoting and minimized. Quoting is on
    // here, yet empty parameters must reach the shell as none at all and not as a pair of quotes.
    RunFile("C:\\Pictures\\Sea.jpg", "", "", true, false);
    // The handle is read while the form exists; the comparison below needs only its value.
    const HWND mainWindow = main->Handle();
    // The form goes before the first assertion, because a failing ASSERT leaves the test at once
    // and would leave the form to later tests.
    Application().DestroyForms();

    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    const ShellCall& call = Launches.ShellCalls[0];
    EXPECT_EQ(call.Size, 60u);
    EXPECT_EQ(call.Mask, 0x480u);
    EXPECT_EQ(call.Owner, mainWindow);
    // No value is not the same as an empty text here: an empty verb would fail this check.
    EXPECT_EQ(call.Verb, std::nullopt);
    EXPECT_EQ(call.File, "C:\\Pictures\\Sea.jpg");
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Directory, std::nullopt);
    EXPECT_EQ(call.Show, SW_SHOWNORMAL);
    // The perfect status shows that RunFile went through to its end, since a run that stops early
    // leaves fsBeginFunctionError.
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "");
    EXPECT_EQ(FunStatContext.Description, "");
}

// The fields up to Minimized are the input, those after it what the shell must receive. Quote
// stands before Directory here, but RunFile takes the directory first.
struct ParameterCase {
    const char* Name;
    const char* Parameters;
    bool Quote;
    const char* Directory;
    bool Minimized;
    TCallText ShellParameters;
    TCallText ShellDirectory;
    int Show;
};

// Launching is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LaunchingParameters : public Launching, public testing::WithParamInterface<ParameterCase> {};

TEST_P(LaunchingParameters, ReachTheShellAsAsked)
{
    const ParameterCase& c = GetParam();
    RunFile("C:\\Games\\Tool.exe", c.Parameters, c.Directory, c.Quote, c.Minimized);
    // An ASSERT and not an EXPECT, because the lines below read the first element and must not run
    // on an empty list.
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, c.ShellParameters);
    EXPECT_EQ(Launches.ShellCalls[0].Directory, c.ShellDirectory);
    EXPECT_EQ(Launches.ShellCalls[0].Show, c.Show);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

// Parameters reach the shell with a blank in front: abc becomes " abc", or the same with quotes
// around abc when quoting is asked for. Empty parameters or an empty directory arrive as no value,
// even with quoting on. The case names become parts of test names, so they must be unique and free
// of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchingParameters,
    testing::Values(ParameterCase{"Quoted", "abc", true, "", false, " \"abc\"", std::nullopt, SW_SHOWNORMAL},
                    ParameterCase{"Unquoted", "abc", false, "", false, " abc", std::nullopt, SW_SHOWNORMAL},
                    ParameterCase{"QuotedWithBlanks", "a b", true, "", false, " \"a b\"", std::nullopt, SW_SHOWNORMAL},
                    ParameterCase{"NoneEvenQuoted", "", true, "", false, std::nullopt, std::nullopt, SW_SHOWNORMAL},
                    ParameterCase{"InAFolderMinimized", "", true, "C:\\Games", true, std::nullopt, "C:\\Games",
                                  SW_SHOWMINNOACTIVE}),
    [](const testing::TestParamInfo<ParameterCase>& test) { return test.param.Name; });

TEST_F(Launching, AnEmptyFileNeverReachesTheShellAndStaysBegun)
{
    RunFile("", "abc", "", true, false);
    EXPECT_TRUE(Launches.ShellCalls.empty());
    // The status stays at the mark set on entry, neither perfect nor an error, so a caller can
    // tell that the run was not completed.
    EXPECT_EQ(FunStatContext.Status, fsBeginFunctionError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_NE(FunStatContext.RaisedAt.Line, 0);
}

TEST_F(Launching, AShellFailureIsReportedWithTheFileAndTheSystemsCode)
{
    // The failure has to be prepared before RunFile is called.
    Launches.ShellError = ERROR_NO_ASSOCIATION;
    RunFile("C:\\Pictures\\Sea.xyz", "", "", true, false);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_EQ(FunStatContext.Description, "Failed to run file.");
    EXPECT_EQ(FunStatContext.Parameter1, "C:\\Pictures\\Sea.xyz");
    EXPECT_EQ(FunStatContext.Parameter2, "");
    // The context keeps the system's code as a signed number, hence the cast of the unsigned
    // constant.
    EXPECT_EQ(FunStatContext.SystemErrorCode, static_cast<int32_t>(ERROR_NO_ASSOCIATION));
}

// The real shell: a file that is not there starts nothing.
TEST(LaunchingWithTheShell, AMissingFileFailsWithFileNotFound)
{
    // A folder made for this test guarantees that the file is missing, whatever else is on the
    // machine.
    TemporaryFolder folder;
    const std::string missing = folder.Path() + "Missing picture.jpg";
    RunFile(missing, "", "", true, false);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaisedAt.Function, "RunFile");
    EXPECT_EQ(FunStatContext.Description, "Failed to run file.");
    EXPECT_EQ(FunStatContext.Parameter1, missing);
    EXPECT_EQ(FunStatContext.SystemErrorCode, static_cast<int32_t>(ERROR_FILE_NOT_FOUND));
    // This test does without the Launching fixture so that the real shell is called, and must
    // therefore clear the shared context itself.
    FunStatContext.Reset(fsPerfect);
}

TEST(LaunchingWithTheShell, FindsTheProgramOfWebAddressesAndNoneForAnUnknownKind)
{
    // The answer comes from the machine's own settings, so this needs a system with a program
    // registered for web addresses.
    const std::string browser = SystemLaunchCalls().FindAssociatedProgram("http");
    EXPECT_FALSE(browser.empty());
    // The result must be the plain path of an existing file; quotes or arguments around it would
    // make this lookup fail.
    EXPECT_NE(::GetFileAttributesA(browser.c_str()), INVALID_FILE_ATTRIBUTES) << browser;
    EXPECT_EQ(SystemLaunchCalls().FindAssociatedProgram(".tessarine-unknown"), "");
}

TEST(LaunchingWithTheShell, SimpleMapiIsLoadedWhenFirstNeeded)
{
    EXPECT_NE(MapiSendMailFunction(), nullptr);
    // GetModuleHandleA finds only modules that are loaded already and loads none itself, so it has
    // to come after the call above.
    EXPECT_NE(::GetModuleHandleA("mapi32.dll"), nullptr);
}

TEST_F(Launching, TheSystemVersionCountsFromMajorVersion5)
{
    // Versions 4 and 5 lie on either side of the limit; 6 and 10 show that later ones count too.
    for (const auto& [major, expected] : {std::pair{4u, false}, std::pair{5u, true}, std::pair{6u, true},
                                          std::pair{10u, true}}) {
        Launches.MajorVersion = major;
        EXPECT_EQ(IsOSVersion5OrLater(), expected) << "major version " << major;
    }
    // The major version is still 10 from the loop, so the false below comes from the failed query
    // alone: an unknown system counts as an old one.
    Launches.VersionQueryFails = true;
    EXPECT_FALSE(IsOSVersion5OrLater());
    for (const DWORD size : Launches.VersionRecordSizes)
        EXPECT_EQ(size, 148u);
}

// Asks the real system, with no recorded calls in between.
TEST(LaunchingWithTheSystem, TheRunningSystemIsVersion5OrLater)
{
    EXPECT_TRUE(IsOSVersion5OrLater());
}

TEST_F(Launching, AMailHasOneRecipientAndNothingElseButItsSubjectAndText)
{
    SendMail("someone@example.org", "A subject", "Line 1\nLine 2");
    ASSERT_EQ(Launches.MailCalls.size(), 1u);
    const MailCall& mail = Launches.MailCalls[0];
    EXPECT_EQ(mail.Session, 0u);
    // The mail gets the application's own handle as its parent, while RunFile passes the main
    // window to the shell.
    EXPECT_EQ(mail.UiParam, reinterpret_cast<ULONG_PTR>(Application().Handle()));
    EXPECT_EQ(mail.Flags, 0x0Bu);
    EXPECT_EQ(mail.Reserved, 0u);
    EXPECT_EQ(mail.Subject, "A subject");
    // Line breaks stay single "\n" characters on this way; only the mail link turns them into CR
    // LF.
    EXPECT_EQ(mail.NoteText, "Line 1\nLine 2");
    EXPECT_EQ(mail.MessageType, std::nullopt);
    EXPECT_EQ(mail.DateReceived, std::nullopt);
    EXPECT_EQ(mail.ConversationId, std::nullopt);
    EXPECT_EQ(mail.MessageFlags, 0u);
    EXPECT_FALSE(mail.HasOriginator);
    EXPECT_EQ(mail.RecipientCount, 1u);
    EXPECT_EQ(mail.FileCount, 0u);
    EXPECT_FALSE(mail.HasFiles);
    EXPECT_EQ(mail.RecipientClass, static_cast<ULONG>(MAPI_TO));
    // The recipient is given by address alone, with no display name.
    EXPECT_EQ(mail.RecipientName, std::nullopt);
    EXPECT_EQ(mail.RecipientAddress, "someone@example.org");
    EXPECT_EQ(mail.RecipientEntryIdSize, 0u);
    EXPECT_FALSE(mail.HasRecipientEntryId);
}

// Unlike RunFile's empty parameters, empty mail texts are not turned into no value, and even an
// empty address does not stop the call.
TEST_F(Launching, EmptyMailTextsArePassedAsEmptyTexts)
{
    SendMail("", "", "");
    ASSERT_EQ(Launches.MailCalls.size(), 1u);
    EXPECT_EQ(Launches.MailCalls[0].Subject, "");
    EXPECT_EQ(Launches.MailCalls[0].NoteText, "");
    EXPECT_EQ(Launches.MailCalls[0].RecipientAddress, "");
}

TEST_F(Launching, AMailLinkGoesToTheShellWithoutOwner)
{
    OpenMailTo("someone@example.org");
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    const ShellCall& call = Launches.ShellCalls[0];
    EXPECT_EQ(call.File, "mailto:someone@example.org");
    // RunFile hands the shell an owner window, a mail link hands it none.
    EXPECT_EQ(call.Owner, nullptr);
    EXPECT_EQ(call.Verb, std::nullopt);
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Directory, std::nullopt);
    EXPECT_EQ(call.Show, SW_SHOWNORMAL);
    EXPECT_TRUE(Launches.MailCalls.empty());
}

namespace {

// A result of Simple MAPI and whether SendMail must then open a mail link instead.
struct MailOutcome {
    const char* Name;
    ULONG Result;
    bool LinkOpened;
};

void PrintTo(const MailOutcome& outcome, std::ostream* out)
{
    *out << outcome.Name;
}

// TestWithParam brings its own testing::Test, so this fixture holds its own recorder and does not
// derive from Launching.
class MailFallback : public testing::TestWithParam<MailOutcome> {
protected:
    RecordedLaunches Launches;
};

} // namespace

TEST_P(MailFallback, AMailThatSimpleMapiCannotSendGoesToTheProgramOfMailLinks)
{
    Launches.MailResult = GetParam().Result;
    SendMail("someone@example.org", "Q&A on Tessarine", "Hello!\n\nRegards");
    // Simple MAPI is tried once in every case; the link can only follow it.
    ASSERT_EQ(Launches.MailCalls.size(), 1u);
    if (!GetParam().LinkOpened) {
        EXPECT_TRUE(Launches.ShellCalls.empty());
        return;
    }
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    const ShellCall& call = Launches.ShellCalls[0];
    // Subject and body are percent-encoded, or the "&" in "Q&A" would end the subject early. "&"
    // becomes %26, a blank %20, "!" %21, and each "\n" becomes %0D%0A, so the empty line gives two
    // of these in a row. The address keeps its "@".
    EXPECT_EQ(call.File, "mailto:someone@example.org?subject=Q%26A%20on%20Tessarine&body=Hello%21%0D%0A%0D%0ARegards");
    EXPECT_EQ(call.Owner, nullptr);
    EXPECT_EQ(call.Verb, std::nullopt);
    EXPECT_EQ(call.Parameters, std::nullopt);
    EXPECT_EQ(call.Show, SW_SHOWNORMAL);
}

// A mail the player cancelled counts as dealt with, as a sent one does: opening a link would bring
// back what was just dismissed. The three failures fall back to the link.
INSTANTIATE_TEST_SUITE_P(Results, MailFallback,
                         testing::Values(MailOutcome{"Sent", SUCCESS_SUCCESS, false},
                                         MailOutcome{"CancelledByThePlayer", MAPI_USER_ABORT, false},
                                         MailOutcome{"NoMailProgram", MAPI_E_FAILURE, true},
                                         MailOutcome{"NotSupported", MAPI_E_NOT_SUPPORTED, true},
                                         MailOutcome{"LogonFailed", MAPI_E_LOGIN_FAILURE, true}),
                         [](const testing::TestParamInfo<MailOutcome>& test) { return std::string(test.param.Name); });

TEST_F(Launching, TheContactMailGoesToTheChosenAddressAboutTheProgram)
{
    // The first argument selects the address, 0 or 1; the second is the program's name and ends
    // the subject.
    SendContactMail(0, "Tessarine");
    SendContactMail(1, "Tessarine Deluxe");
    ASSERT_EQ(Launches.MailCalls.size(), 2u);
    EXPECT_EQ(Launches.MailCalls[0].RecipientAddress, Settings::ContactMailAddress);
    EXPECT_EQ(Launches.MailCalls[0].Subject, "General comment on Tessarine");
    EXPECT_EQ(Launches.MailCalls[0].NoteText, MailBody);
    EXPECT_EQ(Launches.MailCalls[1].RecipientAddress, Settings::ContactMailAddress2);
    EXPECT_EQ(Launches.MailCalls[1].Subject, "General comment on Tessarine Deluxe");
    EXPECT_EQ(Launches.MailCalls[1].NoteText, MailBody);
    EXPECT_TRUE(Launches.ShellCalls.empty());
    // If both addresses were the same, the checks above would pass even with the wrong one chosen.
    EXPECT_STRNE(Settings::ContactMailAddress, Settings::ContactMailAddress2);
}

TEST_F(Launching, OnAnOldSystemBothContactMailsAreALinkToTheFirstAddress)
{
    // Version 4 makes IsOSVersion5OrLater answer false, which keeps SendContactMail away from
    // Simple MAPI.
    Launches.MajorVersion = 4;
    SendContactMail(0, "Tessarine");
    SendContactMail(1, "Tessarine");
    EXPECT_TRUE(Launches.MailCalls.empty());
    ASSERT_EQ(Launches.ShellCalls.size(), 2u);
    // The link is the bare address without subject or text, and choice 1 gets the first address
    // too.
    const std::string link = std::string("mailto:") + Settings::ContactMailAddress;
    EXPECT_EQ(Launches.ShellCalls[0].File, link);
    EXPECT_EQ(Launches.ShellCalls[1].File, link);
}
