// The help: the document beside the program, opened in the browser at the
// section of the help context asked for; under Wine through Wine's browser
// to a Linux program, as a player's click goes.
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "gui/Handles.h"
#include "support/ErrorWindows.h"
#include "support/Input.h"
#include "support/Launches.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "support/TessarineFormPeer.h"
#include "system/AboutForm.h"
#include "system/ErrorForm.h"
#include "system/FunStatus.h"
#include "system/HelpDocument.h"
#include "system/LaunchCalls.h"
#include "system/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char Browser[] = "C:\\Program Files\\Browser\\browser.exe";
const char WineBrowser[] = "C:\\windows\\system32\\winebrowser.exe";

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where the help puts the page that leads a Linux browser on to a section.
std::string SectionPage(int context)
{
    char folder[MAX_PATH + 1] = {};
    ::GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "Tessarine help " + std::to_string(context) + ".html";
}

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
    EXPECT_EQ(UnixFileUrl("/home/ann/My Games/#1/Help.html", "context-100"),
              "file:///home/ann/My%20Games/%231/Help.html#context-100");
    // A Unix name's bytes are the system's, UTF-8 as a rule, and go as they are.
    EXPECT_EQ(UnixFileUrl("/home/j\xC3\xBCrgen/Help.html", ""), "file:///home/j%C3%BCrgen/Help.html");
}

