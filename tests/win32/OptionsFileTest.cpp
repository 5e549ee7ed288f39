// The player's choices survive between runs: the real program started twice
// from a folder of its own, its window read and changed through its controls.
#include "text/AnsiCodePage.h"
#include "gui/Handles.h"
#include "gui/MemIniFile.h"
#include "support/Processes.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const DWORD Patience = 20000;

struct ClassSearch {
    const char* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectOfClass(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<ClassSearch*>(data);
    char name[64] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, search->ClassName) == 0)
        search->Found.push_back(child);
    return TRUE;
}

// The window's controls of the class, in the order they were made.
std::vector<HWND> ChildrenOfClass(HWND window, const char* className)
{
    ClassSearch search{className, {}};
    ::EnumChildWindows(window, &CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The choices the window shows: the two counts and the two check boxes.
struct Choices {
    std::string Columns;
    std::string Rows;
    bool AllowFlip;
    bool LightGrid;
};

// The count a list of the counts 5 to 30 shows, from its selected place: its
// item texts asked across processes come back cut short under Wine.
std::string SelectedText(HWND combo)
{
    const LRESULT index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return index < 0 ? std::string() : std::to_string(5 + index);
}

// The window's check boxes in their order: "Allow flipping pieces", "Light grid",
// "Keep the picture's proportions".
std::vector<HWND> CheckBoxes(HWND window)
{
    std::vector<HWND> boxes;
    for (HWND button : ChildrenOfClass(window, "Button"))
        if ((::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
            boxes.push_back(button);
    return boxes;
}

Choices ShownChoices(HWND window)
{
    const std::vector<HWND> combos = ChildrenOfClass(window, "ComboBox");
    const std::vector<HWND> boxes = CheckBoxes(window);
    if (combos.size() != 2 || boxes.size() != 3)
        throw std::runtime_error("the game window lacks its choices");
    return Choices{SelectedText(combos[0]), SelectedText(combos[1]),
                   ::SendMessageA(boxes[0], BM_GETCHECK, 0, 0) == BST_CHECKED,
                   ::SendMessageA(boxes[1], BM_GETCHECK, 0, 0) == BST_CHECKED};
}

} // namespace

TEST(OptionsFile, TheChoicesOfOneRunAreThoseOfTheNext)
{
    ProgramCopy game(TESSARINE_EXE, "Tessarine.exe");
    const std::string options = game.FolderPath() + "Tessarine.ini";
    {
        ChildProcess first(game.Path(), "");
        HWND window = first.WaitForWindow("Tessarine game", Patience);
        ASSERT_NE(window, nullptr);
        const Choices start = ShownChoices(window);
        EXPECT_EQ(start.Columns, "7");
        EXPECT_EQ(start.Rows, "7");
        EXPECT_FALSE(start.AllowFlip);
        EXPECT_FALSE(start.LightGrid);

        // The player chooses 12 x 25 and both boxes, then closes the window.
        const std::vector<HWND> combos = ChildrenOfClass(window, "ComboBox");
        ::SendMessageA(combos[0], CB_SETCURSEL, 12 - 5, 0);
        ::SendMessageA(combos[1], CB_SETCURSEL, 25 - 5, 0);
        for (HWND box : CheckBoxes(window))
            ::SendMessageA(box, BM_CLICK, 0, 0);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        ASSERT_EQ(first.WaitForExit(Patience), 0u);
    }
    const TMemIniFile written(options, AnsiCodePage());
    // The six keys of the options in their order, then the extra ones of the cut and the rules.
    EXPECT_EQ(written.ReadSection("TessarineGame"),
              (std::vector<std::string>{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "AllowFlip",
                                        "LastGameTitle", "KeepProportions", "TurnBack", "AllowTurning",
                                        "WithoutGuide"}));
    EXPECT_EQ(written.ReadString("TessarineGame", "TurnBack", ""), "FALSE");
    EXPECT_EQ(written.ReadString("TessarineGame", "KeepProportions", ""), "TRUE");
    EXPECT_EQ(written.ReadString("TessarineGame", "ColumnsCount", ""), "12");
    EXPECT_EQ(written.ReadString("TessarineGame", "RowsCount", ""), "25");
    EXPECT_EQ(written.ReadString("TessarineGame", "LightGrid", ""), "TRUE");
    EXPECT_EQ(written.ReadString("TessarineGame", "AllowFlip", ""), "TRUE");
    EXPECT_EQ(written.ReadString("TessarineGame", "PictureTitle", "").back(), '*');
    EXPECT_EQ(written.ReadString("TessarineGame", "LastGameTitle", ""),
              game.FolderPath() + "TessarineGames\\*.tsg");

    // Read-only, it is written all the same at the next closing.
    ASSERT_TRUE(::SetFileAttributesA(options.c_str(), FILE_ATTRIBUTE_READONLY));
    ChildProcess second(game.Path(), "");
    HWND window = second.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);
    const Choices again = ShownChoices(window);
    EXPECT_EQ(again.Columns, "12");
    EXPECT_EQ(again.Rows, "25");
    EXPECT_TRUE(again.AllowFlip);
    EXPECT_TRUE(again.LightGrid);
    ::SendMessageA(ChildrenOfClass(window, "ComboBox")[0], CB_SETCURSEL, 30 - 5, 0);
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(second.WaitForExit(Patience), 0u);
    EXPECT_EQ(TMemIniFile(options, AnsiCodePage()).ReadString("TessarineGame", "ColumnsCount", ""), "30");
}

// An options file of gigabytes is no options file the game wrote: it is
// refused from its size at once, with one message, and the game starts with
// its first choices.
TEST(OptionsFile, OfGigabytesIsRefusedAtOnceAndTheGameStartsWithItsFirstChoices)
{
    ProgramCopy game(TESSARINE_EXE, "Tessarine.exe");
    const std::string options = game.FolderPath() + "Tessarine.ini";
    {
        UniqueFileHandle file(::CreateFileW(WideFromUtf8(options).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER size{};
        size.QuadPart = 1536LL << 20;
        ASSERT_TRUE(::SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(file.Get()));
    }
    const DWORD start = ::GetTickCount();
    ChildProcess process(game.Path(), "");
    HWND error = process.WaitForWindow("Error", Patience);
    ASSERT_NE(error, nullptr) << "no message about the options file";
    EXPECT_LT(::GetTickCount() - start, 10000u);
    const std::vector<HWND> memos = ChildrenOfClass(error, "Edit");
    ASSERT_EQ(memos.size(), 1u);
    wchar_t text[2048] = L"";
    ::SendMessageW(memos[0], WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text));
    const std::string shown = Utf8FromWide(text);
    EXPECT_EQ(shown.rfind("DESCRIPTION\r\nFailed to load file.\r\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("\"The file is too large.\""), std::string::npos) << shown;
    ::PostMessageW(error, WM_CLOSE, 0, 0);

    HWND window = process.WaitForWindow("Tessarine game", Patience);
    ASSERT_NE(window, nullptr);
    const Choices first = ShownChoices(window);
    EXPECT_EQ(first.Columns, "7");
    EXPECT_EQ(first.Rows, "7");
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(process.WaitForExit(Patience), 0u);
    // Written afresh at closing, with this run's choices alone.
    const TMemIniFile written(options, AnsiCodePage());
    EXPECT_EQ(written.ReadSections(), (std::vector<std::string>{"TessarineGame", "Window"}));
    EXPECT_EQ(written.ReadString("TessarineGame", "ColumnsCount", ""), "7");
}
