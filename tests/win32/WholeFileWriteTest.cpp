// INI files written whole or not at all, on real files: what reaches the disk
// reads back byte for byte, a write that fails leaves the old file whole and
// nothing beside it, and a path as long as the system takes can be written.
#include "text/AnsiCodePage.h"
#include "gui/MemIniFile.h"
#include "system/WholeFileWrite.h"
#include "portable/MemIniFileOnDisk.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "system/ErrorPlatform.h"
#include "system/StoredTextList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

namespace {

void UpdateFile(const TMemIniFile& ini)
{
    WriteWholeFile(ini.FileName(), ini.GetText());
}

// The system's text for the code, as the error must carry it.
std::string SystemText(int code)
{
    std::string text = GetSystemErrorText(code);
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

TEST_F(MemIniFileOnDisk, WrittenFileReadsBackByteForByte)
{
    const std::string path = PathOf("Game.tsg");
    TMemIniFile written(path, AnsiCodePage());
    written.WriteString("Game", "Picture", "C:\\Pictures\\Caf\xE9 \"Paris\".jpg");
    written.WriteInteger("Game", "Columns", 30);
    written.WriteString("Game", "Spaced", "  both ends  ");
    written.WriteString("Game", "Empty", "");
    written.WriteString("Options", "Tricky", "=;[x]=y");
    written.WriteString("Options", "a]b;c", "1");
    written.WriteString("", "NoName", "2");
    UpdateFile(written);

    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes, "[Game]\r\nPicture=C:\\Pictures\\Caf\xE9 \"Paris\".jpg\r\nColumns=30\r\nSpaced=  both ends  \r\n"
                     "Empty=\r\n\r\n[Options]\r\nTricky==;[x]=y\r\na]b;c=1\r\n\r\n[]\r\nNoName=2\r\n\r\n");
    const TMemIniFile read(path, AnsiCodePage());
    EXPECT_EQ(read.GetText(), bytes);
    EXPECT_EQ(read.ReadString("Game", "Picture", "?"), "C:\\Pictures\\Caf\xE9 \"Paris\".jpg");
    EXPECT_EQ(read.ReadInteger("Game", "Columns", 0), 30);
    EXPECT_EQ(read.ReadString("Game", "Spaced", "?"), "  both ends  ");
    EXPECT_EQ(read.ReadString("Game", "Empty", "?"), "");
    EXPECT_EQ(read.ReadString("Options", "Tricky", "?"), "=;[x]=y");
    EXPECT_EQ(read.ReadString("Options", "a]b;c", "?"), "1");
    EXPECT_EQ(read.ReadString("", "NoName", "?"), "2");
    EXPECT_EQ(Listing(), Names{"Game.tsg"});
}

TEST_F(MemIniFileOnDisk, RenamePointsAtTheNewFileWithoutReadingIt)
{
    const std::string oldPath = PathOf("Old.ini");
    const std::string newPath = PathOf("New.ini");
    WriteBytes(oldPath, "[Old]\nkey=old\n");
    WriteBytes(newPath, "[New]\nkey=new\n");
    TMemIniFile ini(oldPath, AnsiCodePage());
    WriteBytes(oldPath, "[Changed]\nkey=changed\n");

    ini.Rename(newPath);
    EXPECT_EQ(ini.FileName(), newPath);
    EXPECT_EQ(ini.ReadString("Old", "key", "?"), "old");
    EXPECT_EQ(ini.ReadString("New", "key", "none"), "none");
    ini.WriteString("Old", "more", "1");
    UpdateFile(ini);
    EXPECT_EQ(ReadBytes(newPath), "[Old]\r\nkey=old\r\nmore=1\r\n\r\n");
    EXPECT_EQ(ReadBytes(oldPath), "[Changed]\nkey=changed\n");
}

TEST_F(MemIniFileOnDisk, AnAbsentFileIsEmptyAndNotCreatedUntilUpdated)
{
    for (const std::string& path : {PathOf("Absent.ini"), PathOf("NoFolder\\Absent.ini")}) {
        const TMemIniFile ini(path, AnsiCodePage());
        EXPECT_EQ(ini.FileName(), path);
        EXPECT_EQ(ini.GetText(), "");
        EXPECT_EQ(ini.ReadSections(), Names{});
        EXPECT_EQ(ini.ReadString("Game", "Columns", "x"), "x");
        EXPECT_FALSE(fs::exists(path));
    }
    const TMemIniFile empty(PathOf("Absent.ini"), AnsiCodePage());
    UpdateFile(empty);
    EXPECT_TRUE(fs::exists(PathOf("Absent.ini")));
    EXPECT_EQ(ReadBytes(PathOf("Absent.ini")), "");
}

TEST_F(MemIniFileOnDisk, FailuresToReadOrWriteNameTheFile)
{
    // A folder exists under the name but holds no text.
    const std::string folder = PathOf("Folder.ini");
    fs::create_directory(folder);
    try {
        TMemIniFile ini(folder, AnsiCodePage());
        ADD_FAILURE() << "read a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folder), std::string::npos) << e.what();
    }

    TMemIniFile ini = TMemIniFile::FromText("[A]\nb=c\n", AnsiCodePage());
    for (const std::string& target : {folder, PathOf("NoFolder\\Game.tsg")}) {
        ini.Rename(target);
        try {
            UpdateFile(ini);
            ADD_FAILURE() << "wrote " << target;
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + target + "\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(SystemText(e.code().value())), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(PathOf("NoFolder")));
    EXPECT_EQ(Listing(), Names{"Folder.ini"});
}

TEST_F(MemIniFileOnDisk, AWriteThatCannotFinishLeavesTheOldFileWhole)
{
    const std::string path = PathOf("Game.tsg");
    WriteBytes(path, "[TessarineGame]\nMovesCount=3\n");
    TMemIniFile ini = TMemIniFile::FromText("[TessarineGame]\nMovesCount=4\n", AnsiCodePage());
    ini.Rename(path);

    // The new file cannot be made beside the old one: a one-letter file's new
    // file has a one-letter name, and every other one is taken.
    const std::string crowded = PathOf("Crowded");
    fs::create_directory(crowded);
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (const char letter : letters)
        WriteBytes(crowded + "\\" + letter, std::string(1, letter));
    TMemIniFile oneLetter = TMemIniFile::FromText(ini.GetText(), AnsiCodePage());
    oneLetter.Rename(crowded + "\\g");
    EXPECT_THROW(UpdateFile(oneLetter), std::system_error);
    EXPECT_EQ(ReadBytes(crowded + "\\g"), "g");
    EXPECT_EQ(Listing(crowded).size(), letters.size());
    fs::remove_all(crowded);

    // The new file is written but cannot take the old one's place: nothing is left of it.
    const std::string folder = PathOf("Folder.tsg");
    fs::create_directory(folder);
    fs::create_directory(folder + "\\Inside");
    ini.Rename(folder);
    EXPECT_THROW(UpdateFile(ini), std::system_error);
    EXPECT_TRUE(fs::is_directory(folder + "\\Inside"));
    EXPECT_EQ(Listing(), (Names{"Folder.tsg", "Game.tsg"}));
    EXPECT_EQ(ReadBytes(path), "[TessarineGame]\nMovesCount=3\n");

    ini.Rename(path);
    UpdateFile(ini);
    EXPECT_EQ(ReadBytes(path), "[TessarineGame]\r\nMovesCount=4\r\n\r\n");
    EXPECT_EQ(Listing(), (Names{"Folder.tsg", "Game.tsg"}));
}

TEST_F(MemIniFileOnDisk, HoldsTheKeysOfA30x30GameInOneSection)
{
    const std::string path = PathOf("Large.tsg");
    const char* fields[] = {"HomeColumn", "HomeRow", "FlipHorizontal", "FlipVertical"};
    auto key = [&](int row, int column, int field) {
        return "Piece" + std::to_string(column) + "_" + std::to_string(row) + fields[field];
    };
    TMemIniFile written(path, AnsiCodePage());
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 30; ++column)
                for (int field = 0; field < 4; ++field)
                    written.WriteInteger("Pieces", key(row, column, field), pass * 10000 + row * 100 + column);
    ASSERT_EQ(written.ReadSection("Pieces").size(), 3600u);
    UpdateFile(written);

    const TMemIniFile read(path, AnsiCodePage());
    const Names keys = read.ReadSection("PIECES");
    ASSERT_EQ(keys.size(), 3600u);
    EXPECT_EQ(keys.front(), "Piece0_0HomeColumn");
    EXPECT_EQ(keys.back(), "Piece29_29FlipVertical");
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 30; ++column)
            for (int field = 0; field < 4; ++field)
                ASSERT_EQ(read.ReadInteger("Pieces", key(row, column, field), -1), 10000 + row * 100 + column);
}

namespace {

// A failed write names the file, not the new one, with the system's reason;
// the file keeps its bytes and the folder its names.
class FailedWrite : public MemIniFileOnDisk {
protected:
    void ExpectRefused(const std::string& target, const std::string& folder, const Names& names,
                       void (*write)(const std::string&, const std::string&) = &WriteWholeFile)
    {
        try {
            write(target, "[New]\r\nkey=new\r\n\r\n");
            ADD_FAILURE() << "wrote " << target;
        } catch (const std::system_error& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("Cannot write the file \"" + target + "\": ")) << what;
            EXPECT_NE(e.code().value(), 0) << what;
            EXPECT_NE(what.find(SystemText(e.code().value())), std::string::npos) << what;
        }
        EXPECT_EQ(Listing(folder), names);
    }
};

} // namespace

