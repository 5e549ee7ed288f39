#include "gui/DialogService.h"
#include "gui/FileDialogs.h"
#include "gui/Form.h"
#include "gui/Handles.h"
#include "gui/SystemDialogs.h"
#include "support/Processes.h"
#include "support/RealDialogs.h"
#include "support/ScriptedDialogs.h"
#include "system/File.h"
#include "text/WideText.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Pairs of a shown text and its patterns, all separated by bars. The shown texts are what the
// dialog's list of types must offer.
const char GameFilter[] = "Tessarine game (*.tsg)|*.tsg|Every file (*.*)|*.*";
// The initial name carries both the folder to open in and a pattern in place of a file name.
const char GamePath[] = "C:\\Games\\TessarineGames\\*.tsg";

} // namespace

// The scripted service itself: the other tests rely on it failing loudly.

TEST(ScriptedDialogService, AnswersEveryKindOfDialogInTheScriptedOrder)
{
    // One queue serves all kinds of dialog, so the calls below must come in exactly the order
    // scripted here.
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("Save it?", "Question", MB_OKCANCEL, IDOK);
    dialogs.ExpectSaveFile(GameFilter, GamePath, "C:\\Games\\TessarineGames\\Saved.tsg");
    dialogs.ExpectBrowseForFolder("Install to", "", ScriptedDialogs::Cancel);
    dialogs.ExpectOpenFile(GameFilter, GamePath, "C:\\Games\\TessarineGames\\Loaded.tsg");
    dialogs.ExpectBrowseForFolder("Install to", "C:\\", "C:\\Programs");

    EXPECT_EQ(DialogService().MessageBox(nullptr, "Save it?", "Question", MB_OKCANCEL), IDOK);
    std::string saved = GamePath;
    EXPECT_TRUE(DialogService().SaveFile(nullptr, GameFilter, saved));
    EXPECT_EQ(saved, "C:\\Games\\TessarineGames\\Saved.tsg");
    std::string folder = "C:\\Earlier";
    EXPECT_FALSE(DialogService().BrowseForFolder(nullptr, "Install to", "", folder));
    // A cancelled folder browser empties the folder, unlike a cancelled file dialog, which leaves
    // the name as it was.
    EXPECT_EQ(folder, "");
    std::string loaded = GamePath;
    EXPECT_TRUE(DialogService().OpenFile(nullptr, GameFilter, loaded));
    EXPECT_EQ(loaded, "C:\\Games\\TessarineGames\\Loaded.tsg");
    EXPECT_TRUE(DialogService().BrowseForFolder(nullptr, "Install to", "C:\\", folder));
    EXPECT_EQ(folder, "C:\\Programs");
}

TEST(ScriptedDialogService, ACancelledFileDialogLeavesTheFileName)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(GameFilter, GamePath, ScriptedDialogs::Cancel);
    std::string fileName = GamePath;
    EXPECT_FALSE(DialogService().OpenFile(nullptr, GameFilter, fileName));
    EXPECT_EQ(fileName, GamePath);
}

TEST(ScriptedDialogService, FailsADialogWhenNoneIsExpected)
{
    std::string fileName = GamePath;
    // Starts as true, so the false checked below must come from the service.
    bool chosen = true;
    // Passes only if the statement yields exactly one non-fatal failure that contains the given
    // text. That failure is then not counted against this test.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            chosen = DialogService().OpenFile(nullptr, GameFilter, fileName);
        },
        "Unexpected: the open dialog for \"C:\\Games\\TessarineGames\\*.tsg\" was shown.");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(fileName, GamePath);
}

