#include "gui/Menus.h"

#include "text/WideText.h"

#include <stdexcept>
#include <utility>

namespace {

// Above the identifiers of the controls, so both can share WM_COMMAND.
int NextCommandId()
{
    static int next = 40000;
    if (next >= 0xFFFF)
        throw std::length_error("Too many menu items.");
    return next++;
}

std::string KeyName(int key)
{
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case VK_SPACE:
        return "Space";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    case VK_TAB:
        return "Tab";
    case VK_BACK:
        return "BkSp";
    case VK_DELETE:
        return "Del";
    case VK_INSERT:
        return "Ins";
    case VK_HOME:
        return "Home";
    case VK_END:
        return "End";
    case VK_PRIOR:
        return "PgUp";
    case VK_NEXT:
        return "PgDn";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_PAUSE:
        return "Pause";
    default:
        return {};
    }
}


ACCEL Accelerator(int shortCut, int command)
{
    ACCEL accel{};
    accel.fVirt = FVIRTKEY;
    if (shortCut & scShift)
        accel.fVirt |= FSHIFT;
    if (shortCut & scCtrl)
        accel.fVirt |= FCONTROL;
    if (shortCut & scAlt)
        accel.fVirt |= FALT;
    accel.key = static_cast<WORD>(shortCut & 0xFF);
    accel.cmd = static_cast<WORD>(command);
    return accel;
}

TMenuItem* FindIn(const std::vector<std::unique_ptr<TMenuItem>>& items, int command)
{
    for (const auto& item : items) {
        if (item->Command() == command)
            return item.get();
        if (TMenuItem* found = FindIn(item->Items(), command))
            return found;
    }
    return nullptr;
}

} // namespace

std::string ShortCutToText(int shortCut)
{
    const std::string key = KeyName(shortCut & 0xFF);
    if (key.empty())
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + key;
}

TMenuItem::TMenuItem(std::string caption, int shortCut, TNotifyEvent onClick)
    : Caption(std::move(caption)), ShortCut(shortCut), OnClick(std::move(onClick)), CommandId(NextCommandId())
{
}

TMenuItem* TMenuItem::Add(const std::string& caption, int shortCut, TNotifyEvent onClick)
{
    Children.push_back(std::make_unique<TMenuItem>(caption, shortCut, std::move(onClick)));
    return Children.back().get();
}

void TMenuItem::Click()
{
    if (Enabled && OnClick)
        OnClick(this);
}

void TMenuItem::SetEnabled(bool enabled)
{
    Enabled = enabled;
    if (Shown)
        ::EnableMenuItem(Shown, static_cast<UINT>(CommandId), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TMenuItem::SetChecked(bool checked)
{
    Checked = checked;
    if (Shown)
        ::CheckMenuItem(Shown, static_cast<UINT>(CommandId), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

TMenuItem* TMainMenu::Add(const std::string& caption, int shortCut, TNotifyEvent onClick)
{
    TopItems.push_back(std::make_unique<TMenuItem>(caption, shortCut, std::move(onClick)));
    return TopItems.back().get();
}

// The popup belongs to its menu once appended, and goes with it.
UniqueMenu TMainMenu::BuildPopup(const TMenuItem& item, std::vector<ACCEL>& accelerators)
{
    UniqueMenu popup(::CreatePopupMenu());
    if (!popup)
        throw std::runtime_error("A menu could not be created.");
    AddItems(popup.Get(), item.Items(), accelerators);
    return popup;
}

void TMainMenu::AddItems(HMENU menu, const std::vector<std::unique_ptr<TMenuItem>>& items,
                         std::vector<ACCEL>& accelerators)
{
    for (const auto& item : items) {
        if (item->IsSeparator()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::string caption = item->Caption;
        if (item->ShortCut != 0)
            caption += "\t" + ShortCutToText(item->ShortCut);
        const std::wstring text = WideFromUtf8(caption);
        for (int shortCut : {item->ShortCut, item->SecondShortCut})
            if (shortCut != 0)
                accelerators.push_back(Accelerator(shortCut, item->Command()));
        const UINT state = (item->GetEnabled() ? MF_ENABLED : MF_GRAYED) | (item->GetChecked() ? MF_CHECKED : 0);
        if (!item->Items().empty()) {
            UniqueMenu popup = BuildPopup(*item, accelerators);
            if (::AppendMenuW(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(popup.Get()),
                              text.c_str()))
                popup.Release();
        } else
            ::AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(item->Command()), text.c_str());
        item->Shown = menu;
    }
}

void TMainMenu::Build()
{
    UniqueMenu menu(::CreateMenu());
    if (!menu)
        throw std::runtime_error("The menu bar could not be created.");
    std::vector<ACCEL> accelerators;
    AddItems(menu.Get(), TopItems, accelerators);
    UniqueAcceleratorTable table;
    if (!accelerators.empty()) {
        table.Reset(::CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size())));
        if (!table)
            throw std::runtime_error("The menu shortcuts could not be set up.");
    }
    Menu = std::move(menu);
    AcceleratorTable = std::move(table);
}

TMenuItem* TMainMenu::FindCommand(int command) const
{
    return FindIn(TopItems, command);
}