TEST_F(FailedWrite, InAFolderThatDoesNotExistMakesNothing)
{
    ExpectRefused(PathOf("Missing\\Tessarine.ini"), {}, Names{});
    EXPECT_FALSE(fs::exists(PathOf("Missing")));
}

TEST_F(FailedWrite, OverAReadOnlyFileLeavesItWhole)
{
    const std::string path = PathOf("Tessarine.ini");
    WriteBytes(path, "[Old]\r\nkey=old\r\n");
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ExpectRefused(path, {}, Names{"Tessarine.ini"});
    EXPECT_EQ(ReadBytes(path), "[Old]\r\nkey=old\r\n");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FailedWrite, OverAFileAnotherProgramHoldsLeavesItWhole)
{
    const std::string path = PathOf("Tessarine.ini");
    WriteBytes(path, "[Old]\r\nkey=old\r\n");
    // Held as a program holds a file it works on: others may read it, nothing more.
    UniqueFileHandle held(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    ExpectRefused(path, {}, Names{"Tessarine.ini"});
    held.Reset();
    EXPECT_EQ(ReadBytes(path), "[Old]\r\nkey=old\r\n");
}

TEST_F(FailedWrite, ForANameThatIsNoFileMakesNothing)
{
    // Nothing after the last separator: a folder's name, or none at all.
    ExpectRefused(PathOf(""), {}, Names{});
    ExpectRefused("", {}, Names{});
}

// The log's writer: an entry at the end, whole, or nothing at all.
TEST_F(MemIniFileOnDisk, AppendAddsAtTheEndAndMakesAMissingFile)
{
    const std::string path = PathOf("Errors.log");
    AppendToFile(path, "first\r\n");
    AppendToFile(path, "second\r\n");
    EXPECT_EQ(ReadBytes(path), "first\r\nsecond\r\n");
    EXPECT_EQ(Listing(), Names{"Errors.log"});
}

TEST_F(FailedWrite, OfAnAppendLeavesTheFileAndNamesIt)
{
    const std::string path = PathOf("Errors.log");
    WriteBytes(path, "old entry\r\n");
    {
        // Held as a program holds a file it works on: others may read it, nothing more.
        UniqueFileHandle held(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        ExpectRefused(path, {}, Names{"Errors.log"}, &AppendToFile);
    }
    EXPECT_EQ(ReadBytes(path), "old entry\r\n");
    ExpectRefused(PathOf("Missing\\Errors.log"), {}, Names{"Errors.log"}, &AppendToFile);
}

TEST(TemporaryFileName, IsAnotherWhenOneIsTaken)
{
    TemporaryFolder folder;
    // A one-letter file has one-letter new files: all of them but one are taken, by files and folders.
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    const char target = 'q';
    const char free = 'k';
    for (const char letter : letters) {
        if (letter == target || letter == free)
            continue;
        const std::string path = folder.Path() + letter;
        if (letter < 'a')
            ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
        else
            std::ofstream(path, std::ios::binary) << "taken";
    }
    const std::string path = folder.Path() + target;
    WriteWholeFile(path, "written");
    std::ifstream written(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()), "written");
    for (const char letter : letters) {
        const std::string other = folder.Path() + letter;
        const DWORD attributes = ::GetFileAttributesA(other.c_str());
        if (letter == free) {
            EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES) << "left behind: " << other;
        } else if (letter < 'a') {
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << other;
        } else if (letter != target) {
            std::ifstream taken(other, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), std::istreambuf_iterator<char>()), "taken")
                << other;
        }
    }
}