TEST(ScriptedDialogService, FailsADialogOfAnotherKindThanTheNextAndKeepsTheNextExpected)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(GameFilter, GamePath, "C:\\a.tsg");
    std::string fileName = GamePath;
    // A save dialog does not stand for an open dialog.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(DialogService().SaveFile(nullptr, GameFilter, fileName)),
                            "was shown where the open dialog for");
    std::string folder = "C:\\Earlier";
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(DialogService().BrowseForFolder(nullptr, "Install to", "", folder)),
                            "Unexpected: the folder browser \"Install to\"");
    // The refused browser behaves like a cancelled one and empties the folder.
    EXPECT_EQ(folder, "");
    EXPECT_EQ(fileName, GamePath);
    // Two wrong dialogs have been refused by now, and the scripted open dialog is still waiting
    // for its turn.
    EXPECT_TRUE(DialogService().OpenFile(nullptr, GameFilter, fileName));
    EXPECT_EQ(fileName, "C:\\a.tsg");
}

TEST(ScriptedDialogService, FailsADialogShownWithOtherTexts)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(GameFilter, GamePath, ScriptedDialogs::Cancel);
    dialogs.ExpectBrowseForFolder("Install to", "", ScriptedDialogs::Cancel);
    std::string fileName = "C:\\Elsewhere\\*.tsg";
    // The script expects GamePath here, so the differing folder alone makes this fail, though the
    // filter and the kind of dialog are right.
    EXPECT_NONFATAL_FAILURE(DialogService().SaveFile(nullptr, GameFilter, fileName), "as the initial file name");
    std::string folder;
    EXPECT_NONFATAL_FAILURE(DialogService().BrowseForFolder(nullptr, "Install to", "D:\\", folder),
                            "as the root of the folder browser");
}

TEST(ScriptedDialogService, FailsAtTheEndForADialogExpectedButNeverShown)
{
    // The complaint comes when the script is destroyed, so the object has to live and die inside
    // the checked statement.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.ExpectBrowseForFolder("Install to", "", "C:\\Programs");
        },
        "Expected but never shown: the folder browser \"Install to\"");
}

// The dialog objects of the game, through the service.

TEST(FileDialogObjects, ExecuteShowsTheirFilterAndFileNameAndTakeTheChoice)
{
    ScriptedDialogs dialogs;
    TOpenDialog open;
    open.Filter = GameFilter;
    open.FileName = GamePath;
    TSaveDialog save;
    save.Filter = "Picture (*.bmp;*.jpg)|*.bmp;*.jpg";
    save.FileName = "C:\\Pictures\\*";
    // The open dialog is scripted twice with the same initial name: after the cancel it must
    // propose GamePath again, not an emptied or changed name.
    dialogs.ExpectOpenFile(GameFilter, GamePath, ScriptedDialogs::Cancel);
    dialogs.ExpectSaveFile(save.Filter, save.FileName, "C:\\Pictures\\Copy.jpg");
    dialogs.ExpectOpenFile(GameFilter, GamePath, "C:\\Games\\TessarineGames\\Last.tsg");

    EXPECT_FALSE(open.Execute(nullptr));
    EXPECT_EQ(open.FileName, GamePath);
    EXPECT_TRUE(save.Execute(nullptr));
    EXPECT_EQ(save.FileName, "C:\\Pictures\\Copy.jpg");
    EXPECT_TRUE(open.Execute(nullptr));
    EXPECT_EQ(open.FileName, "C:\\Games\\TessarineGames\\Last.tsg");
}

// The system's own dialogs, played by a helper thread with real messages.

namespace {

void WriteFile(const std::string& path)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // dialog lists it.
    std::ofstream(path) << "[Grid]\n";
}

// The test folder's path ends in a backslash, but the dialogs report folders without one:
// "C:\Temp\" becomes "C:\Temp". An empty path stays empty.
std::string WithoutTrailingBackslash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

