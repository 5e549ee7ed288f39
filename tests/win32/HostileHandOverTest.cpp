// What other processes send a running game, the real program in a folder of
// its own: hostile hand-overs sent by a small sender as a second start sends
// them, second starts from another folder, hand-overs while a question, a
// modal window or a start-up message is up, and a quit the game did not ask
// for. Each ends with the game as it was or the new file loaded, at most one
// message, the options file as a quiet run writes it, and a game that answers.
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/RealDialogs.h"
#include "system/FilePath.h"
#include "text/UnicodeText.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

const DWORD Patience = 20000;

std::string FileText(const std::string& path)
{
    std::ifstream file(WideFromUtf8(path).c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Utf16Bytes(const std::u16string& name)
{
    return std::string(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(char16_t));
}

// The text of a control of another process, which only WM_GETTEXT gives.
std::string ControlText(HWND control)
{
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                               SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    text.resize(copied);
    return Utf8FromWide(text);
}

struct ChildSearch {
    const char* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<ChildSearch*>(data);
    char name[64] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (::lstrcmpiA(name, search->ClassName) == 0)
        search->Found.push_back(child);
    return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND window, const char* className)
{
    ChildSearch search{className, {}};
    ::EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// What the game window tells of the board: its counters and the pieces out of place.
std::vector<std::string> BoardTexts(HWND window)
{
    std::vector<std::string> texts;
    for (HWND label : ChildrenOfClass(window, "Static")) {
        const std::string text = ControlText(label);
        if (text.rfind("You have made", 0) == 0 || text.rfind("There are", 0) == 0 || text.rfind("The puzzle", 0) == 0)
            texts.push_back(text);
    }
    return texts;
}

struct ProcessWindows {
    DWORD Process;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectMessage(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ProcessWindows*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    wchar_t caption[64] = L"";
    ::GetWindowTextW(window, caption, 64);
    if (owner == search->Process && ::IsWindowVisible(window) &&
        (std::wstring(caption) == L"Error" || std::string(name) == "#32770"))
        search->Found.push_back(window);
    return TRUE;
}

// The messages the process shows: its error window and the system's message boxes.
std::vector<HWND> MessagesOf(const ChildProcess& process)
{
    ProcessWindows search{process.Id(), {}};
    ::EnumWindows(&CollectMessage, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// A message to the window and back within a second.
bool AnswersWithinASecond(HWND window)
{
    const DWORD start = ::GetTickCount();
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored))
        return false;
    return ::GetTickCount() - start < 1000;
}

// A move made with the keyboard in the puzzle view, as a player makes it:
// the piece of the first cell picked up and put on the next, which solves
// nothing. True once the game counts it.
bool MakeAMove(HWND window, const std::string& movesAfter)
{
    const std::vector<HWND> views = ChildrenOfClass(window, "TessarinePaintBox");
    if (views.size() != 1)
        return false;
    for (const WPARAM key : {VK_RETURN, VK_RIGHT, VK_RETURN}) {
        ::PostMessageW(views[0], WM_KEYDOWN, key, 1);
        ::PostMessageW(views[0], WM_KEYUP, key, 0xC0000001);
    }
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < Patience) {
        for (const std::string& text : BoardTexts(window))
            if (text == movesAfter)
                return true;
        ::Sleep(20);
    }
    return false;
}

// The game's folder: the program, a picture, and games of it.
class GameFolder {
public:
    GameFolder() : Program(TESSARINE_EXE, "Tessarine.exe")
    {
        Picture = Folder() + "sea.bmp";
        WriteBmpFile(Picture, 400, 300, [](int x, int y) { return PatternColor(x, y); });
        First = WriteGame(Folder(), "first.tsg", 3);
        Second = WriteGame(Folder(), "second.tsg", 7);
        Third = WriteGame(Folder(), "third.tsg", 11);
    }

    const std::string& Folder() const { return Program.FolderPath(); }
    std::string Options() const { return Folder() + "Tessarine.ini"; }

    // A 5 x 5 game of the picture with its first three pieces each in the cell before its own.
    std::string WriteGame(const std::string& folder, const std::string& name, int moves) const
    {
        const std::string path = folder + name;
        WriteFileBytes(path, "[TessarineGame]\r\nPictureTitle=" + Picture +
                                 "\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=" + std::to_string(moves) +
                                 "\r\n[Map]\r\nC0=1\r\nC1=2\r\nC2=0\r\n");
        return path;
    }

    ProgramCopy Program;
    std::string Picture;
    std::string First;
    std::string Second;
    std::string Third;
};

// The game started on a file, its window found.
class RunningGame {
public:
    RunningGame(const GameFolder& folder, const std::string& arguments, const std::string& startFolder = {})
        : Process(folder.Program.Path(), arguments, startFolder)
    {
    }

    HWND WaitForGame(const std::string& game)
    {
        Window = Process.WaitForWindow("Tessarine - " + game, Patience);
        return Window;
    }

    // Closed as its close box closes it, asking nothing: its exit code.
    DWORD Close()
    {
        ::PostMessageW(Window, WM_CLOSE, 0, 0);
        return Process.WaitForExit(Patience);
    }

    ChildProcess Process;
    HWND Window = nullptr;
};

// Sends each payload as a second start sends its name, from a process of its own: its exit code.
DWORD SendHandOvers(const GameFolder& folder, const std::vector<std::string>& payloads)
{
    std::string arguments;
    for (size_t i = 0; i < payloads.size(); ++i) {
        const std::string file = folder.Folder() + "payload-" + std::to_string(i) + ".bin";
        WriteFileBytes(file, payloads[i]);
        arguments += (i ? " \"" : "\"") + file + "\"";
    }
    ChildProcess sender(WindowsPathOf(TESSARINE_SENDER), arguments);
    return sender.WaitForExit(Patience);
}

// The options a run writes that loads the first game and closes.
std::string QuietRunOptions(const GameFolder& folder)
{
    RunningGame quiet(folder, "\"" + folder.First + "\"");
    if (!quiet.WaitForGame(folder.First) || quiet.Close() != 0)
        return "(the quiet run failed)";
    return FileText(folder.Options());
}

std::string StoredValue(const std::string& ini, const std::string& key)
{
    const size_t at = ini.find("\r\n" + key + "=");
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size() + 3;
    return ini.substr(start, ini.find("\r\n", start) - start);
}

struct HostileCase {
    const char* Name;
    std::function<std::string(const GameFolder&)> Payload;
    // What the one message shown says is wrong; null when none is shown.
    const char* Refusal;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.Name;
}

std::string LongName(size_t length)
{
    return Utf16Bytes(u"C:\\" + std::u16string(length - 3, u'a'));
}

const char TooLong[] = "The name is longer than any path.";
const char Malformed[] = "The name is no valid text.";
const char Forbidden[] = "The name holds a character that no file name may hold.";

class HostileHandOver : public testing::TestWithParam<HostileCase> {};

} // namespace

TEST_P(HostileHandOver, LeavesTheGameAsItWasWithAtMostOneMessage)
{
    const HostileCase& c = GetParam();
    GameFolder folder;
    const std::string quiet = QuietRunOptions(folder);
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);
    const std::vector<std::string> board = BoardTexts(game.Window);
    ASSERT_EQ(board.size(), 3u);

    const DWORD sent = SendHandOvers(folder, {c.Payload(folder)});
    if (c.Refusal) {
        EXPECT_EQ(sent, 0u) << "the game did not take the message";
        HWND error = game.Process.WaitForWindow("Error", Patience);
        ASSERT_NE(error, nullptr) << "no message";
        const std::vector<HWND> memos = ChildrenOfClass(error, "Edit");
        ASSERT_EQ(memos.size(), 1u);
        const std::string shown = ControlText(memos[0]);
        EXPECT_EQ(shown.rfind("DESCRIPTION\r\nFailed to open file.\r\n", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.Refusal), std::string::npos) << shown;
        // However long the name, the window shows a few lines of it.
        EXPECT_LT(shown.size(), 3000u);
        EXPECT_TRUE(AnswersWithinASecond(game.Window));
        EXPECT_EQ(MessagesOf(game.Process).size(), 1u);
        ::PostMessageW(error, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntilClosed(error));
    }
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_TRUE(MessagesOf(game.Process).empty());
    EXPECT_EQ(WindowText(game.Window), "Tessarine - " + folder.First);
    EXPECT_EQ(BoardTexts(game.Window), board);

    EXPECT_EQ(game.Close(), 0u);
    EXPECT_EQ(FileText(folder.Options()), quiet);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileHandOver,
    testing::Values(
        HostileCase{"Empty", [](const GameFolder&) { return std::string(); }, nullptr},
        HostileCase{"Long100000", [](const GameFolder&) { return LongName(100000); }, TooLong},
        HostileCase{"Long250000", [](const GameFolder&) { return LongName(250000); }, TooLong},
        HostileCase{"Long512000", [](const GameFolder&) { return LongName(512000); }, TooLong},
        HostileCase{"OneLongerThanAnyPath", [](const GameFolder&) { return LongName(32768); }, TooLong},
        HostileCase{"OddLength",
                    [](const GameFolder& f) { return Utf16Bytes(Utf16FromUtf8(f.Second)) + "x"; }, Malformed},
        HostileCase{"NulInside",
                    [](const GameFolder& f) {
                        return Utf16Bytes(Utf16FromUtf8(f.Second) + std::u16string(1, u'\0') + u"junk");
                    },
                    Forbidden},
        HostileCase{"LoneSurrogate",
                    [](const GameFolder& f) { return Utf16Bytes(Utf16FromUtf8(f.Folder()) + u"\xD83D.tsg"); },
                    Malformed},
        HostileCase{"Relative", [](const GameFolder&) { return Utf16Bytes(u"second.tsg"); },
                    "The name is no full path."}),
    [](const testing::TestParamInfo<HostileCase>& test) { return test.param.Name; });

// Wine cannot take in a message of megabytes and fails to give it; on
// Windows the name arrives and is refused as too long. Either way the game
// goes on, shows at most that one message, and ends through its close.
TEST(HugeHandOver, LeavesTheGameRunningAndItsOptionsAsAQuietRunWritesThem)
{
    GameFolder folder;
    const std::string quiet = QuietRunOptions(folder);
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);
    SendHandOvers(folder, {LongName(3 << 20)});
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    const std::vector<HWND> messages = MessagesOf(game.Process);
    EXPECT_LE(messages.size(), 1u);
    if (!messages.empty()) {
        EXPECT_NE(ControlText(ChildrenOfClass(messages[0], "Edit").at(0)).find(TooLong), std::string::npos);
        ::PostMessageW(messages[0], WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntilClosed(messages[0]));
    } else {
        EXPECT_NE(FileText(folder.Folder() + "Errors.log").find("Failed to get a message."), std::string::npos);
    }
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_EQ(WindowText(game.Window), "Tessarine - " + folder.First);
    EXPECT_EQ(game.Close(), 0u);
    EXPECT_EQ(FileText(folder.Options()), quiet);
}