namespace {

// A file whose path has exactly the length given, in folders made for it
// under a temporary folder: the longest names any system call takes.
class LongPath : public testing::TestWithParam<size_t> {
protected:
    void SetUp() override
    {
        // A folder's own path must leave room for a short name in it.
        const size_t longestFolder = MAX_PATH - 13;
        std::wstring folder = Wide(Base.Path());
        const size_t folderLength = std::min(longestFolder, GetParam() - 12);
        ASSERT_LT(folder.size() + 2, folderLength);
        while (folder.size() < folderLength) {
            // Up to 100 letters a folder, and never none for the last one.
            const size_t room = folderLength - folder.size() - 1;
            folder += std::wstring(room > 100 ? std::min<size_t>(100, room - 2) : room, L'd') + L"\\";
            ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << folder.size();
            Folders.push_back(folder);
        }
        File = folder + std::wstring(GetParam() - folder.size() - 4, L'o') + L".ini";
        ASSERT_EQ(File.size(), GetParam());
    }
    void TearDown() override
    {
        // The shell's delete of the temporary folder does not reach this deep.
        for (const std::wstring& name : Listing())
            ::DeleteFileW((Folders.back() + name).c_str());
        for (auto folder = Folders.rbegin(); folder != Folders.rend(); ++folder)
            ::RemoveDirectoryW(folder->c_str());
    }

    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    std::vector<std::wstring> Listing() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        UniqueFind search(::FindFirstFileW((Folders.back() + L"*").c_str(), &found));
        if (!search)
            return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (::FindNextFileW(search.Get(), &found));
        return names;
    }

