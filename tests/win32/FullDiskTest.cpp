// Saves, the options and the error log on a full disk: every write either
// lands whole or leaves the old file as it was, and says why, naming the
// player's file. They run from a small disk of their own that
// full_disk.sh mounts, and fill it before each write.
#include "text/AnsiCodePage.h"
#include "gui/MemIniFile.h"
#include "gui/SystemErrorText.h"
#include "support/GameWindowFixture.h"
#include "system/ErrorForm.h"
#include "system/FilePath.h"
#include "system/Program.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

uint64_t FreeBytes(const std::string& folder)
{
    ULARGE_INTEGER free{};
    return ::GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr) ? free.QuadPart : 0;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

// What a failed write says: the player's file and the system's reason.
std::string DiskFullReason(const std::string& path)
{
    return "Cannot write the file \"" + path + "\": " + SystemErrorText(ERROR_DISK_FULL);
}

// Fills the disk of the folder until only the bytes asked for are free (the
// disk counts in its own blocks), and frees it again at the end.
class FilledDisk {
public:
    FilledDisk(const std::string& folder, uint64_t leave) : Path(folder + "filler.bin")
    {
        UniqueFileHandle file(::CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return;
        const std::string chunk(64 * 1024, 'f');
        uint64_t size = 0;
        for (DWORD piece = static_cast<DWORD>(chunk.size()); piece > 0; piece /= 2) {
            DWORD written = 0;
            while (::WriteFile(file.Get(), chunk.data(), piece, &written, nullptr) && written == piece)
                size += written;
            size += written;
        }
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size > leave ? size - leave : 0);
        ::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file.Get());
    }
    ~FilledDisk() { ::DeleteFileA(Path.c_str()); }
    FilledDisk(const FilledDisk&) = delete;
    FilledDisk& operator=(const FilledDisk&) = delete;

private:
    std::string Path;
};

class FullDisk : public GameWindow {
protected:
    void SetUp() override
    {
        if (!std::getenv("TESSARINE_FULL_DISK"))
            GTEST_SKIP() << "Runs from a small disk of its own, which tests/win32/full_disk.sh gives it.";
        GameWindow::SetUp();
        ::CreateDirectoryA(Games.c_str(), nullptr);
    }

    void TearDown() override
    {
        for (const std::string& name : FolderNames(Games))
            ::DeleteFileA((Games + name).c_str());
        ::RemoveDirectoryA(Games.c_str());
        ::DeleteFileA(Options.c_str());
        ::DeleteFileA(Log.c_str());
        GameWindow::TearDown();
    }

    // A game of columns x columns pieces with two swaps, saved to the file while the disk had room.
    std::string SavedGame(int columns)
    {
        Ui->ColumnsCountComboBox()->SetItemIndex(columns - 5);
        Ui->RowsCountComboBox()->SetItemIndex(columns - 5);
        SetPuzzleArea(700, 490);
        Form->LoadGameFromPicture(Picture("pattern.bmp", 700, 490, &PatternColor));
        EXPECT_EQ(Form->Game().ResultedColumns(), columns);
        Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}}, 7, 2);
        const std::string path = Games + "game.tsg";
        EXPECT_TRUE(Form->SaveGameTo(path));
        // A move more: a game to save again.
        Ui->DropPiece({2, 2}, {3, 3});
        return path;
    }

    void ExpectOverwriteQuestion(const std::string& path)
    {
        Dialogs.ExpectMessageBox("File \"" + path + "\"already exists.\r\nOverwrite it?", "Query", QueryFlags,
                                 IDOK);
    }

    const std::string Program = AddPathDelimiter(GetProgramPath());
    const std::string Games = Program + "games\\";
    const std::string Options = Program + "Tessarine.ini";
    const std::string Log = Program + "Errors.log";
};

struct FullCase {
    const char* Name;
    int Columns;
    // Free bytes when the save starts: none, or less than the game takes.
    uint64_t Free;
};

void PrintTo(const FullCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FullDiskSave : public FullDisk, public testing::WithParamInterface<FullCase> {};

} // namespace