TEST(SecondStart, WithARelativeNameHandsOverTheFileOfTheFolderItWasStartedIn)
{
    GameFolder folder;
    TemporaryFolder elsewhere;
    // The same name beside the program would be the wrong file.
    folder.WriteGame(folder.Folder(), "decoy.tsg", 9);
    const std::string meant = folder.WriteGame(elsewhere.Path(), "decoy.tsg", 5);
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);

    ChildProcess second(folder.Program.Path(), "decoy.tsg", elsewhere.Path());
    EXPECT_EQ(second.WaitForExit(Patience), 0u);
    ASSERT_NE(game.WaitForGame(meant), nullptr) << "the running game did not load " << meant;
    EXPECT_TRUE(MessagesOf(game.Process).empty());
    EXPECT_EQ(game.Close(), 0u);
    EXPECT_EQ(StoredValue(FileText(folder.Options()), "LastGameTitle"), meant);
}

TEST(FirstStart, WithARelativeNameLoadsAndKeepsTheFileOfTheFolderItWasStartedIn)
{
    GameFolder folder;
    TemporaryFolder elsewhere;
    folder.WriteGame(folder.Folder(), "decoy.tsg", 9);
    const std::string meant = folder.WriteGame(elsewhere.Path(), "decoy.tsg", 5);
    // Up and down again: the name kept is the system's simplest form of it.
    const std::string folderName = ExtractName(RemovePathDelimiter(elsewhere.Path()));
    RunningGame game(folder, "..\\" + folderName + "\\decoy.tsg", elsewhere.Path());
    ASSERT_NE(game.WaitForGame(meant), nullptr) << "the game did not load " << meant;
    EXPECT_EQ(game.Close(), 0u);
    EXPECT_EQ(StoredValue(FileText(folder.Options()), "LastGameTitle"), meant);
}

