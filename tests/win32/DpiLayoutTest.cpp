// The windows of the program at the screen's scale: every text fits its
// control, no control covers another or leaves its parent, and every window
// lies on the work area. The test runs at the dots per inch of its Wine
// prefix; a script runs it at 96, 144 and 192 (dpi_layout.sh).
#include "game/window/TessarineForm.h"
#include "gui/Cursors.h"
#include "gui/DragTracker.h"
#include "gui/Dpi.h"
#include "gui/ExtCtrls.h"
#include "gui/GdiHandles.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "support/GameWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowPixels.h"
#include "system/AboutForm.h"
#include "system/ErrorForm.h"
#include "system/HelpDocument.h"
#include "install/Install.h"
#include "system/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::wstring TextOf(HWND window)
{
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The size the text takes in the window's font; a & before a letter is no character.
SIZE TextExtent(HWND window, const std::wstring& text, bool wrap, int width)
{
    const WindowDc dc(window);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    ObjectSelection selected(dc.Get(), font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT box{0, 0, wrap ? width : 0, 0};
    ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &box,
                DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    return SIZE{box.right - box.left, box.bottom - box.top};
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Describe(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

RECT ClientRectIn(HWND window, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The visible children of a window, one level down.
std::vector<HWND> ShownChildren(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            children.push_back(child);
    return children;
}

// Three of the dialog manager's horizontal units in the window's font: the
// room Windows' layout asks for between a label and the control it names.
int LabelGap(HWND label)
{
    const WindowDc dc(label);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    ObjectSelection selected(dc.Get(), font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    // The unit is a quarter of the average width of the letters, as the dialog manager takes it.
    const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE size{};
    ::GetTextExtentPoint32W(dc.Get(), letters, 52, &size);
    const int averageWidth = (size.cx / 26 + 1) / 2;
    return ::MulDiv(3, averageWidth, 4);
}

// A label names the control that follows it, as the dialog manager takes a
// label's access key to the next control: where that one lies beside it,
// the label's text keeps that far off it.
void CheckLabelGaps(HWND window, const std::vector<HWND>& children, std::vector<std::string>& problems,
                    const std::string& where)
{
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        HWND label = children[i];
        HWND named = children[i + 1];
        const std::wstring text = TextOf(label);
        if (ClassOf(label) != "Static" || text.empty() || ClassOf(named) == "Static")
            continue;
        const RECT labelRect = ClientRectIn(label, window);
        const RECT namedRect = ClientRectIn(named, window);
        const bool beside = namedRect.left >= labelRect.left && namedRect.top < labelRect.bottom &&
                            namedRect.bottom > labelRect.top;
        if (!beside)
            continue;
        const int width = labelRect.right - labelRect.left;
        const int textRight = labelRect.left + std::min<int>(TextExtent(label, text, false, width).cx, width);
        const int gap = namedRect.left - textRight;
        const int wanted = LabelGap(label);
        if (gap < wanted)
            problems.push_back(where + " > Static \"" + Narrow(text) + "\" is " + std::to_string(gap) +
                               " pixels from the " + ClassOf(named) + " it names, not " + std::to_string(wanted));
    }
}

// The problems of the window's layout, one line each.
void CheckLayout(HWND window, std::vector<std::string>& problems, const std::string& where)
{
    const std::vector<HWND> children = ShownChildren(window);
    RECT client{};
    ::GetClientRect(window, &client);
    const int dpi = DpiOfWindow(window);
    for (size_t i = 0; i < children.size(); ++i) {
        HWND child = children[i];
        const std::string kind = ClassOf(child);
        const std::wstring text = TextOf(child);
        const std::string name = where + " > " + kind + " \"" + Narrow(text) + "\"";
        const RECT rect = ClientRectIn(child, window);
        if (rect.left < client.left || rect.top < client.top || rect.right > client.right ||
            rect.bottom > client.bottom)
            problems.push_back(name + " leaves its parent");
        for (size_t j = i + 1; j < children.size(); ++j) {
            const RECT other = ClientRectIn(children[j], window);
            RECT common{};
            if (::IntersectRect(&common, &rect, &other))
                problems.push_back(name + " " + Describe(rect) + " overlaps " + ClassOf(children[j]) + " \"" +
                                   Narrow(TextOf(children[j])) + "\" " + Describe(other));
        }
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (!text.empty() && (kind == "Static" || kind == "Button")) {
            const DWORD type = static_cast<DWORD>(style) & BS_TYPEMASK;
            const bool groupBox = kind == "Button" && type == BS_GROUPBOX;
            const bool checkBox = kind == "Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
            const bool wraps = kind == "Static" && (static_cast<DWORD>(style) & SS_TYPEMASK) == SS_LEFT;
            // A check box's text follows its box; a push button's keeps off its edges.
            const int room = checkBox ? width - ::MulDiv(13 + 6, dpi, DesignDpi)
                             : kind == "Button" && !groupBox ? width - ::MulDiv(6, dpi, DesignDpi)
                                                             : width;
            const SIZE needed = TextExtent(child, text, wraps, room);
            if (needed.cx > room)
                problems.push_back(name + " needs " + std::to_string(needed.cx) + " pixels across, has " +
                                   std::to_string(room));
            if (!groupBox && needed.cy > height)
                problems.push_back(name + " needs " + std::to_string(needed.cy) + " pixels down, has " +
                                   std::to_string(height));
        }
        CheckLayout(child, problems, where + " > " + kind);
    }
    CheckLabelGaps(window, children, problems, where);
}

::testing::AssertionResult LaidOutWell(TForm& form, const std::string& name)
{
    std::vector<std::string> problems;
    CheckLayout(form.Handle(), problems, name);
    RECT window{};
    ::GetWindowRect(form.Handle(), &window);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (window.left < work.left || window.top < work.top || window.right > work.right || window.bottom > work.bottom)
        problems.push_back(name + " does not lie on the work area");
    if (problems.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const std::string& problem : problems)
        failure << "\n  " << problem;
    return failure;
}

// The dots per inch the prefix gives, when the script asks for one.
int ExpectedDpi()
{
    const char* wanted = std::getenv("TESSARINE_DPI");
    return wanted ? std::atoi(wanted) : 0;
}

class Scaled : public GameWindow {};

// A form whose window is made at its final shape.
class FormAtItsShape : public TForm {
public:
    explicit FormAtItsShape(TFormShape shape) : TForm(LaterWindow) { CreateFormWindow(std::move(shape)); }
};

std::unique_ptr<TMainMenu> OneItemMenu()
{
    auto menu = std::make_unique<TMainMenu>();
    menu->Add("&Work")->Add("Load picture", VK_F5);
    return menu;
}

} // namespace

TEST(DisplayScale, IsTheOneThePrefixGives)
{
    if (ExpectedDpi() == 0)
        GTEST_SKIP() << "no dots per inch asked for";
    EXPECT_EQ(SystemDpi(), ExpectedDpi());
}

TEST_F(Scaled, TheGameWindowFitsItsTextsAtTheScreensScale)
{
    Form->ArrangeWindow();
    EXPECT_TRUE(LaidOutWell(*Form, "game window"));
    // With a picture cut and every status text at its longest.
    Ui->ColumnsCountComboBox()->SetItemIndex(25);
    Ui->RowsCountComboBox()->SetItemIndex(25);
    Form->LoadGameFromPicture(QuadrantsPicture(1600, 600));
    Form->RandomizeMenuClick(nullptr);
    Ui->PositionLabel()->SetCaption("Column 30. Row 30.");
    Ui->MovesCountLabel()->SetCaption("You have made 99999 moves.");
    Ui->WrongMovesLabel()->SetCaption("You have made 99999 wrong moves.");
    Ui->RemainingCountLabel()->SetCaption("There are 899 pieces remaining to be placed correctly.");
    Ui->CutNoteLabel()->SetCaption("Cut into 30 x 12: the picture is wide.");
    Ui->TimeLabel()->SetCaption("Time: 10:59:59");
    Ui->BestLabel()->SetCaption("Best: 9999 moves, 59:59");
    EXPECT_TRUE(LaidOutWell(*Form, "game window in play"));
}

TEST(DisplayScaleWindows, TheErrorTheAboutAndTheInstallerWindowsFitTheirTexts)
{
    ScriptedDialogs dialogs;
    {
        TErrorForm errors;
        errors.Show();
        EXPECT_TRUE(LaidOutWell(errors, "error window"));
    }
    {
        TAboutForm about;
        about.ProgramNamePanel->SetFontSize(30);
        about.ProgramNamePanel->SetCaption(Settings::ProgramName);
        about.ProgramVersionLabel->SetCaption(Settings::VersionText);
        about.Show();
        EXPECT_TRUE(LaidOutWell(about, "about window"));
    }
    {
        TInstallForm installer;
        installer.Prepare(Settings::ProgramName, Settings::VersionText, InstallerHelpTopic, LicenceHelpTopic);
        installer.Show();
        EXPECT_TRUE(LaidOutWell(installer, "installer window"));
    }
}

TEST(DisplayScaleWindows, AFormMadeAtItsPlaceHasTheScaleOfThePlaceAndItsDesignsAsASizedFormHas)
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT place{work.left + 10, work.top + 10, work.left + 410, work.top + 310};
    const int dpi = DpiOfPlace(place);
    if (ExpectedDpi() != 0) {
        EXPECT_EQ(dpi, ExpectedDpi());
    }
    // The game's design, sized the other way: where it does not fit the
    // screen at the screen's scale, it is shown at a lower one.
    TForm sized;
    sized.SetBorderStyle(TFormBorderStyle::Sizeable);
    sized.SetMenu(OneItemMenu());
    sized.SetClientSize(760, 520);
    const int fitting = TForm::FittingDpi(TFormBorderStyle::Sizeable, true, 760, 520, dpi, work);
    EXPECT_EQ(sized.Dpi(), fitting);

    TFormShape shape;
    shape.BorderStyle = TFormBorderStyle::Sizeable;
    shape.Menu = OneItemMenu();
    shape.Bounds = place;
    shape.ControlsDpi = fitting;
    FormAtItsShape form(std::move(shape));
    EXPECT_EQ(DpiOfWindow(form.Handle()), dpi);
    EXPECT_EQ(form.Dpi(), fitting);
    auto* label = form.Add<TLabel>(10, 30);
    EXPECT_EQ(label->GetTop(), ScaledToDpi(30, fitting));
    EXPECT_EQ(label->GetFont()->Dpi(), fitting);
    EXPECT_EQ(label->GetFont()->Dpi(), sized.GetFont()->Dpi());
}

namespace {

SIZE ImageListSize(HIMAGELIST list)
{
    int width = 0;
    int height = 0;
    ::ImageList_GetIconSize(list, &width, &height);
    return SIZE{width, height};
}

// The pointer's size: a monochrome pointer's mask holds its two masks one above the other.
SIZE PointerSize(HCURSOR pointer)
{
    ICONINFO info{};
    if (!::GetIconInfo(pointer, &info))
        return SIZE{0, 0};
    UniqueBitmap mask(info.hbmMask);
    UniqueBitmap colour(info.hbmColor);
    BITMAP bitmap{};
    ::GetObjectW(mask.Get(), sizeof bitmap, &bitmap);
    return SIZE{bitmap.bmWidth, colour ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// How wide and high the green of the OK tick is drawn in the button.
SIZE GreenExtent(const WindowPixels& shot)
{
    int left = shot.Width;
    int right = -1;
    int top = shot.Height;
    int bottom = -1;
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            const uint32_t pixel = shot.At(x, y);
            const uint32_t red = pixel >> 16;
            const uint32_t green = (pixel >> 8) & 0xFF;
            const uint32_t blue = pixel & 0xFF;
            if (green > 100 && red < 60 && blue < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right < 0 ? SIZE{0, 0} : SIZE{right - left + 1, bottom - top + 1};
}

} // namespace

TEST(DisplayScalePictures, AButtonsPictureIsDrawnAtItsWindowsScale)
{
    TForm form;
    form.SetClientSize(300, 100);
    auto* button = form.Add<TBitBtn>(10, 10, 90, 25, "&Okay", TGlyph::Ok);
    form.Show();
    const int dpi = button->Dpi();
    if (ExpectedDpi() != 0) {
        EXPECT_EQ(dpi, ExpectedDpi());
    }
    // 16 pixels square at 96 dots per inch, 24 at 144, 32 at 192.
    const int size = 16 * dpi / 96;
    BUTTON_IMAGELIST list{};
    ASSERT_TRUE(::SendMessageW(button->Handle(), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list)));
    EXPECT_EQ(ImageListSize(list.himl).cx, size);
    EXPECT_EQ(ImageListSize(list.himl).cy, size);
    // The tick spans 9 of the 16 design pixels across and 7 down, its lines 3 wide.
    const SIZE tick = GreenExtent(PixelsOf(button->Handle()));
    EXPECT_GE(tick.cx, 10 * size / 16) << "the tick is drawn " << tick.cx << " pixels wide";
    EXPECT_GE(tick.cy, 8 * size / 16) << "the tick is drawn " << tick.cy << " pixels high";
    EXPECT_LE(tick.cx, size);
}

TEST(DisplayScalePictures, TheDragPointerHasTheSizeOfTheSystemsPointersAtTheScale)
{
    TForm form;
    form.SetClientSize(400, 200);
    form.Show();
    auto* source = form.Add<TImage>(10, 10, 100, 100);
    auto* target = form.Add<TImage>(200, 10, 100, 100);
    source->SetVisible(true);
    target->SetVisible(true);
    target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    const int dpi = source->Dpi();
    // 32 pixels square at 96 dots per inch, as the system's own pointers are.
    const int size = 32 * dpi / 96;
    const SIZE pointer = PointerSize(CursorHandle(TCursor::Drag, dpi));
    EXPECT_EQ(pointer.cx, size);
    EXPECT_EQ(pointer.cy, size);

    RECT over{};
    ::GetWindowRect(target->Handle(), &over);
    ::SetCursorPos((over.left + over.right) / 2, (over.top + over.bottom) / 2);
    TDragTracker::Begin(source);
    EXPECT_EQ(::GetCursor(), CursorHandle(TCursor::Drag, dpi)) << "the drag does not show the pointer of its scale";
    TDragTracker::Cancel();
}

TEST(DisplayScaleWindows, AWindowsFrameIsTheOneOfItsOwnScale)
{
    const RECT client{0, 0, 400, 300};
    const DWORD style = WS_OVERLAPPEDWINDOW;
    const int dpi = SystemDpi();
    RECT system = client;
    ::AdjustWindowRectEx(&system, style, TRUE, 0);
    const RECT atSystemScale = WindowBoundsForClient(client, style, 0, true, dpi);
    EXPECT_EQ(Describe(atSystemScale), Describe(system));
    // A window on a monitor of twice the scale has its caption, menu bar and frame drawn at that.
    const RECT atTwice = WindowBoundsForClient(client, style, 0, true, 2 * dpi);
    EXPECT_GT(atTwice.bottom - atTwice.top, system.bottom - system.top);
    EXPECT_GT(atTwice.right - atTwice.left, system.right - system.left);

    // The game window's own frame is what it was made with.
    TForm form;
    form.SetBorderStyle(TFormBorderStyle::Sizeable);
    form.SetMenu(OneItemMenu());
    form.SetClientSize(400, 300);
    RECT outer{};
    ::GetWindowRect(form.Handle(), &outer);
    RECT inner{};
    ::GetClientRect(form.Handle(), &inner);
    const RECT framed = WindowBoundsForClient(inner, static_cast<DWORD>(::GetWindowLongW(form.Handle(), GWL_STYLE)),
                                              static_cast<DWORD>(::GetWindowLongW(form.Handle(), GWL_EXSTYLE)), true,
                                              DpiOfWindow(form.Handle()));
    EXPECT_EQ(outer.right - outer.left, framed.right - framed.left);
    EXPECT_EQ(outer.bottom - outer.top, framed.bottom - framed.top);
}
