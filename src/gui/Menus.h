#pragma once

#include "gui/Handles.h"
#include "gui/Object.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// Shortcut codes: a virtual key in the low byte, plus these for the modifiers.
enum : int { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

// The text a menu shows for a shortcut: "F5", "Ctrl+F5", "L", "Space".
std::string ShortCutToText(int shortCut);

// One item of a menu: a command, a submenu (when it has items of its own) or a
// separator (caption "-"). Captions use & for their access key.
class TMenuItem : public TObject {
public:
    TMenuItem(std::string caption, int shortCut, TNotifyEvent onClick);

    std::string Caption;
    int ShortCut = 0;
    // A further key for the same command; the menu shows only the first.
    int SecondShortCut = 0;
    std::string Hint;
    TNotifyEvent OnClick;

    // A disabled item shows greyed, and neither a choice nor a shortcut runs it.
    bool GetEnabled() const { return Enabled; }
    void SetEnabled(bool enabled);
    // A checked item shows a check mark: a choice that is on. Choosing it
    // runs OnClick, which sets the mark as it sees fit.
    bool GetChecked() const { return Checked; }
    void SetChecked(bool checked);

    TMenuItem* Add(const std::string& caption, int shortCut = 0, TNotifyEvent onClick = {});
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return Children; }
    bool IsSeparator() const { return Caption == "-"; }

    // The command identifier of the item in WM_COMMAND.
    int Command() const { return CommandId; }
    void Click();

private:
    friend class TMainMenu;

    std::vector<std::unique_ptr<TMenuItem>> Children;
    int CommandId;
    bool Enabled = true;
    bool Checked = false;
    // The menu the item is shown in, once built.
    HMENU Shown = nullptr;
};

// A form's menu bar. Top-level items without items of their own act at once
// when chosen. Access keys are the ones the captions give; none are added.
class TMainMenu : public TObject {
public:
    TMainMenu() = default;

    TMenuItem* Add(const std::string& caption, int shortCut = 0, TNotifyEvent onClick = {});
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return TopItems; }

    // Builds the system menu and the shortcut table from the items.
    void Build();
    HMENU Handle() const { return Menu.Get(); }
    // The system destroyed the built menu with a window that could not be
    // made: it is let go, not destroyed again. Build makes it anew.
    void ForgetDestroyedMenu() { Menu.Release(); }
    HACCEL Accelerators() const { return AcceleratorTable.Get(); }

    TMenuItem* FindCommand(int command) const;

private:
    static UniqueMenu BuildPopup(const TMenuItem& item, std::vector<ACCEL>& accelerators);
    static void AddItems(HMENU menu, const std::vector<std::unique_ptr<TMenuItem>>& items,
                         std::vector<ACCEL>& accelerators);

    std::vector<std::unique_ptr<TMenuItem>> TopItems;
    UniqueMenu Menu;
    UniqueAcceleratorTable AcceleratorTable;
};