TEST(HandOverDuringAQuestion, WaitsForTheAnswerAndBringsNoSecondQuestion)
{
    GameFolder folder;
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);
    // A move changes the game: loading another asks first.
    ASSERT_TRUE(MakeAMove(game.Window, "You have made 4 moves."));

    EXPECT_EQ(SendHandOvers(folder, {Utf16Bytes(Utf16FromUtf8(folder.Second))}), 0u);
    HWND question = game.Process.WaitForWindow("Query", Patience);
    ASSERT_NE(question, nullptr) << "no question about the changed game";
    // Two more while it is up: they wait, and only the last one is to open.
    EXPECT_EQ(SendHandOvers(folder, {Utf16Bytes(Utf16FromUtf8(folder.Folder() + "missing.tsg")),
                                     Utf16Bytes(Utf16FromUtf8(folder.Third))}),
              0u);
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_TRUE(AnswersWithinASecond(question));
    EXPECT_EQ(MessagesOf(game.Process).size(), 1u);

    PressButton(question, IDNO);
    EXPECT_TRUE(WaitUntilClosed(question));
    ASSERT_NE(game.WaitForGame(folder.Third), nullptr) << "the last file handed over did not load";
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_TRUE(MessagesOf(game.Process).empty());
    EXPECT_EQ(game.Close(), 0u);
    EXPECT_EQ(StoredValue(FileText(folder.Options()), "LastGameTitle"), folder.Third);
}

