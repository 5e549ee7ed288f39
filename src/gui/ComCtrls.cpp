#include "gui/ComCtrls.h"

#include "text/WideText.h"

#include <commctrl.h>

TListView::TListView(TWinControl* parent, int left, int top, int width, int height) : TWinControl(parent)
{
    CreateStandardWindow(WC_LISTVIEWW,
                         WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                         WS_EX_CLIENTEDGE, left, top, width, height);
    ::SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

void TListView::SetColumns(std::vector<TColumn> columns)
{
    while (::SendMessageW(Handle(), LVM_DELETECOLUMN, 0, 0)) {
    }
    Columns = std::move(columns);
    for (size_t i = 0; i < Columns.size(); ++i) {
        std::wstring caption = WideFromUtf8(Columns[i].Caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = Columns[i].AlignRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = Scaled(Columns[i].Width);
        column.pszText = caption.data();
        ::SendMessageW(Handle(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void TListView::SetRows(const std::vector<std::vector<std::string>>& rows)
{
    ::SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < Columns.size(); ++c) {
            std::wstring text = WideFromUtf8(rows[r][c]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = text.data();
            ::SendMessageW(Handle(), c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
        }
}

int TListView::RowCount() const
{
    return static_cast<int>(::SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

std::string TListView::Text(int row, int column) const
{
    wchar_t buffer[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    ::SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Utf8FromWide(buffer);
}

void TListView::DpiChanged()
{
    SizeColumns();
}

void TListView::SizeColumns()
{
    for (size_t i = 0; i < Columns.size(); ++i)
        ::SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, i, Scaled(Columns[i].Width));
}