// A folder with games, another file and two sub-folders, and two windows of
// the program: the owner of the dialog and one more.
class SystemDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // Two files match the game pattern and the text file does not, so the listed names show
        // whether the filter was applied.
        WriteFile(Folder.Path() + "first.tsg");
        WriteFile(Folder.Path() + "second.tsg");
        WriteFile(Folder.Path() + "notes.txt");
        ::CreateDirectoryA((Folder.Path() + "Alpha").c_str(), nullptr);
        ::CreateDirectoryA((Folder.Path() + "Beta").c_str(), nullptr);
        Owner.Show();
        Other.Show();
    }

    // Read on the helper thread while the dialog is shown.
    struct WindowsWhileShown {
        // Both start as enabled, so a callback that did not get as far as reading them makes the
        // check for disabled windows fail.
        bool OwnerEnabled = true;
        bool OtherEnabled = true;
    };
    WindowsWhileShown Windows() const
    {
        return {::IsWindowEnabled(Owner.Handle()) != FALSE, ::IsWindowEnabled(Other.Handle()) != FALSE};
    }

    // Takes the state stored during the dialog and compares it with the state now, so it must be
    // called after the dialog has closed.
    void ExpectWindowsDisabledWhileShownAndEnabledAfter(const WindowsWhileShown& seen) const
    {
        EXPECT_FALSE(seen.OwnerEnabled);
        EXPECT_FALSE(seen.OtherEnabled) << "The program's other window could be used behind the dialog.";
        EXPECT_TRUE(::IsWindowEnabled(Owner.Handle()));
        EXPECT_TRUE(::IsWindowEnabled(Other.Handle()));
    }

    TemporaryFolder Folder;
    TForm Owner;
    TForm Other;
};

struct FileDialogCase {
    const char* Title;
    bool Save;
    const char* InitialName; // in the test folder
    const char* ProposedName;
    const char* Typed;  // nothing typed when null
    bool Confirm;       // OK, otherwise Cancel
    const char* Chosen; // in the test folder; null when cancelled
};

void PrintTo(const FileDialogCase& c, std::ostream* out)
{
    *out << c.Title;
}

struct FileDialogSeen {
    std::string Folder;
    std::string ProposedName;
    std::vector<std::string> Files;
    std::vector<std::string> Types;
    // Starts as shown, so the check fails unless the callback really found the box hidden.
    bool ReadOnlyBoxShown = true;
};

// SystemDialogs already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SystemFileDialog : public SystemDialogs, public testing::WithParamInterface<FileDialogCase> {};

} // namespace

TEST_P(SystemFileDialog, OpensInTheFoldersMatchingFilesAndReturnsTheChoice)
{
    const FileDialogCase& c = GetParam();
    const std::string before = CurrentFolder();
    FileDialogSeen seen;
    WindowsWhileShown windows;
    // Must exist before the dialog is shown, since this thread is held by the dialog until the
    // callback presses a button. The callback reads everything before it types, because typing
    // changes the proposed name.
    DialogDriver driver([&](HWND dialog) {
        seen.Folder = FileDialogFolder(dialog);
        seen.ProposedName = WindowText(FileNameEdit(dialog));
        seen.Files = FileDialogFiles(dialog);
        seen.Types = FileDialogTypes(dialog);
        seen.ReadOnlyBoxShown = ::IsWindowVisible(::GetDlgItem(dialog, ReadOnlyBoxId)) != FALSE;
        windows = Windows();
        if (c.Typed)
            TypeText(FileNameEdit(dialog), c.Typed);
        PressButton(dialog, c.Confirm ? IDOK : IDCANCEL);
    });
    const std::string initial = Folder.Path() + c.InitialName;
    std::string fileName = initial;
    const bool chosen = c.Save ? DialogService().SaveFile(Owner.Handle(), GameFilter, fileName)
                               : DialogService().OpenFile(Owner.Handle(), GameFilter, fileName);
    // Only after this are the values stored by the helper thread read.
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(seen.Folder, WithoutTrailingBackslash(Folder.Path()));
    EXPECT_EQ(seen.ProposedName, c.ProposedName);
    // Sub-folders are listed whatever the filter says, while "notes.txt" is left out.
    EXPECT_EQ(seen.Files, (std::vector<std::string>{"Alpha", "Beta", "first.tsg", "second.tsg"}));
    EXPECT_EQ(seen.Types, (std::vector<std::string>{"Tessarine game (*.tsg)", "Every file (*.*)"}));
    EXPECT_FALSE(seen.ReadOnlyBoxShown);
    ExpectWindowsDisabledWhileShownAndEnabledAfter(windows);
    // A file dialog can change the current folder of the process while the user browses, which
    // would redirect the program's relative paths. The service must leave it as it was.
    EXPECT_EQ(CurrentFolder(), before);
    if (c.Chosen) {
        EXPECT_TRUE(chosen);
        EXPECT_EQ(fileName, Folder.Path() + c.Chosen);
    } else {
        EXPECT_FALSE(chosen);
        // A cancel gives back the initial name with its pattern, even when another name had been
        // typed into the dialog.
        EXPECT_EQ(fileName, initial);
    }
}

