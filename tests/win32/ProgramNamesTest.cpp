// The real program in a folder named outside the code page, opening a game and
// a picture named so too, and finding them again at its next start.
#include "text/AnsiCodePage.h"
#include "gui/MemIniFile.h"
#include "text/WideText.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "system/File.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const DWORD Patience = 20000;

// "Игры 写真 🎲", "Фото" and "写真 📷".
const char ProgramFolderName[] = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE5\x86\x99\xE7\x9C\x9F \xF0\x9F\x8E\xB2";
const char PictureName[] = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";
const char GameName[] = "\xE5\x86\x99\xE7\x9C\x9F \xF0\x9F\x93\xB7";

void MakeFolder(const std::string& folder)
{
    ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr)) << folder;
}

DWORD CloseAndWait(ChildProcess& process, HWND window)
{
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return process.WaitForExit(Patience);
}

} // namespace

TEST(ProgramNames, TheGameRunsFromAFolderOfAnyNameAndKeepsItsLastGameOfAnyName)
{
    TemporaryFolder root;
    const std::string folder = root.Path() + ProgramFolderName + "\\";
    MakeFolder(folder);
    const std::string program = folder + "Tessarine.exe";
    ASSERT_TRUE(::CopyFileW(WideFromUtf8(WindowsPathOf(TESSARINE_EXE)).c_str(), WideFromUtf8(program).c_str(), TRUE));
    MakeFolder(root.Path() + PictureName);
    const std::string picture = root.Path() + PictureName + "\\" + PictureName + ".bmp";
    WriteBmpFile(picture, 400, 300, [](int x, int) { return x < 200 ? 0xFF0000u : 0x0000FFu; });
    const std::string game = folder + GameName + ".tsg";
    // The game file as a player's old copy of the game would have written it, with the extra key beside.
    WriteFileBytes(game, "[TessarineGame]\r\nPictureTitle=" + InCodePage(AnsiCodePage(), picture).Text +
                             "\r\nPictureTitleUtf8=" + picture +
                             "\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=3\r\n");

    {
        ChildProcess first(program, "\"" + game + "\"");
        HWND window = first.WaitForWindow("Tessarine - " + game, Patience);
        ASSERT_NE(window, nullptr) << "the game named on the command line did not load";
        EXPECT_EQ(CloseAndWait(first, window), 0u);
    }
    // Its folders and files are where the program is.
    EXPECT_TRUE(FileOrFolderExists(folder + "TessarineGames"));
    const std::string options = folder + "Tessarine.ini";
    {
        const TMemIniFile written(options, AnsiCodePage());
        EXPECT_EQ(written.ReadString("TessarineGame", "LastGameTitle", ""), InCodePage(AnsiCodePage(), game).Text);
        EXPECT_EQ(written.ReadString("TessarineGame", "LastGameTitleUtf8", ""), game);
        EXPECT_EQ(written.ReadString("TessarineGame", "PictureTitleUtf8", ""), picture);
    }

    // The next start reads them back and writes them again whole.
    {
        ChildProcess second(program, "");
        HWND window = second.WaitForWindow("Tessarine game", Patience);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CloseAndWait(second, window), 0u);
    }
    const TMemIniFile again(options, AnsiCodePage());
    EXPECT_EQ(again.ReadString("TessarineGame", "LastGameTitleUtf8", ""), game);
    EXPECT_EQ(again.ReadString("TessarineGame", "PictureTitleUtf8", ""), picture);
}
