// The help: the document beside the program, opened in the browser at the
// section of the help context asked for.
#include "gui/Application.h"
#include "support/ErrorWindows.h"
#include "support/Launches.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "units/ErrorForm.h"
#include "units/FunStatus.h"
#include "units/HelpDocument.h"
#include "units/Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const char Browser[] = "C:\\Program Files\\Browser\\browser.exe";

class HelpDocument : public testing::Test {
protected:
    void SetUp() override
    {
        Document = Folder.Path() + "Help.html";
        WriteFileBytes(Document, "<html></html>");
        HelpFile = Folder.Path() + "Help.hlp";
    }
    void TearDown() override { FunStatContext.Reset(fsPerfect); }

    // The address the browser gets for the document and the section, quoted.
    std::string BrowserParameters(int context) const
    {
        return " \"" + FileUrl(Document, "context-" + std::to_string(context)) + "\"";
    }

    TemporaryFolder Folder;
    std::string Document;
    std::string HelpFile;
    RecordedLaunches Launches;
    ScriptedDialogs Dialogs;
};

} // namespace

TEST(HelpDocumentName, IsTheHelpFilesNameAsAnHtmlDocument)
{
    EXPECT_EQ(HelpDocumentFor("C:\\Games\\Tessarine\\Help.hlp"), "C:\\Games\\Tessarine\\Help.html");
    EXPECT_EQ(HelpDocumentFor(""), GetProgramPath() + "Help.html");
}

TEST(HelpDocumentName, AddressesEscapeWhatAnAddressCannotHold)
{
    EXPECT_EQ(FileUrl("C:\\Games\\Help.html", "context-100"), "file:///C:/Games/Help.html#context-100");
    EXPECT_EQ(FileUrl("C:\\My Games\\#1\\100%\\Help.html", ""),
              "file:///C:/My%20Games/%231/100%25/Help.html");
    EXPECT_EQ(FileUrl("\\\\server\\share\\Help.html", "context-300"), "file://server/share/Help.html#context-300");
}

TEST(HelpDocumentName, AddressesCarryTheirLettersAsUtf8)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the text below is in code page 1252, the system's is " << ::GetACP();
    EXPECT_EQ(FileUrl("C:\\Spiele\\Gr\xFC\xDF" "e\\Help.html", ""), "file:///C:/Spiele/Gr%C3%BC%C3%9Fe/Help.html");
}

// The build puts the document beside the programs, the tests included.
TEST(HelpDocumentBesideTheProgram, HasASectionForEveryHelpContext)
{
    std::ifstream file(GetProgramPath() + "Help.html", std::ios::binary);
    ASSERT_TRUE(file) << GetProgramPath() << "Help.html";
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const int context : {GameHelpTopic, InstallerHelpTopic, LicenceHelpTopic})
        EXPECT_NE(text.find("<section id=\"" + HelpSectionId(context) + "\">"), std::string::npos) << context;
}

TEST_F(HelpDocument, OpensInTheBrowserAtTheSectionOfEachContext)
{
    Launches.Programs[".html"] = Browser;
    for (const int context : {GameHelpTopic, InstallerHelpTopic, LicenceHelpTopic}) {
        Launches.ShellCalls.clear();
        EXPECT_TRUE(ShowHelpDocument(HelpFile, context));
        ASSERT_EQ(Launches.ShellCalls.size(), 1u) << context;
        EXPECT_EQ(Launches.ShellCalls[0].File, Browser);
        EXPECT_EQ(Launches.ShellCalls[0].Parameters, BrowserParameters(context));
        EXPECT_EQ(Launches.ShellCalls[0].Show, SW_SHOWNORMAL);
        EXPECT_EQ(FunStatContext.Status, fsPerfect);
    }
    const std::string last = *Launches.ShellCalls[0].Parameters;
    EXPECT_TRUE(last.starts_with(" \"file:///") && last.ends_with("/Help.html#context-300\"")) << last;
}

TEST_F(HelpDocument, TakesTheProgramOfWebAddressesWhenHtmlDocumentsHaveNone)
{
    Launches.Programs["http"] = Browser;
    EXPECT_TRUE(ShowHelpDocument(HelpFile, GameHelpTopic));
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Browser);
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, BrowserParameters(GameHelpTopic));
}

TEST_F(HelpDocument, WithoutABrowserOpensTheDocumentItself)
{
    EXPECT_TRUE(ShowHelpDocument(HelpFile, LicenceHelpTopic));
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Document);
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, std::nullopt);
}

TEST_F(HelpDocument, WhenTheBrowserCannotStartOpensTheDocumentItself)
{
    Launches.Programs[".html"] = Browser;
    Launches.ShellError = ERROR_FILE_NOT_FOUND;
    Launches.FailingFile = Browser;
    EXPECT_TRUE(ShowHelpDocument(HelpFile, LicenceHelpTopic));
    ASSERT_EQ(Launches.ShellCalls.size(), 2u);
    EXPECT_EQ(Launches.ShellCalls[1].File, Document);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(HelpDocument, AMissingDocumentIsReported)
{
    TErrorForm errorWindow;
    std::string shown;
    ExpectErrorWindow(Dialogs, errorWindow, shown);
    Launches.Programs[".html"] = Browser;
    Launches.ShellError = ERROR_FILE_NOT_FOUND;
    const std::string missing = Folder.Path() + "Other.hlp";
    EXPECT_FALSE(ShowHelpDocument(missing, GameHelpTopic));
    // The browser is not asked to show a document that is not there.
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Folder.Path() + "Other.html");
    EXPECT_TRUE(shown.starts_with("DESCRIPTION\r\nFailed to open help.\r\n")) << shown;
    EXPECT_NE(shown.find("* Parameter 1: \"" + Folder.Path() + "Other.html\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("* Function: \"ShowHelpDocument\""), std::string::npos) << shown;
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(HelpDocument, IsTheApplicationsHelpService)
{
    Launches.Programs[".html"] = Browser;
    Application().HelpFile = HelpFile;
    BindHelpDocument();
    EXPECT_TRUE(Application().HelpContext(InstallerHelpTopic));
    Application().OnHelp = nullptr;
    Application().HelpFile.clear();
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, BrowserParameters(InstallerHelpTopic));
}