// The error window is modal: while it shows why one name was refused, the
// next file waits for it.
TEST(HandOverDuringAModalWindow, WaitsUntilItClosesAndThenLoads)
{
    GameFolder folder;
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);
    EXPECT_EQ(SendHandOvers(folder, {Utf16Bytes(u"relative.tsg")}), 0u);
    HWND error = game.Process.WaitForWindow("Error", Patience);
    ASSERT_NE(error, nullptr);

    EXPECT_EQ(SendHandOvers(folder, {Utf16Bytes(Utf16FromUtf8(folder.Second))}), 0u);
    EXPECT_TRUE(AnswersWithinASecond(game.Window));
    EXPECT_TRUE(AnswersWithinASecond(error));
    EXPECT_EQ(WindowText(game.Window), "Tessarine - " + folder.First);
    EXPECT_EQ(MessagesOf(game.Process).size(), 1u);

    ::PostMessageW(error, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntilClosed(error));
    ASSERT_NE(game.WaitForGame(folder.Second), nullptr) << "the file handed over did not load after the window";
    EXPECT_TRUE(MessagesOf(game.Process).empty());
    EXPECT_EQ(game.Close(), 0u);
}

TEST(HandOverDuringAStartUpMessage, IsNotLostAndLoadsOnceTheWindowIsMade)
{
    GameFolder folder;
    // A bad value in the options is shown while they are read, before the game window is made.
    WriteFileBytes(folder.Options(), "[TessarineGame]\r\nColumnsCount=99\r\n");
    RunningGame game(folder, "");
    HWND error = game.Process.WaitForWindow("Error", Patience);
    ASSERT_NE(error, nullptr) << "no message about the options";

    ChildProcess second(folder.Program.Path(), "\"" + folder.Second + "\"");
    EXPECT_EQ(second.WaitForExit(Patience), 0u);
    EXPECT_TRUE(AnswersWithinASecond(error));
    EXPECT_EQ(MessagesOf(game.Process).size(), 1u);

    ::PostMessageW(error, WM_CLOSE, 0, 0);
    ASSERT_NE(game.WaitForGame(folder.Second), nullptr) << "the file handed over meanwhile was lost";
    EXPECT_TRUE(MessagesOf(game.Process).empty());
    EXPECT_EQ(game.Close(), 0u);
}

TEST(QuitFromAnotherProgram, EndsTheGameThroughItsCloseAskingAboutTheChangedGame)
{
    GameFolder folder;
    RunningGame game(folder, "\"" + folder.First + "\"");
    ASSERT_NE(game.WaitForGame(folder.First), nullptr);
    ASSERT_TRUE(MakeAMove(game.Window, "You have made 4 moves."));

    const DWORD thread = ::GetWindowThreadProcessId(game.Window, nullptr);
    ASSERT_TRUE(::PostThreadMessageW(thread, WM_QUIT, 0, 0));
    HWND question = game.Process.WaitForWindow("Query", Patience);
    ASSERT_NE(question, nullptr) << "the game ended without asking about the changed game";
    PressButton(question, IDNO);
    EXPECT_EQ(game.Process.WaitForExit(Patience), 0u);
    EXPECT_EQ(StoredValue(FileText(folder.Options()), "LastGameTitle"), folder.First);
}