TEST_P(FullDiskSave, KeepsTheOldGameWholeAndSaysWhy)
{
    const std::string path = SavedGame(GetParam().Columns);
    const std::string before = FileText(path);
    ASSERT_GT(TMemIniFile::FromText(before, AnsiCodePage()).ReadSection("Map").size(), 0u);
    {
        const FilledDisk full(Games, GetParam().Free);
        ASSERT_LE(FreeBytes(Games), GetParam().Free);
        ExpectOverwriteQuestion(path);
        Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
        EXPECT_FALSE(Form->SaveGameTo(path));
        EXPECT_EQ(Err.Description, DiskFullReason(path));
        EXPECT_EQ(Err.TrappedAt.Function, "TStoredTextList::Save");
        EXPECT_EQ(FileText(path), before);
        EXPECT_EQ(FolderNames(Games), (std::vector<std::string>{"filler.bin", "game.tsg"}));
    }
    EXPECT_TRUE(Form->Game().GameModified());
    // With room again, the same save lands whole.
    ExpectOverwriteQuestion(path);
    EXPECT_TRUE(Form->SaveGameTo(path));
    EXPECT_NE(FileText(path), before);
    EXPECT_EQ(TMemIniFile(path, AnsiCodePage()).ReadInteger("TessarineGame", "MovesCount", -1), 8);
}

// A 7 x 7 game takes about 2 KB, a 12 x 12 one about 6 KB: the second one
// starts on the disk's last 4 KB and runs out in the middle of its map.
INSTANTIATE_TEST_SUITE_P(Games, FullDiskSave,
                         testing::Values(FullCase{"NothingFree", 7, 0}, FullCase{"LessThanTheGame", 12, 4096}),
                         [](const testing::TestParamInfo<FullCase>& test) { return test.param.Name; });

TEST_F(FullDisk, ASaveThatFailsAtClosingKeepsTheWindowAndTheGame)
{
    const std::string path = SavedGame(7);
    const std::string before = FileText(path);
    const FilledDisk full(Games, 0);
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDYES);
    Dialogs.ExpectSaveFile(Ui->SaveGameDialog().Filter, Ui->SaveGameDialog().FileName, path);
    ExpectOverwriteQuestion(path);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(Err.Description, DiskFullReason(path));
    EXPECT_TRUE(Form->Game().GameModified());
    EXPECT_EQ(FileText(path), before);
}

TEST_F(FullDisk, TheOptionsAtClosingKeepTheOldFileAndSayWhy)
{
    Form->BeforeRun();
    bool canClose = false;
    Form->FormCloseQuery(nullptr, canClose);
    ASSERT_TRUE(canClose);
    const std::string before = FileText(Options);
    ASSERT_NE(before.find("AllowFlip=FALSE"), std::string::npos) << before;

    ::SendMessageA(Ui->AllowFlipCheckBox()->Handle(), BM_CLICK, 0, 0);
    const FilledDisk full(Program, 0);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    canClose = false;
    Form->FormCloseQuery(nullptr, canClose);
    // The window closes whatever became of its options, as before.
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Err.Description, DiskFullReason(Options));
    EXPECT_EQ(FileText(Options), before);
}

namespace {

struct LogCase {
    const char* Name;
    size_t OldSize;
    size_t EntrySize;
    uint64_t Free;
};

void PrintTo(const LogCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FullDiskLog : public FullDisk, public testing::WithParamInterface<LogCase> {};

} // namespace

TEST_P(FullDiskLog, KeepsItsEntriesAndTheLogButtonSaysWhy)
{
    const LogCase& c = GetParam();
    std::string old;
    for (size_t i = 0; old.size() < c.OldSize; ++i)
        old += "**********entry " + std::to_string(i) + "\r\n";
    old.resize(c.OldSize);
    {
        std::ofstream(Log, std::ios::binary) << old;
    }
    TErrorForm form;
    form.MainMemo->SetText("DESCRIPTION\r\n" + std::string(c.EntrySize, 'r'));
    const FilledDisk full(Program, c.Free);
    std::string failure;
    EXPECT_FALSE(form.WriteLog(&failure));
    EXPECT_EQ(failure, DiskFullReason(Log));
    EXPECT_EQ(FileText(Log), old);
    Dialogs.ExpectMessageBox("Failed to write log.\r\n" + DiskFullReason(Log), "Warning",
                             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, IDOK);
    form.LogButtonClick(nullptr);
    EXPECT_EQ(FileText(Log), old);
    EXPECT_TRUE(Dialogs.Beeps().empty());
}

// Appended to up to 10000 bytes, started afresh above: an entry that does not
// fit leaves the old ones either way. A log of whole blocks has no room left
// in its last one; one that ends inside a block takes the entry's first bytes
// there, which must go again.
INSTANTIATE_TEST_SUITE_P(Logs, FullDiskLog,
                         testing::Values(LogCase{"AppendedToWholeBlocks", 8192, 300, 0},
                                         LogCase{"AppendedToAPartBlock", 4000, 6000, 0},
                                         LogCase{"StartedAfresh", 12288, 300, 0}),
                         [](const testing::TestParamInfo<LogCase>& test) { return test.param.Name; });
