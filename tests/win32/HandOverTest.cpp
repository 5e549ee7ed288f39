// Files that reach the game window from outside, as its own process sees
// them: a second start's hand-over, and drops. A faulty name is refused with
// one message; a file that comes while a dialog is up waits for it; only the
// system's drag and drop brings a drop.
#include "game/window/RunningGame.h"
#include "support/DroppedFiles.h"
#include "support/GameWindowFixture.h"
#include "support/Input.h"
#include "text/UnicodeText.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const ULONG_PTR OpenFileData = 0x54534731; // "TSG1", as a second start tags its message

std::string Utf16Bytes(const std::u16string& name)
{
    return std::string(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(char16_t));
}

class HandOver : public GameWindow {
protected:
    // A second start's message with these bytes, sent as the system delivers it.
    LRESULT Send(const std::string& bytes)
    {
        COPYDATASTRUCT data{};
        data.dwData = OpenFileData;
        data.cbData = static_cast<DWORD>(bytes.size());
        data.lpData = const_cast<char*>(bytes.data());
        return ::SendMessageW(Form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }

    // The game loaded and one move made, which the tests expect to find after.
    void PlayedGame()
    {
        LoadPatternGame();
        Ui->ArrangePieces({{{0, 0}, {1, 0}}});
        Before = Form->Game().Board();
        Title = Ui->PictureTitle();
    }

    void ExpectTheGameAsItWas()
    {
        EXPECT_EQ(Ui->PictureTitle(), Title);
        for (int r = 0; r < Before.ResultedRows; ++r)
            for (int c = 0; c < Before.ResultedColumns; ++c)
                EXPECT_EQ(Form->Game().Board().Pieces[c][r], Before.Pieces[c][r]) << c << "," << r;
    }

    TBoard Before;
    std::string Title;
};

struct FaultyName {
    const char* Name;
    std::string Bytes;
    const char* Description;
};

void PrintTo(const FaultyName& c, std::ostream* out)
{
    *out << c.Name;
}

class FaultyHandOver : public HandOver, public testing::WithParamInterface<FaultyName> {};

} // namespace

TEST_P(FaultyHandOver, IsRefusedWithOneMessageAndTheGameStays)
{
    PlayedGame();
    const FaultyName& c = GetParam();
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    EXPECT_EQ(Send(c.Bytes), TRUE);
    PumpMessages();
    EXPECT_EQ(Err.Description, c.Description);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::OpenFile");
    ExpectTheGameAsItWas();
}

INSTANTIATE_TEST_SUITE_P(
    Names, FaultyHandOver,
    testing::Values(
        FaultyName{"NulInside", Utf16Bytes(std::u16string(u"C:\\good.bmp\0junk", 16)),
                   "The name holds a character that no file name may hold."},
        FaultyName{"LoneSurrogate", Utf16Bytes(u"C:\\a\xD83D.bmp"), "The name is no valid text."},
        FaultyName{"OddLength", Utf16Bytes(u"C:\\a.bmp") + "x", "The name is no valid text."},
        FaultyName{"Relative", Utf16Bytes(u"decoy.bmp"), "The name is no full path."},
        FaultyName{"Long", Utf16Bytes(u"C:\\" + std::u16string(99997, u'a')), "The name is longer than any path."}),
    [](const testing::TestParamInfo<FaultyName>& test) { return test.param.Name; });

TEST_F(HandOver, AFaultyNameIsReportedCutAndItsLengthGiven)
{
    PlayedGame();
    const std::u16string name = u"C:\\" + std::u16string(249997, u'a');
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Send(Utf16Bytes(name));
    PumpMessages();
    EXPECT_EQ(Err.Parameter1, Utf8FromUtf16(name));
    EXPECT_EQ(Err.Parameter2, "250000 characters");
    ExpectTheGameAsItWas();
}

TEST_F(HandOver, WithoutANameOnlyBringsTheGameToTheFront)
{
    PlayedGame();
    EXPECT_EQ(Send(""), TRUE);
    PumpMessages();
    ExpectTheGameAsItWas();
    EXPECT_FALSE(Err.Raised);
}

TEST_F(HandOver, OfAnotherKindOfMessageIsNotTaken)
{
    PlayedGame();
    const std::string name = Utf16Bytes(Utf16FromUtf8(QuadrantsPicture(400, 300)));
    COPYDATASTRUCT data{};
    data.dwData = 0x54534732;
    data.cbData = static_cast<DWORD>(name.size());
    data.lpData = const_cast<char*>(name.data());
    EXPECT_EQ(::SendMessageW(Form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), FALSE);
    PumpMessages();
    ExpectTheGameAsItWas();
}

// While a dialog is up its owner is disabled; a second start's file waits
// until the dialog closes, and of two that came meanwhile only the last opens.
TEST_F(HandOver, WhileADialogIsUpWaitsAndOnlyTheLastOneOpensOnceItCloses)
{
    PlayedGame();
    MarkRunningGameWindow(Form->Handle());
    const std::string first = Folder.Path() + "first-never-opened.bmp";
    const std::string last = QuadrantsPicture(400, 300);
    ::EnableWindow(Form->Handle(), FALSE);
    ASSERT_TRUE(HandOverToRunningGame(first));
    ASSERT_TRUE(HandOverToRunningGame(last));
    PumpMessages();
    ExpectTheGameAsItWas();

    // The first file is missing: had it opened, a message would have said so.
    ::EnableWindow(Form->Handle(), TRUE);
    PumpMessages();
    EXPECT_EQ(Ui->PictureTitle(), last);
    EXPECT_FALSE(Err.Raised);
    UnmarkRunningGameWindow(Form->Handle());
}

TEST_F(HandOver, AFileDroppedWhileADialogIsUpWaitsForItToo)
{
    PlayedGame();
    const std::string picture = QuadrantsPicture(400, 300);
    ::EnableWindow(Form->Handle(), FALSE);
    EXPECT_EQ(DropOn(Ui->DropTarget(), FileListData(WideFromUtf8(picture)).Get()), DWORD{DROPEFFECT_COPY});
    PumpMessages();
    ExpectTheGameAsItWas();
    ::EnableWindow(Form->Handle(), TRUE);
    PumpMessages();
    EXPECT_EQ(Ui->PictureTitle(), picture);
}

TEST_F(HandOver, OnlyFilesAreDroppedAndOnlyThroughTheSystemsDragAndDrop)
{
    PlayedGame();
    // The window's drop target is the system's to call.
    EXPECT_EQ(::RegisterDragDrop(Form->Handle(), Ui->DropTarget()), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(DropOn(Ui->DropTarget(), TextData(L"C:\\a.bmp").Get()), DWORD{DROPEFFECT_NONE});

    // A drop message another program posts names memory of this process; it is neither read nor freed.
    HGLOBAL ours = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4096);
    ASSERT_NE(ours, nullptr);
    ::PostMessageW(Form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(ours), 0);
    PumpMessages();
    EXPECT_EQ(::GlobalSize(ours), 4096u);
    ::GlobalFree(ours);
    ExpectTheGameAsItWas();
    EXPECT_FALSE(Err.Raised);
}

TEST_F(HandOver, ADroppedNameWithHalfACharacterIsRefused)
{
    PlayedGame();
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    const std::wstring name = L"C:\\a\xDC00.bmp";
    EXPECT_EQ(DropOn(Ui->DropTarget(), FileListData(name).Get()), DWORD{DROPEFFECT_COPY});
    PumpMessages();
    EXPECT_EQ(Err.Description, "The name is no valid text.");
    ExpectTheGameAsItWas();
}