// In the overwriting case the helper presses OK once and answers no question, so the dialog must
// accept the existing file at once. "new game" has no extension and gets the one of the first
// pattern, *.tsg.
INSTANTIATE_TEST_SUITE_P(
    Choices, SystemFileDialog,
    testing::Values(
        FileDialogCase{"OpenATypedFileFromAPattern", false, "*.tsg", "*.tsg", "second.tsg", true, "second.tsg"},
        FileDialogCase{"OpenTheProposedFile", false, "first.tsg", "first.tsg", nullptr, true, "first.tsg"},
        FileDialogCase{"OpenCancelledAfterTyping", false, "*.tsg", "*.tsg", "first.tsg", false, nullptr},
        FileDialogCase{"SaveOverAnExistingFileWithoutAQuestion", true, "*.tsg", "*.tsg", "first.tsg", true,
                       "first.tsg"},
        FileDialogCase{"SaveANewNameGetsTheFiltersExtension", true, "*.tsg", "*.tsg", "new game", true,
                       "new game.tsg"},
        FileDialogCase{"SaveCancelled", true, "second.tsg", "second.tsg", nullptr, false, nullptr}),
    [](const testing::TestParamInfo<FileDialogCase>& test) { return std::string(test.param.Title); });

TEST_F(SystemDialogs, TheOpenDialogWantsAnExistingFile)
{
    bool warned = false;
    bool stayedOpen = false;
    DialogDriver driver([&](HWND dialog) {
        TypeText(FileNameEdit(dialog), "missing.tsg");
        PressButton(dialog, IDOK);
        // Looks on the dialog's own thread for a further dialog besides the one already open. If
        // none comes, warned stays false.
        if (HWND warning = WaitForDialog(::GetWindowThreadProcessId(dialog, nullptr), dialog)) {
            warned = true;
            PressButton(warning, IDOK);
            // The file dialog cannot be used while its warning is open, so the warning must be
            // gone before the dialog is looked at and cancelled.
            WaitUntilClosed(warning);
        }
        stayedOpen = ::IsWindowVisible(dialog) != FALSE;
        // The refused name left the dialog open, so it takes a cancel for OpenFile to return.
        PressButton(dialog, IDCANCEL);
    });
    std::string fileName = Folder.Path() + "*.tsg";
    const bool chosen = DialogService().OpenFile(Owner.Handle(), GameFilter, fileName);
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(fileName, Folder.Path() + "*.tsg");
}

namespace {

// The parameter chooses the dialog: true for saving, false for opening.
class LongTypedName : public SystemDialogs, public testing::WithParamInterface<bool> {};

// The static text of a message box: its one line of text.
BOOL CALLBACK FindBoxText(HWND child, LPARAM param)
{
    // A longer class name is cut to fit, which does no harm here: it cannot turn into "Static".
    char className[16] = {};
    ::GetClassNameA(child, className, sizeof className);
    const std::string text = WindowText(child);
    // The icon of a message box is a static control as well but has no text, so empty ones are
    // passed over.
    if (std::string(className) == "Static" && !text.empty()) {
        *reinterpret_cast<std::string*>(param) = text;
        // Ends the enumeration, so a later control cannot overwrite the text that was found.
        return FALSE;
    }
    return TRUE;
}

} // namespace

