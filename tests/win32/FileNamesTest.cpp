// Pictures and games in folders and files named in scripts that the Western
// code page of the tests' system does not hold: Cyrillic, Japanese, emoji.
#include "text/AnsiCodePage.h"
#include "gui/MemIniFile.h"
#include "text/WideText.h"
#include "support/GameWindowFixture.h"
#include "support/Launches.h"
#include "system/File.h"
#include "system/FunStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* Script;
    const char* Name; // UTF-8
};

class FileNames : public GameWindow, public testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        ASSERT_FALSE(AnsiCodePage().FromUtf8(GetParam().Name)) << "the test needs a name outside the code page";
        NamedFolder = Folder.Path() + GetParam().Name + "\\";
        ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(NamedFolder).c_str(), nullptr)) << NamedFolder;
    }

    // A file of the name in the folder of the name.
    std::string Named(const std::string& extension) const { return NamedFolder + GetParam().Name + extension; }

    void LoadNamedPicture()
    {
        SetPuzzleArea(700, 490);
        WriteBmpFile(Named(".bmp"), 700, 490, [](int x, int y) { return Quadrants(x, y, 700, 490); });
        Form->LoadGameFromPicture(Named(".bmp"));
        ASSERT_FALSE(Err.Raised) << Err.Description;
        ASSERT_EQ(Form->Game().ResultedColumns(), 7);
        ASSERT_EQ(Form->Game().ResultedRows(), 7);
    }

    std::string NamedFolder;
};

} // namespace

TEST_P(FileNames, APictureLoadsShowsAndReloads)
{
    LoadNamedPicture();
    EXPECT_EQ(Ui->PictureTitle(), Named(".bmp"));
    // The quadrants' colours (written as 0xRRGGBB): the file's own pixels.
    const auto shown = Ui->ShownPuzzle();
    const TBitmap& puzzle = *shown;
    EXPECT_EQ(puzzle.Pixel(150, 120), RGB(255, 0, 0));
    EXPECT_EQ(puzzle.Pixel(550, 120), RGB(0, 255, 0));
    EXPECT_EQ(puzzle.Pixel(150, 380), RGB(0, 0, 255));
    EXPECT_EQ(puzzle.Pixel(550, 380), RGB(255, 255, 0));

    Ui->ArrangePieces({{{0, 0}, {1, 0}}}, 4, 1);
    Form->ReloadCurrentPictureMenuClick(nullptr);
    EXPECT_FALSE(Err.Raised) << Err.Description;
    EXPECT_EQ(Ui->PictureTitle(), Named(".bmp"));
    EXPECT_EQ(Form->Game().MovesCount(), 0);
    EXPECT_EQ(Form->Game().Board().Pieces[0][0].HomeColumn, 0);
    EXPECT_TRUE(CellShowsItsPiece(0, 0));
}

TEST_P(FileNames, OpenPictureHandsTheWholeNameToTheShell)
{
    LoadNamedPicture();
    RecordedLaunches launches;
    FunStatContext.Reset(fsPerfect);
    Form->OpenPictureMenuClick(nullptr);
    ASSERT_EQ(launches.ShellCalls.size(), 1u);
    EXPECT_EQ(launches.ShellCalls[0].File, Named(".bmp"));
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_P(FileNames, AGameSavedThereLoadsBackAndIsTheLastGameAfterARestart)
{
    LoadNamedPicture();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {6, 6}}, {{3, 3}, {4, 4}}}, 11, 5);
    Ui->DropPiece({4, 4}, {3, 3});
    const TBoard played = Form->Game().Board();
    const std::string game = Named(".tsg");
    Form->SaveGameTo(game);
    EXPECT_FALSE(Form->Game().GameModified());
    ASSERT_TRUE(FileOrFolderExists(game));

    // The key that readers of the code page know names the picture as well
    // as the code page can; the whole name stands beside it.
    const TMemIniFile file(game, AnsiCodePage());
    const std::string inCodePage = file.ReadString("TessarineGame", "PictureTitle", "");
    EXPECT_EQ(inCodePage, InCodePage(AnsiCodePage(), Named(".bmp")).Text);
    EXPECT_NE(inCodePage.find('?'), std::string::npos) << inCodePage;
    EXPECT_EQ(file.ReadString("TessarineGame", "PictureTitleUtf8", ""), Named(".bmp"));

    RestartThroughTheOptions();
    SetPuzzleArea(700, 490);
    EXPECT_EQ(Ui->LastGameTitle(), game);
    EXPECT_EQ(Ui->PictureTitle(), Named(".bmp"));
    Form->LoadLastGameMenuClick(nullptr);
    ASSERT_FALSE(Err.Raised) << Err.Description;
    EXPECT_EQ(Form->GetCaption(), "Tessarine - " + game);
    EXPECT_EQ(Form->Game().MovesCount(), 12);
    EXPECT_EQ(Form->Game().WrongMoves(), 5);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(Form->Game().Board().Pieces[c][r].HomeColumn, played.Pieces[c][r].HomeColumn);
            EXPECT_EQ(Form->Game().Board().Pieces[c][r].HomeRow, played.Pieces[c][r].HomeRow);
            EXPECT_TRUE(CellShowsItsPiece(c, r)) << c << "," << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Scripts, FileNames,
                         testing::Values(NameCase{"Cyrillic", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE"}, // Фото
                                         NameCase{"Japanese", "\xE5\x86\x99\xE7\x9C\x9F"},         // 写真
                                         NameCase{"Emoji", "\xF0\x9F\x8E\xB2 \xF0\x9F\x93\xB7"}),  // 🎲 📷
                         [](const testing::TestParamInfo<NameCase>& named) { return named.param.Script; });