    std::string Content() const
    {
        UniqueFileHandle file(::CreateFileW(File.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return "(cannot be opened: " + std::to_string(::GetLastError()) + ")";
        char buffer[256];
        DWORD read = 0;
        ::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr);
        return std::string(buffer, read);
    }

    TemporaryFolder Base;
    std::vector<std::wstring> Folders;
    std::wstring File;
};

} // namespace

TEST_P(LongPath, IsWrittenAndReadBackWithNothingLeftBeside)
{
    const std::string path = Narrow(File);
    TMemIniFile ini = TMemIniFile::FromText("[TessarineGame]\r\nColumnsCount=30\r\n", AnsiCodePage());
    ini.Rename(path);
    UpdateFile(ini);
    EXPECT_EQ(Content(), "[TessarineGame]\r\nColumnsCount=30\r\n\r\n");
    // Written again over the first one, as every close of the game does.
    ini.WriteInteger("TessarineGame", "ColumnsCount", 9);
    UpdateFile(ini);
    EXPECT_EQ(TMemIniFile(path, AnsiCodePage()).ReadInteger("TessarineGame", "ColumnsCount", 0), 9);
    const std::vector<std::wstring> names = Listing();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Folders.back() + names[0], File);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPath, testing::Values(size_t{200}, size_t{256}, size_t{257}, size_t{258},
                                                            size_t{259}));

TEST_P(LongPath, KeepsTheOptionsOfAProgramInADeepFolder)
{
    ScriptedDialogs dialogs;
    const std::string path = Narrow(File);
    int32_t columns = 7;
    TStoredTextList options(path);
    options.OnWrite = [&](TStoredTextList& list) { list.WriteInt("TessarineGame", "ColumnsCount", columns); };
    options.OnRead = [&](TStoredTextList& list) { list.ReadInt("TessarineGame", "ColumnsCount", 5, 30, columns); };
    ASSERT_TRUE(options.Load());
    columns = 23;
    EXPECT_TRUE(options.Save(false));
    columns = 7;
    EXPECT_TRUE(options.Load());
    EXPECT_EQ(columns, 23);
    EXPECT_EQ(Listing().size(), 1u);
}

TEST(LongName, OfAsManyLettersAsAFileSystemTakesIsWrittenWithNothingLeftBeside)
{
    TemporaryFolder base;
    // Through "\\?\": the whole path may then be longer than MAX_PATH, and the
    // name alone, of 255 letters, is at the limit of the file systems.
    const std::wstring folder = L"\\\\?\\" + std::wstring(base.Path().begin(), base.Path().end());
    const std::wstring file = folder + std::wstring(251, L'n') + L".ini";
    const std::string path(file.begin(), file.end());
    WriteWholeFile(path, "[A]\r\nb=c\r\n\r\n");
    WriteWholeFile(path, "[A]\r\nb=d\r\n\r\n");

    UniqueFileHandle read(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(read) << ::GetLastError();
    char buffer[64];
    DWORD count = 0;
    ASSERT_TRUE(::ReadFile(read.Get(), buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(buffer, count), "[A]\r\nb=d\r\n\r\n");
    read.Reset();

    WIN32_FIND_DATAW found{};
    std::vector<std::wstring> names;
    UniqueFind search(::FindFirstFileW((folder + L"*").c_str(), &found));
    ASSERT_TRUE(search);
    do
        if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
            names.push_back(found.cFileName);
    while (::FindNextFileW(search.Get(), &found));
    EXPECT_EQ(names, std::vector<std::wstring>{file.substr(folder.size())});
    ::DeleteFileW(file.c_str());
}