// A typed path a little longer than the system's paths overran a buffer of
// Wine's dialog, and the program died with it when the dialog closed. It is
// refused with a message, and the dialog stays for another name.
TEST_P(LongTypedName, IsRefusedWithAMessageAndTheDialogStays)
{
    const bool save = GetParam();
    // 3 characters for the drive, 264 letters and 4 for the extension make 271, the number the
    // message must name.
    const std::string typed = "Z:\\" + std::string(264, 'x') + ".jpg";
    std::string warning;
    bool stayedOpen = false;
    DialogDriver driver([&](HWND dialog) {
        TypeText(FileNameEdit(dialog), typed);
        PressButton(dialog, IDOK);
        if (HWND box = WaitForDialog(::GetWindowThreadProcessId(dialog, nullptr), dialog)) {
            ::EnumChildWindows(box, &FindBoxText, reinterpret_cast<LPARAM>(&warning));
            PressButton(box, IDOK);
            WaitUntilClosed(box);
        }
        stayedOpen = ::IsWindowVisible(dialog) != FALSE;
        PressButton(dialog, IDCANCEL);
    });
    std::string fileName = Folder.Path() + "*.tsg";
    const bool chosen = save ? DialogService().SaveFile(Owner.Handle(), GameFilter, fileName)
                             : DialogService().OpenFile(Owner.Handle(), GameFilter, fileName);
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    // The system's MAX_PATH of 260 includes the closing null, which leaves 259 characters for the
    // name.
    EXPECT_EQ(warning, "The file name is too long: with its folder it has 271 characters, and at most 259 are taken.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(fileName, Folder.Path() + "*.tsg");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LongTypedName, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) { return test.param ? "Save" : "Open"; });

namespace {

// Whether the program's hook dialog lies inside the system's dialog: a
// child dialog window of its own.
bool HasHookDialog(HWND dialog)
{
    // Goes through the direct children only: the first child, then its siblings. A dialog nested
    // deeper would not be found.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        ::GetClassNameA(child, className, sizeof className);
        // The window class that the system gives to dialogs.
        if (std::string(className) == "#32770")
            return true;
    }
    return false;
}

} // namespace

// On Windows a hook procedure makes the system show its legacy dialog instead
// of its current one: the mend of Wine's fault is Wine's alone.
TEST_F(SystemDialogs, OnlyUnderWineHasTheDialogAHookProcedureOfTheProgram)
{
    EXPECT_EQ(LongNameCheckOfThisSystem(), TLongNameCheck::InTheDialog) << "these tests run under Wine";
    // The way of checking is passed in here instead of being taken from the system, so both ways
    // can be compared on the same one.
    for (const TLongNameCheck check : {TLongNameCheck::InTheDialog, TLongNameCheck::AfterTheDialog}) {
        bool hooked = false;
        DialogDriver driver([&](HWND dialog) {
            hooked = HasHookDialog(dialog);
            PressButton(dialog, IDCANCEL);
        });
        std::string fileName = Folder.Path() + "*.tsg";
        // Cancelled without typing a name, so the run without the hook does not meet the long
        // names that Wine's dialog cannot hold.
        EXPECT_FALSE(ShowSystemOpenDialog(Owner.Handle(), GameFilter, fileName, check));
        driver.Finish();
        EXPECT_EQ(driver.Problems(), "");
        EXPECT_EQ(hooked, check == TLongNameCheck::InTheDialog);
    }
}

// Without the hook, as on Windows, the name is checked once the dialog gave
// it: one too long is refused with the same message, and the dialog comes
// again. Wine's own dialog cannot give such a name without the hook (it
// overruns its buffers), so a stand-in gives the names here, in turn.
struct AfterTheDialogCase {
    const char* Title;
    std::vector<size_t> Given; // the lengths of the names given; 0 for a cancel
    // The lengths the messages must name, in the order in which they appear.
    std::vector<size_t> Refused;
    bool Chosen;
};

void PrintTo(const AfterTheDialogCase& c, std::ostream* out)
{
    *out << c.Title;
}

class NameAfterTheDialog : public testing::TestWithParam<AfterTheDialogCase> {};

TEST_P(NameAfterTheDialog, IsRefusedWhenTooLongWithTheMessageAndTheDialogComesAgain)
{
    const AfterTheDialogCase& c = GetParam();
    // The drive and the extension take 7 characters, so 259 gives 252 letters. A length below 7
    // would wrap around in the unsigned subtraction, and the 0 that stands for a cancel must not
    // get here.
    const auto nameOf = [](size_t length) { return "C:\\" + std::string(length - 7, 'x') + ".tsg"; };
    ScriptedDialogs dialogs;
    for (const size_t length : c.Refused)
        dialogs.ExpectMessageBox("The file name is too long: with its folder it has " + std::to_string(length) +
                                     " characters, and at most 259 are taken.",
                                 "Warning", MB_OK | MB_ICONEXCLAMATION, IDOK);
    size_t runs = 0;
    std::string fileName = "C:\\Games\\*.tsg";
    const bool chosen = ChooseNameTheDialogsTake(nullptr, fileName, [&](std::string& name) {
        // Also answers with a cancel when asked more often than the case foresees. The run is
        // still counted, so the loop ends and the check of runs fails, instead of reading past the
        // list.
        if (runs >= c.Given.size() || c.Given[runs] == 0) {
            ++runs;
            return false;
        }
        name = nameOf(c.Given[runs++]);
        return true;
    });
    EXPECT_EQ(runs, c.Given.size());
    EXPECT_EQ(chosen, c.Chosen);
    // After a cancel the name is the initial one again, not the too long name that was refused
    // last.
    EXPECT_EQ(fileName, c.Chosen ? nameOf(c.Given.back()) : "C:\\Games\\*.tsg");
}

// The first two cases hold the limit from both sides: 259 is taken at once, while 260 brings the
// message and a second run, whose 40 characters are taken.
INSTANTIATE_TEST_SUITE_P(
    Names, NameAfterTheDialog,
    testing::Values(AfterTheDialogCase{"TheLongestTakenAtOnce", {259}, {}, true},
                    AfterTheDialogCase{"OneTooLongThenAShorterOne", {260, 40}, {260}, true},
                    AfterTheDialogCase{"TwoTooLongThenCancelled", {300, 271, 0}, {300, 271}, false},
                    AfterTheDialogCase{"CancelledAtOnce", {0}, {}, false}),
    [](const testing::TestParamInfo<AfterTheDialogCase>& test) { return std::string(test.param.Title); });

TEST(NameAfterTheDialog, IsCountedInTheSystemsCharacters)
{
    // 128 letters outside the first plane: 256 of the system's characters, 512 bytes of UTF-8.
    std::string name = "C:\\";
    // Each letter adds 4 bytes but 2 of the system's characters, so the finished name counts 3 +
    // 256 = 259, exactly the limit.
    for (int i = 0; i < 128; ++i)
        name += "\xF0\x9F\x98\x80";
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox("The file name is too long: with its folder it has 260 characters, and at most 259 "
                             "are taken.",
                             "Warning", MB_OK | MB_ICONEXCLAMATION, IDOK);
    std::string fileName;
    int runs = 0;
    const bool chosen = ChooseNameTheDialogsTake(nullptr, fileName, [&](std::string& given) {
        // The first run adds a letter and reaches 260, which is refused; the second gives 259,
        // which is taken. Counting bytes would refuse both names, and counting whole letters would
        // accept the first with its 132.
        given = name + (runs++ == 0 ? "x" : "");
        return true;
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(fileName, name);
}

TEST_F(SystemDialogs, AnEmptyPatternListOffersEveryFileAndEveryFileMatchesIt)
{
    // The picture filter when the codec service lists no decoders.
    const std::string patterns;
    // Gives "Picture ()|": still a pair of text and patterns, only with an empty second half, so
    // it must not be refused like a filter that lacks its patterns.
    const std::string filter = "Picture (" + patterns + ")|" + patterns;
    // A name without an extension, so that the list proves no extension is asked for.
    WriteFile(Folder.Path() + "readme");
    std::vector<std::string> files;
    std::vector<std::string> types;
    DialogDriver driver([&](HWND dialog) {
        files = FileDialogFiles(dialog);
        types = FileDialogTypes(dialog);
        TypeText(FileNameEdit(dialog), "readme");
        PressButton(dialog, IDOK);
    });
    std::string fileName = Folder.Path() + "*";
    const bool chosen = DialogService().OpenFile(Owner.Handle(), filter, fileName);
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(types, std::vector<std::string>{"Picture ()"});
    // The text file that the game filter hides is offered here as well.
    EXPECT_EQ(files, (std::vector<std::string>{"Alpha", "Beta", "first.tsg", "notes.txt", "readme", "second.tsg"}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(fileName, Folder.Path() + "readme");
    // The matching function must agree with the dialog, or a file offered there could be turned
    // down afterwards. The last path is not created by this test; its name alone has to do.
    for (const std::string& file : {fileName, Folder.Path() + "notes.txt", std::string("C:\\Pictures\\Sunset.jpg")})
        EXPECT_TRUE(MatchesPatterns(file, patterns)) << file;
}

TEST_F(SystemDialogs, AFilterWithoutPatternsIsRefusedBeforeAnyDialog)
{
    // Closes a dialog that appears against expectation, so the test would fail and not hang. When
    // all goes well the driver has nothing to do, and its complaint about that is the result
    // wanted below.
    DialogDriver cancelAny([](HWND dialog) { PressButton(dialog, IDCANCEL); });
    std::string fileName = Folder.Path() + "*.tsg";
    // The first filter is a text with no patterns at all. The second has one full pair and then a
    // text without its patterns.
    EXPECT_THROW(DialogService().OpenFile(Owner.Handle(), "Tessarine game (*.tsg)", fileName), std::invalid_argument);
    EXPECT_THROW(DialogService().SaveFile(Owner.Handle(), "Game|*.tsg|Other", fileName), std::invalid_argument);
    cancelAny.Finish();
    EXPECT_EQ(cancelAny.Problems(), "No dialog was shown.");
    EXPECT_EQ(fileName, Folder.Path() + "*.tsg");
}

namespace {

struct FolderBrowserSeen {
    std::string Title;
    std::string Root;
    std::vector<std::string> Folders;
};

// The shell's name of a special folder, as the folder browser shows it.
std::string ShellName(int folder)
{
    UniqueItemIdList item;
    // An empty name reports the failure, so a caller has to check for it before comparing with the
    // name.
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, folder, item.Put())))
        return {};
    SHFILEINFOA info{};
    ::SHGetFileInfoA(reinterpret_cast<const char*>(item.Get()), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
    return info.szDisplayName;
}

} // namespace

TEST_F(SystemDialogs, TheFolderBrowserOffersTheFoldersUnderItsRootAndReturnsTheChosenOne)
{
    FolderBrowserSeen seen;
    WindowsWhileShown windows;
    // The callback reads the title and the windows first, then picks "Beta" while collecting the
    // names, and presses OK last.
    DialogDriver driver([&](HWND dialog) {
        seen.Title = WindowText(::GetDlgItem(dialog, FolderBrowserTitleId));
        windows = Windows();
        HWND tree = FolderBrowserTree(dialog);
        const std::vector<HTREEITEM> roots = TreeChildren(tree, nullptr);
        // With no root or several, Root and Folders stay empty and the checks below fail.
        if (roots.size() == 1) {
            seen.Root = TreeItemText(tree, roots[0]);
            for (HTREEITEM child : TreeChildren(tree, roots[0])) {
                seen.Folders.push_back(TreeItemText(tree, child));
                // SendMessage returns once the item is selected, so the OK pressed after the loop
                // already applies to "Beta".
                if (seen.Folders.back() == "Beta")
                    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
            }
        }
        PressButton(dialog, IDOK);
    });
    std::string folder = "C:\\Earlier";
    const bool chosen = DialogService().BrowseForFolder(Owner.Handle(), "Choose the folder", Folder.Path(), folder);
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(seen.Title, "Choose the folder");
    const std::string folderName = WithoutTrailingBackslash(Folder.Path());
    // The tree shows only the last part of the path: for "C:\Temp\Games" that is "Games".
    EXPECT_EQ(seen.Root, folderName.substr(folderName.rfind('\\') + 1));
    EXPECT_EQ(seen.Folders, (std::vector<std::string>{"Alpha", "Beta"})); // no files
    ExpectWindowsDisabledWhileShownAndEnabledAfter(windows);
    EXPECT_TRUE(chosen);
    // The chosen folder comes back without a closing backslash, so a caller has to add one before
    // appending a file name.
    EXPECT_EQ(folder, Folder.Path() + "Beta");
}

TEST_F(SystemDialogs, TheWholeNamespaceOffersOnlyFileSystemFoldersAndACancelLeavesNoFolder)
{
    const std::string desktop = ShellName(CSIDL_DESKTOP);
    const std::string computer = ShellName(CSIDL_DRIVES);
    // Stops here if the shell gave no name, since the search in the tree goes by this text.
    ASSERT_NE(computer, "");
    std::string root;
    bool computerListed = false;
    // Starts as true, so the check below passes only if the item was found, selected and seen to
    // disable the OK button.
    bool okForComputer = true;
    DialogDriver driver([&](HWND dialog) {
        HWND tree = FolderBrowserTree(dialog);
        const std::vector<HTREEITEM> roots = TreeChildren(tree, nullptr);
        if (roots.size() == 1) {
            root = TreeItemText(tree, roots[0]);
            for (HTREEITEM child : TreeChildren(tree, roots[0])) {
                if (TreeItemText(tree, child) != computer)
                    continue;
                computerListed = true;
                ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
                okForComputer = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
            }
        }
        PressButton(dialog, IDCANCEL);
    });
    std::string folder = "C:\\Earlier";
    // An empty root stands for the whole namespace, whose top item is the desktop.
    const bool chosen = DialogService().BrowseForFolder(Owner.Handle(), "", "", folder);
    driver.Finish();

    EXPECT_EQ(driver.Problems(), "");
    EXPECT_EQ(root, desktop);
    EXPECT_TRUE(computerListed);
    EXPECT_FALSE(okForComputer) << "\"" << computer << "\" is no file-system folder.";
    EXPECT_FALSE(chosen);
    EXPECT_EQ(folder, "");
}

TEST_F(SystemDialogs, AFolderBrowserRootThatNamesNothingIsAnError)
{
    DialogDriver cancelAny([](HWND dialog) { PressButton(dialog, IDCANCEL); });
    std::string folder = "C:\\Earlier";
    // The folder "Missing" is not created by the fixture, so the root cannot be resolved and the
    // call must throw before a browser appears.
    EXPECT_THROW(DialogService().BrowseForFolder(Owner.Handle(), "Choose", Folder.Path() + "Missing", folder),
                 std::runtime_error);
    cancelAny.Finish();
    EXPECT_EQ(cancelAny.Problems(), "No dialog was shown.");
    // The folder is emptied even when the call throws, so the caller is not left with the earlier
    // choice.
    EXPECT_EQ(folder, "");
    // The exception must not leave the program's other window disabled, as there is no dialog
    // whose closing would enable it again.
    EXPECT_TRUE(::IsWindowEnabled(Other.Handle()));
}
