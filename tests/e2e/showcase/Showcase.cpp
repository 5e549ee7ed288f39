// A form with every kind of control of the form library, to be looked at on a
// real display. It prints where its image control lies on the screen, so the
// scenario can find it in a screenshot, and runs until it is closed.
#include "gui/Application.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"

#include <cstdio>
#include <memory>

namespace {

class ShowcaseForm : public TForm {
public:
    ShowcaseForm()
    {
        SetCaption("Tessarine controls");
        SetBorderStyle(TFormBorderStyle::Single);
        SetClientSize(640, 420);
        Position = TPosition::ScreenCenter;

        auto menu = std::make_unique<TMainMenu>();
        TMenuItem* work = menu->Add("&Work");
        work->Add("Load picture", VK_F5);
        work->Add("-");
        work->Add("Hide", VK_SPACE);
        menu->Add("&Randomize");
        menu->Add("&Help");
        SetMenu(std::move(menu));

        auto* panel = Add<TPanel>(5, 5, 320, 175);
        panel->Add<TLabel>(10, 10)->SetCaption("Press [F5] to load a picture. Press [L] to load a game.");
        panel->Add<TLabel>(10, 35)->SetCaption("Columns");
        auto* columns = panel->Add<TComboBox>(55, 30, 50, 21);
        columns->SetItems({"5", "6", "7", "8", "9", "10"});
        columns->SetItemIndex(2);
        panel->Add<TLabel>(10, 60)->SetCaption("Rows");
        auto* rows = panel->Add<TComboBox>(55, 55, 50, 21);
        rows->SetItems({"5", "6", "7"});
        rows->SetItemIndex(2);
        panel->Add<TCheckBox>(130, 30, 120, 17, "Allow &flipping pieces")->SetChecked(true);
        panel->Add<TCheckBox>(130, 55, 70, 17, "Light &grid");
        panel->Add<TLabel>(10, 90)->SetCaption("Column 1. Row 1.");
        panel->Add<TLabel>(10, 110)->SetCaption("You have made 0 moves.");

        auto* group = Add<TGroupBox>(330, 0, 305, 250, "Puzzle picture");
        Picture = group->Add<TImage>(5, 20, 200, 120);
        Picture->Canvas().FillRect(RECT{0, 0, 200, 120}, clRed);
        Picture->Canvas().SetPenColor(clYellow);
        Picture->Canvas().Polyline({{0, 0}, {99, 0}, {99, 59}, {0, 59}, {0, 0}});
        Picture->SetVisible(true);

        auto* memo = Add<TMemo>(5, 185, 320, 80);
        memo->SetReadOnly(true);
        memo->SetColor(::GetSysColor(COLOR_BTNFACE));
        memo->SetLines({"DESCRIPTION", "Failed to load file.", "", "RAISE CONTEXT", "* File: \"File.cpp\""});
        auto* edit = Add<TEdit>(5, 275, 290, 21);
        edit->SetReadOnly(true);
        edit->SetColor(::GetSysColor(COLOR_BTNFACE));
        edit->SetText("C:\\Program Files\\Tessarine\\");

        auto* title = Add<TPanel>(330, 255, 305, 60);
        title->SetFont(TFontStyle{"Comic Sans MS", -30, true, true});
        title->SetCaption("Tessarine");

        Add<TBitBtn>(5, 310, 75, 25, "&Okay", TGlyph::Ok)->ModalResult = mrOk;
        Add<TBitBtn>(85, 310, 75, 25, "&Cancel", TGlyph::Cancel);
        Add<TBitBtn>(165, 310, 75, 25)->SetKind(TBitBtnKind::Help);
        Add<TBitBtn>(245, 310, 75, 25, "&Browse", TGlyph::Folder);
        Add<TBitBtn>(5, 345, 75, 25, "&Log", TGlyph::Page);
        Add<TBitBtn>(85, 345, 200, 25, "&Terminate application immediately", TGlyph::Stop);
        auto* disabled = Add<TBitBtn>(290, 345, 75, 25, "&Install", TGlyph::Arrow);
        disabled->SetEnabled(false);
        Add<TButton>(370, 345, 120, 25, "Send me an email");
        Add<TBitBtn>(495, 345, 140, 25, "&Visit my site", TGlyph::Globe);
    }

    TImage* Picture = nullptr;
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Application().Initialize();
    Application().SetTitle("Tessarine controls");
    auto* form = Application().CreateForm<ShowcaseForm>();
    ::ShowWindow(Application().Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    RECT r{};
    ::GetWindowRect(form->Picture->Handle(), &r);
    std::printf("image %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    std::fflush(stdout);
    Application().Run();
    return 0;
}
