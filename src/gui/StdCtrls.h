#pragma once

#include "gui/Glyphs.h"
#include "gui/WinControl.h"

#include <string>
#include <vector>

enum class TAlignment { Left, Center };

// A text on its parent (a STATIC control). With auto size it takes the size
// of its text; with word wrap the text wraps at its width.
class TLabel : public TWinControl {
public:
    TLabel(TWinControl* parent, int left, int top, int width = 0, int height = 0);

    void SetCaption(const std::string& caption) override;
    void SetAlignment(TAlignment alignment);
    void SetWordWrap(bool wordWrap);
    void SetAutoSize(bool autoSize);

protected:
    void DpiChanged() override { AdjustSize(); }

private:
    void ApplyStyle();
    void AdjustSize();

    TAlignment Alignment = TAlignment::Left;
    bool WordWrap = false;
    bool AutoSize = true;
    std::string Caption;
    bool HasCaption = false;
};

// A push button. Clicking it sets its modal result on its form (ending a
// modal loop), then runs OnClick.
class TButton : public TWinControl {
public:
    TButton(TWinControl* parent, int left, int top, int width, int height, const std::string& caption = {});

    int ModalResult = 0;
    TNotifyEvent OnClick;

    // The default button answers Enter, the cancel button Escape, on its form.
    void SetDefault(bool isDefault);
    void SetCancel(bool isCancel);

    void Click();

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CommandNotify(WORD code) override;
};

enum class TBitBtnKind { Custom, Help };

// A button with a picture beside its caption.
class TBitBtn : public TButton {
public:
    TBitBtn(TWinControl* parent, int left, int top, int width, int height, const std::string& caption = {},
            TGlyph glyph = TGlyph::None);

    // The help kind has the standard caption "&Help" and picture.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind GetKind() const { return Kind; }

    void SetGlyph(TGlyph glyph);
    TGlyph GetGlyph() const { return Glyph; }

protected:
    void DpiChanged() override;

private:
    TBitBtnKind Kind = TBitBtnKind::Custom;
    TGlyph Glyph = TGlyph::None;
    UniqueImageList Glyphs;
};

class TCheckBox : public TWinControl {
public:
    TCheckBox(TWinControl* parent, int left, int top, int width, int height, const std::string& caption = {});

    bool GetChecked() const;
    // Setting the state does not run OnClick; only the user's click does.
    void SetChecked(bool checked);

    TNotifyEvent OnClick;

protected:
    void CommandNotify(WORD code) override;
};

// A drop-down list: the user picks one of its items and cannot type others.
class TComboBox : public TWinControl {
public:
    TComboBox(TWinControl* parent, int left, int top, int width, int height);

    void SetItems(const std::vector<std::string>& items);
    int GetItemCount() const;
    std::string GetItem(int index) const;
    // -1 when nothing is selected.
    int GetItemIndex() const;
    void SetItemIndex(int index);
    // The text of the selected item; empty when nothing is selected.
    std::string GetText() const;
    // How many items the open list shows. The bounds' height is that of the
    // closed box; the open list comes below it.
    void SetDropDownCount(int count);
};

// A single-line text box.
class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, int left, int top, int width, int height);

    std::string GetText() const { return GetCaption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    void SetReadOnly(bool readOnly);
    bool GetReadOnly() const;
};

// A multi-line text box with a vertical scroll bar. Enter inserts no line
// break, and the selection stays visible without the focus.
class TMemo : public TWinControl {
public:
    TMemo(TWinControl* parent, int left, int top, int width, int height);

    std::string GetText() const { return GetCaption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    std::vector<std::string> GetLines() const;
    void SetLines(const std::vector<std::string>& lines);
    void SetReadOnly(bool readOnly);
    bool GetReadOnly() const;
};

// A frame with a caption that holds other controls.
class TGroupBox : public TWinControl {
public:
    TGroupBox(TWinControl* parent, int left, int top, int width, int height, const std::string& caption = {});

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
