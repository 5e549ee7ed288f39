#include "gui/StdCtrls.h"

#include "gui/Dpi.h"
#include "gui/Form.h"
#include "text/WideText.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The size of a text in a window's font; wrapped at maxWidth when it is above 0.
SIZE TextSize(HFONT font, const std::string& text, int maxWidth)
{
    // A memory device context of the screen's kind measures as the window's would,
    // without asking the system for the window's.
    static const UniqueMemoryDc measuring(::CreateCompatibleDC(nullptr));
    ObjectSelection selected(measuring.Get(), font);
    RECT r{0, 0, maxWidth > 0 ? maxWidth : 0, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    if (maxWidth > 0)
        format |= DT_WORDBREAK;
    // An empty text still has the height of a line.
    const std::wstring wide = WideFromUtf8(text.empty() ? " " : text);
    ::DrawTextW(measuring.Get(), wide.c_str(), static_cast<int>(wide.size()), &r, format);
    return SIZE{text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

} // namespace

TLabel::TLabel(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    // Made at the size its empty text takes, so that the first caption, often
    // empty, need not move it.
    if (width == 0 && height == 0)
        height = UnscaledFromDpi(TextSize(GetFont()->Handle(), {}, 0).cy, Dpi());
    CreateStandardWindow(L"STATIC", WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, left, top, width, height);
}

void TLabel::SetCaption(const std::string& caption)
{
    // The status labels are rewritten after every move, mostly with what they already show.
    if (HasCaption && caption == Caption)
        return;
    // The window was made with no text.
    if (HasCaption || !caption.empty())
        TWinControl::SetCaption(caption);
    Caption = caption;
    HasCaption = true;
    AdjustSize();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    Alignment = alignment;
    ApplyStyle();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    WordWrap = wordWrap;
    ApplyStyle();
    AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize)
{
    AutoSize = autoSize;
    AdjustSize();
}

void TLabel::ApplyStyle()
{
    DWORD style = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE)) & ~static_cast<DWORD>(SS_TYPEMASK);
    if (Alignment == TAlignment::Center)
        style |= SS_CENTER;
    else
        style |= WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    ::SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(style));
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TLabel::AdjustSize()
{
    if (!AutoSize)
        return;
    const int width = GetWidth();
    const SIZE size = TextSize(GetFont()->Handle(), HasCaption ? Caption : GetCaption(), WordWrap ? width : 0);
    const int newWidth = WordWrap ? width : size.cx;
    if (newWidth != width || size.cy != GetHeight())
        ::SetWindowPos(Handle(), nullptr, 0, 0, newWidth, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TButton::TButton(TWinControl* parent, int left, int top, int width, int height, const std::string& caption)
    : TWinControl(parent)
{
    CreateStandardWindow(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, left, top, width, height);
    SetCaption(caption);
}

void TButton::SetDefault(bool isDefault)
{
    TForm* form = GetParentForm(this);
    if (!form)
        return;
    if (isDefault)
        form->SetDefaultButton(this);
    else if (form->GetDefaultButton() == this)
        form->SetDefaultButton(nullptr);
}

void TButton::SetCancel(bool isCancel)
{
    if (TForm* form = GetParentForm(this))
        form->SetCancelButton(isCancel ? this : nullptr);
}

void TButton::Click()
{
    if (ModalResult != 0)
        if (TForm* form = GetParentForm(this))
            form->ModalResult = ModalResult;
    if (OnClick)
        OnClick(this);
}

LRESULT TButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        if (TForm* form = GetParentForm(this))
            form->ButtonFocusChanged(this, message == WM_SETFOCUS,
                                     message == WM_KILLFOCUS ? reinterpret_cast<HWND>(wParam) : nullptr);
    return TWinControl::WndProc(message, wParam, lParam);
}

void TButton::CommandNotify(WORD code)
{
    if (code == BN_CLICKED)
        Click();
}

TBitBtn::TBitBtn(TWinControl* parent, int left, int top, int width, int height, const std::string& caption,
                 TGlyph glyph)
    : TButton(parent, left, top, width, height, caption)
{
    SetGlyph(glyph);
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    Kind = kind;
    if (kind == TBitBtnKind::Help) {
        SetCaption("&Help");
        SetGlyph(TGlyph::Help);
    }
}

void TBitBtn::SetGlyph(TGlyph glyph)
{
    UniqueImageList glyphs = MakeButtonGlyphs(glyph, Dpi());
    BUTTON_IMAGELIST list{};
    list.himl = glyphs ? glyphs.Get() : reinterpret_cast<HIMAGELIST>(BCCL_NOGLYPH);
    list.margin = RECT{Scaled(4), 0, 0, 0};
    list.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    ::SendMessageW(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    // The button keeps using the old list until it has the new one.
    Glyphs = std::move(glyphs);
    Glyph = glyph;
}

void TBitBtn::DpiChanged()
{
    // The picture at the new scale, as the caption's font is.
    SetGlyph(Glyph);
}

TCheckBox::TCheckBox(TWinControl* parent, int left, int top, int width, int height, const std::string& caption)
    : TWinControl(parent)
{
    CreateStandardWindow(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, left, top, width, height);
    SetCaption(caption);
}

bool TCheckBox::GetChecked() const
{
    return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked)
{
    ::SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::CommandNotify(WORD code)
{
    if (code == BN_CLICKED && OnClick)
        OnClick(this);
}

TComboBox::TComboBox(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    CreateStandardWindow(L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, left, top, width,
                         height);
}

void TComboBox::SetItems(const std::vector<std::string>& items)
{
    ::SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        ::SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
}

int TComboBox::GetItemCount() const
{
    return static_cast<int>(::SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
}

std::string TComboBox::GetItem(int index) const
{
    const LRESULT length = ::SendMessageW(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return Utf8FromWide(text);
}

int TComboBox::GetItemIndex() const
{
    const LRESULT index = ::SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void TComboBox::SetItemIndex(int index)
{
    ::SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TComboBox::GetText() const
{
    const int index = GetItemIndex();
    return index < 0 ? std::string() : GetItem(index);
}

void TComboBox::SetDropDownCount(int count)
{
    // The common controls the manifest asks for size the open list by this
    // count alone, not by the window's height: resizing a drop-down box moves
    // its list's window too, a cost at every start for nothing.
    ::SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(std::max(count, 1)), 0);
}

TEdit::TEdit(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    CreateStandardWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, left, top, width,
                         height);
}

void TEdit::SetReadOnly(bool readOnly)
{
    ::SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TEdit::GetReadOnly() const
{
    return (::GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

TMemo::TMemo(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    CreateStandardWindow(L"EDIT",
                         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL,
                         WS_EX_CLIENTEDGE, left, top, width, height);
    ::SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

std::vector<std::string> TMemo::GetLines() const
{
    std::vector<std::string> lines;
    const std::string text = GetText();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    SetText(text);
}

void TMemo::SetReadOnly(bool readOnly)
{
    ::SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TMemo::GetReadOnly() const
{
    return (::GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

TGroupBox::TGroupBox(TWinControl* parent, int left, int top, int width, int height, const std::string& caption)
    : TWinControl(parent)
{
    CreateStandardWindow(L"BUTTON", WS_VISIBLE | BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                         height);
    SetCaption(caption);
}

LRESULT TGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system's group box draws only its frame and caption; behind them,
    // where its parent does not paint, it would show whatever was there.
    if (message == WM_ERASEBKGND) {
        RECT r{};
        ::GetClientRect(Handle(), &r);
        ::FillRect(reinterpret_cast<HDC>(wParam), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}
