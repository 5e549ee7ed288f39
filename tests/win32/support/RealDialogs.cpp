#include "RealDialogs.h"

#include "text/WideText.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <iterator>

namespace {

// The system's open and save dialog templates.
const int FileNameBoxId = 0x47c;     // cmb13
const int OldFileNameEditId = 0x480; // edt1
const int FileTypesBoxId = 0x470;    // cmb1
const int ShellViewId = 0x461;       // lst2

struct DialogSearch {
    HWND Except;
    HWND Found;
};

BOOL CALLBACK FindDialogWindow(HWND wnd, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    char className[16] = {};
    ::GetClassNameA(wnd, className, sizeof className);
    if (wnd != search->Except && ::IsWindowVisible(wnd) && std::string(className) == "#32770") {
        search->Found = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindDialog(DWORD thread, HWND except)
{
    DialogSearch search{except, nullptr};
    ::EnumThreadWindows(thread, &FindDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool TimeLeft(DWORD start, DWORD milliseconds)
{
    return ::GetTickCount() - start < milliseconds;
}

} // namespace

DialogDriver::DialogDriver(Actions actions) : Thread(::GetCurrentThreadId())
{
    Helper = std::thread([this, actions = std::move(actions)] { Run(actions); });
}

DialogDriver::~DialogDriver()
{
    Finish();
}

void DialogDriver::Finish()
{
    Stopping = true;
    if (Helper.joinable())
        Helper.join();
}

void DialogDriver::Note(const std::string& problem)
{
    Trouble += (Trouble.empty() ? "" : " ") + problem;
}

void DialogDriver::Run(Actions actions)
{
    HWND dialog = nullptr;
    const DWORD start = ::GetTickCount();
    while (!dialog && !Stopping && TimeLeft(start, DialogTimeout)) {
        dialog = FindDialog(Thread, nullptr);
        if (!dialog)
            ::Sleep(20);
    }
    if (!dialog) {
        Note("No dialog was shown.");
    } else {
        // The set-up of the dialog is over once its thread answers.
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, DialogTimeout, &ignored);
        actions(dialog);
        if (!WaitUntilClosed(dialog))
            Note("The dialog did not close.");
    }
    // Whatever is still shown, or shows up before the call returns, is cancelled.
    while (!Stopping) {
        if (HWND left = FindDialog(Thread, nullptr)) {
            Note("The dialog \"" + WindowText(left) + "\" had to be cancelled.");
            ::PostMessageA(left, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            WaitUntilClosed(left, 2000);
        }
        ::Sleep(20);
    }
}

HWND WaitForDialog(DWORD thread, HWND except, DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    do {
        if (HWND dialog = FindDialog(thread, except)) {
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &ignored);
            return dialog;
        }
        ::Sleep(20);
    } while (TimeLeft(start, milliseconds));
    return nullptr;
}

bool WaitUntilClosed(HWND wnd, DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (::IsWindow(wnd) && ::IsWindowVisible(wnd)) {
        if (!TimeLeft(start, milliseconds))
            return false;
        ::Sleep(20);
    }
    return true;
}

std::string WindowText(HWND wnd)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(wnd, text, static_cast<int>(std::size(text)));
    return Utf8FromWide(text);
}

void TypeText(HWND edit, const std::string& text)
{
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, WM_CLEAR, 0, 0);
    // A character beyond the basic plane comes as its two halves, as a keyboard sends it.
    for (wchar_t c : WideFromUtf8(text))
        ::PostMessageW(edit, WM_CHAR, c, 1);
}

void PressButton(HWND dialog, int id)
{
    // Posted after the keys typed, so the dialog sees them first.
    ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

HWND FileNameEdit(HWND dialog)
{
    if (HWND box = ::GetDlgItem(dialog, FileNameBoxId)) {
        // A combo box, perhaps inside an extended one, holding the edit.
        if (HWND inner = ::FindWindowExA(box, nullptr, "ComboBox", nullptr))
            box = inner;
        return ::FindWindowExA(box, nullptr, "Edit", nullptr);
    }
    return ::GetDlgItem(dialog, OldFileNameEditId);
}

std::string FileDialogFolder(HWND dialog)
{
    wchar_t folder[MAX_PATH] = {};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    return Utf8FromWide(folder);
}

std::vector<std::string> FileDialogFiles(HWND dialog)
{
    std::vector<std::string> files;
    HWND view = ::GetDlgItem(dialog, ShellViewId);
    HWND list = view ? ::FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
    const int count = list ? static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        files.push_back(Utf8FromWide(text));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FileDialogTypes(HWND dialog)
{
    std::vector<std::string> types;
    HWND box = ::GetDlgItem(dialog, FileTypesBoxId);
    const int count = box ? static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        types.push_back(Utf8FromWide(text));
    }
    return types;
}

HWND FolderBrowserTree(HWND dialog)
{
    return ::FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
}

std::string TreeItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[MAX_PATH] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return Utf8FromWide(text);
}

std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM item)
{
    std::vector<HTREEITEM> children;
    auto next = [tree](UINT relation, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
    };
    if (item)
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    for (HTREEITEM child = item ? next(TVGN_CHILD, item) : next(TVGN_ROOT, nullptr); child;
         child = next(TVGN_NEXT, child))
        children.push_back(child);
    return children;
}