TEST(HelpDocumentName, AddressesCarryTheirLettersAsUtf8)
{
    EXPECT_EQ(FileUrl("C:\\Spiele\\Gr\xC3\xBC\xC3\x9F" "e\\Help.html", ""),
              "file:///C:/Spiele/Gr%C3%BC%C3%9Fe/Help.html");
    // "写真", and a letter beyond the basic plane.
    EXPECT_EQ(FileUrl("C:\\\xE5\x86\x99\xE7\x9C\x9F\\\xF0\x9F\x93\xB7.html", ""),
              "file:///C:/%E5%86%99%E7%9C%9F/%F0%9F%93%B7.html");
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

TEST_F(HelpDocument, UnderWineTheBrowserGetsAPageLeadingToTheSectionAtTheDocumentsUnixAddress)
{
    Launches.Programs[".html"] = WineBrowser;
    Launches.UnixNames[Document] = "/home/ann/My Games/Tessarine/Help.html";
    for (const int context : {GameHelpTopic, InstallerHelpTopic, LicenceHelpTopic}) {
        Launches.ShellCalls.clear();
        const std::string page = SectionPage(context);
        ::DeleteFileA(page.c_str());
        EXPECT_TRUE(ShowHelpDocument(HelpFile, context));
        ASSERT_EQ(Launches.ShellCalls.size(), 1u) << context;
        EXPECT_EQ(Launches.ShellCalls[0].File, WineBrowser);
        EXPECT_EQ(Launches.ShellCalls[0].Parameters, " \"" + FileUrl(page, "") + "\"");
        // Asked for its process, which tells whether the address was taken.
        EXPECT_EQ(Launches.ShellCalls[0].Mask, static_cast<ULONG>(0x480 | SEE_MASK_NOCLOSEPROCESS));
        const std::string target = "file:///home/ann/My%20Games/Tessarine/Help.html#context-" + std::to_string(context);
        const std::string text = FileText(page);
        EXPECT_NE(text.find("<meta http-equiv=\"refresh\" content=\"0; url=" + target + "\">"), std::string::npos)
            << text;
        EXPECT_NE(text.find("<a href=\"" + target + "\">"), std::string::npos) << text;
        ::DeleteFileA(page.c_str());
        EXPECT_EQ(FunStatContext.Status, fsPerfect);
    }
}

TEST_F(HelpDocument, UnderWineWithoutARoomForThePageOpensTheDocumentAtItsStart)
{
    Launches.Programs[".html"] = WineBrowser;
    Launches.UnixNames[Document] = "/home/ann/Tessarine/Help.html";
    // The temporary folder the system names is not there.
    char saved[2][MAX_PATH + 1] = {};
    const char* names[] = {"TMP", "TEMP"};
    bool had[2] = {};
    for (int i = 0; i < 2; ++i) {
        had[i] = ::GetEnvironmentVariableA(names[i], saved[i], sizeof saved[i]) > 0;
        ::SetEnvironmentVariableA(names[i], (Folder.Path() + "Missing\\").c_str());
    }
    EXPECT_TRUE(ShowHelpDocument(HelpFile, GameHelpTopic));
    for (int i = 0; i < 2; ++i)
        ::SetEnvironmentVariableA(names[i], had[i] ? saved[i] : nullptr);
    ASSERT_EQ(Launches.ShellCalls.size(), 1u);
    EXPECT_EQ(Launches.ShellCalls[0].File, Document);
    EXPECT_EQ(Launches.ShellCalls[0].Parameters, std::nullopt);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

#ifdef TESSARINE_RECORDING_BROWSER
namespace {

// Wine's browser, as Wine has it, with a stand-in for the Linux browser that
// keeps what it is given in a file beside the page it is given; the document
// in a folder whose Unix path is asked of Wine. Both lie in the temporary
// folder, which each prefix has of its own, so that tests side by side in
// other prefixes neither take nor remove each other's files.
class HelpHandOverUnderWine : public testing::Test {
protected:
    void SetUp() override
    {
        if (!::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"))
            GTEST_SKIP() << "not under Wine";
        char temporary[MAX_PATH + 1] = {};
        ASSERT_NE(::GetTempPathA(sizeof temporary, temporary), 0u);
        const std::string windowsFolder = std::string(temporary) + "help hand-over";
        const std::string folder = LaunchCalls().UnixFileName(windowsFolder);
        ASSERT_FALSE(folder.empty()) << windowsFolder;
        ASSERT_EQ(folder.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-: "),
                  std::string::npos)
            << "the expected address below escapes nothing but blanks: " << folder;
        for (const char c : folder)
            FolderAddress += c == ' ' ? std::string("%20") : std::string(1, c);
        DocumentFolder = windowsFolder + "\\";
        ::CreateDirectoryA(DocumentFolder.c_str(), nullptr);
        WriteFileBytes(DocumentFolder + "Help.html", "<html></html>");
        // Where the stand-in keeps what it was given: beside the section pages.
        Record = std::string(temporary) + "recording-browser.txt";
        ::DeleteFileA(Record.c_str());

        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, BrowserKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        Browsers.Reset(key);
        // The user's own list comes back at the end.
        DWORD size = 0;
        HadBrowsers = ::RegQueryValueExA(key, "Browsers", nullptr, &SavedType, nullptr, &size) == ERROR_SUCCESS;
        SavedBrowsers.resize(size);
        if (HadBrowsers)
            ::RegQueryValueExA(key, "Browsers", nullptr, &SavedType, SavedBrowsers.data(), &size);
        UseBrowsers(TESSARINE_RECORDING_BROWSER);

        Application().HelpFile = DocumentFolder + "Help.hlp";
        BindHelpDocument();
        Err.Clear();
        FunStatContext.Reset(fsPerfect);
    }
    void TearDown() override
    {
        Application().OnHelp = nullptr;
        Application().HelpFile.clear();
        if (Browsers) {
            if (HadBrowsers)
                ::RegSetValueExA(Browsers.Get(), "Browsers", 0, SavedType, SavedBrowsers.data(),
                                 static_cast<DWORD>(SavedBrowsers.size()));
            else
                ::RegDeleteValueA(Browsers.Get(), "Browsers");
        }
        ::DeleteFileA(Record.c_str());
        ::DeleteFileA((DocumentFolder + "Help.html").c_str());
        ::RemoveDirectoryA(DocumentFolder.c_str());
        for (const int context : {GameHelpTopic, InstallerHelpTopic, LicenceHelpTopic})
            ::DeleteFileA(SectionPage(context).c_str());
        FunStatContext.Reset(fsPerfect);
    }

    void UseBrowsers(const std::string& browsers)
    {
        ASSERT_EQ(::RegSetValueExA(Browsers.Get(), "Browsers", 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(browsers.c_str()),
                                   static_cast<DWORD>(browsers.size() + 1)),
                  ERROR_SUCCESS);
    }

    // What the stand-in was given, once it has been started; empty when it was not within the time.
    std::vector<std::string> Recorded() const
    {
        const DWORD start = ::GetTickCount();
        while (::GetFileAttributesA(Record.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetTickCount() - start < 10000)
            ::Sleep(20);
        std::vector<std::string> lines;
        std::string text = FileText(Record);
        for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
            lines.push_back(text.substr(0, end));
        return lines;
    }

    // The Windows path of a file: address of a Unix path.
    static std::string PathOfAddress(const std::string& address)
    {
        std::string path;
        for (size_t i = std::string("file://").size(); i < address.size(); ++i) {
            if (address[i] == '%' && i + 2 < address.size()) {
                path += static_cast<char>(std::strtol(address.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else {
                path += address[i];
            }
        }
        return WindowsPathOf(path);
    }

    const char* BrowserKey = "Software\\Wine\\WineBrowser";
    UniqueRegistryKey Browsers;
    bool HadBrowsers = false;
    DWORD SavedType = REG_SZ;
    std::vector<BYTE> SavedBrowsers;
    std::string DocumentFolder;
    std::string FolderAddress;
    std::string Record;
    ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(HelpHandOverUnderWine, TheLinuxBrowserGetsAnAddressItOpensThatLeadsToTheSection)
{
    struct Click {
        int Context;
        std::function<void()> Do;
    };
    TTessarineForm game;
    game.ArrangeWindow();
    game.Show();
    TAboutForm about;
    // The game window names the help file beside the program; here it is the test's.
    Application().HelpFile = DocumentFolder + "Help.hlp";
    const Click clicks[] = {
        {LicenceHelpTopic, [&] { ::SendMessageA(about.LicenseTermsButton->Handle(), BM_CLICK, 0, 0); }},
        {GameHelpTopic, [&] {
             PressAltLetter(TTessarineFormPeer(game).ColumnsCountComboBox()->Handle(), 'h');
             PumpMessages();
         }},
    };
    for (const Click& click : clicks) {
        ::DeleteFileA(Record.c_str());
        click.Do();
        const std::vector<std::string> given = Recorded();
        ASSERT_EQ(given.size(), 1u) << click.Context;
        // A Unix file's address, of a file that is there.
        const std::string& address = given[0];
        EXPECT_TRUE(address.starts_with("file:///") && address.find('\\') == std::string::npos) << address;
        const std::string page = PathOfAddress(address);
        const std::string text = FileText(page);
        const std::string target =
            "file://" + FolderAddress + "/Help.html#context-" + std::to_string(click.Context);
        EXPECT_NE(text.find("url=" + target + "\""), std::string::npos) << page << ":\n" << text;
        EXPECT_EQ(FunStatContext.Status, fsPerfect);
    }
}

TEST_F(HelpHandOverUnderWine, WhenNoLinuxBrowserTakesItFailedToOpenHelpIsShown)
{
    UseBrowsers("/nonexistent/tessarine-no-browser");
    TErrorForm errorWindow;
    std::string shown;
    ExpectErrorWindow(Dialogs, errorWindow, shown);
    EXPECT_FALSE(Application().HelpContext(GameHelpTopic));
    EXPECT_TRUE(shown.starts_with("DESCRIPTION\r\nFailed to open help.\r\n")) << shown;
    // Wine's browser started and ended, having handed the page to nothing; the
    // document itself then went to Wine's browser again, or to nothing at all
    // in a prefix where HTML documents have no program.
    EXPECT_NE(shown.find("* Function: \"RunFileHandingOn\""), std::string::npos) << shown;
    EXPECT_EQ(::GetFileAttributesA(Record.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}
#endif
