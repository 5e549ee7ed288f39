#include "gui/SystemDialogs.h"

#include "gui/DialogService.h"
#include "gui/FileDialogText.h"
#include "gui/Handles.h"
#include "gui/OtherWindowsDisabled.h"
#include "gui/SystemLibraries.h"
#include "gui/UnderWine.h"
#include "text/UnicodeText.h"
#include "text/WideText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Room for the longest path the system knows.
const size_t FileNameBufferSize = 32768;

std::string HexCode(unsigned long code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", code);
    return text;
}

const UINT_PTR LongNameGuardId = 1;

// A text the dialog gives for CDM_GETSPEC or CDM_GETFOLDERPATH; empty when it
// gives none, and complete or longer than any path the dialogs take.
std::string DialogPathText(HWND dialog, UINT message)
{
    std::vector<wchar_t> text(FileNameBufferSize, L'\0');
    const LRESULT size = ::SendMessageW(dialog, message, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (size <= 0)
        return {};
    if (static_cast<size_t>(size) >= text.size())
        return std::string(text.size(), '?');
    return Utf8FromWide(text.data());
}

// Wine's dialog overruns a buffer of its own with a typed path longer than the
// system's paths, and the program dies with it: the guard sees the name before
// the dialog does and refuses such a name, the dialog left open.
LRESULT CALLBACK LongNameGuard(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(dialog, &LongNameGuard, id);
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const size_t length =
            TypedPathLength(DialogPathText(dialog, CDM_GETFOLDERPATH), DialogPathText(dialog, CDM_GETSPEC));
        if (length > LongestDialogPath) {
            ::MessageBoxW(dialog, WideFromUtf8(TooLongNameText(length)).c_str(), L"Warning",
                          MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return ::DefSubclassProc(dialog, message, wParam, lParam);
}

// The hook's dialog is a child of the system's; the guard goes on that one.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        ::SetWindowSubclass(::GetParent(hook), &LongNameGuard, LongNameGuardId, 0);
    return 0;
}

enum class FileDialogKind { Open, Save };

// The dialog once; true with the chosen name.
bool RunFileDialog(FileDialogKind kind, HWND owner, const std::string& filter, const std::string& fileName,
                   TLongNameCheck check, std::string& chosenName)
{
    const std::wstring systemFilter = WideFromUtf8(SystemFilterText(filter));
    const std::wstring defaultExtension = WideFromUtf8(DefaultExtension(filter));
    const InitialFileName initial = SplitInitialFileName(fileName);
    const std::wstring initialName = WideFromUtf8(initial.Name);
    const std::wstring initialFolder = WideFromUtf8(initial.Folder);
    std::vector<wchar_t> buffer(std::max(FileNameBufferSize, initialName.size() + 1), L'\0');
    std::copy(initialName.begin(), initialName.end(), buffer.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = systemFilter.empty() ? nullptr : systemFilter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    // No overwrite question of the save dialog: the program asks that itself.
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (kind == FileDialogKind::Open ? OFN_FILEMUSTEXIST : OFN_NOREADONLYRETURN);
    if (check == TLongNameCheck::InTheDialog) {
        dialog.lpfnHook = &FileDialogHook;
        dialog.Flags |= OFN_ENABLEHOOK;
    }

    RequireDelayLoadedLibrary(TDelayLoadedLibrary::CommonDialogs);
    BOOL chosen = FALSE;
    {
        OtherWindowsDisabled disabled(owner);
        chosen = kind == FileDialogKind::Open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
    }
    if (!chosen) {
        const DWORD error = ::CommDlgExtendedError();
        if (error != 0)
            throw std::runtime_error(std::string(kind == FileDialogKind::Open ? "The open" : "The save") +
                                     " dialog failed (common dialog error " + HexCode(error) + ").");
        return false;
    }
    chosenName = Utf8FromWide(buffer.data());
    return true;
}

bool ShowFileDialog(FileDialogKind kind, HWND owner, const std::string& filter, std::string& fileName,
                    TLongNameCheck check)
{
    const auto runDialog = [&](std::string& chosen) {
        return RunFileDialog(kind, owner, filter, fileName, check, chosen);
    };
    if (check == TLongNameCheck::AfterTheDialog)
        return ChooseNameTheDialogsTake(owner, fileName, runDialog);
    // The hook has refused every name too long.
    std::string chosen;
    if (!runDialog(chosen))
        return false;
    fileName = chosen;
    return true;
}

} // namespace

bool ChooseNameTheDialogsTake(HWND owner, std::string& fileName,
                              const std::function<bool(std::string& chosen)>& runDialog)
{
    std::string chosen;
    while (runDialog(chosen)) {
        const size_t length = Utf16Length(chosen);
        if (length <= LongestDialogPath) {
            fileName = chosen;
            return true;
        }
        // Refused as the hook refuses it in the dialog, and asked for again.
        DialogService().MessageBox(owner, TooLongNameText(length), "Warning", MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

TLongNameCheck LongNameCheckOfThisSystem()
{
    return RunsUnderWine() ? TLongNameCheck::InTheDialog : TLongNameCheck::AfterTheDialog;
}

bool ShowSystemOpenDialog(HWND owner, const std::string& filter, std::string& fileName, TLongNameCheck check)
{
    return ShowFileDialog(FileDialogKind::Open, owner, filter, fileName, check);
}

bool ShowSystemSaveDialog(HWND owner, const std::string& filter, std::string& fileName, TLongNameCheck check)
{
    return ShowFileDialog(FileDialogKind::Save, owner, filter, fileName, check);
}

bool ShowSystemFolderBrowser(HWND owner, const std::string& caption, const std::string& root, std::string& folder)
{
    folder.clear();
    UniqueItemIdList rootItem;
    if (!root.empty()) {
        const HRESULT result = ::SHParseDisplayName(WideFromUtf8(root).c_str(), nullptr, rootItem.Put(), 0, nullptr);
        if (FAILED(result) || !rootItem)
            throw std::runtime_error("The folder browser cannot start at \"" + root + "\" (error " +
                                     HexCode(static_cast<unsigned long>(result)) + ").");
    }

    wchar_t displayName[MAX_PATH] = {};
    const std::wstring title = WideFromUtf8(caption);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.pidlRoot = rootItem.Get();
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;

    UniqueItemIdList chosen;
    {
        OtherWindowsDisabled disabled(owner);
        chosen.Reset(::SHBrowseForFolderW(&browse));
    }
    if (!chosen)
        return false;
    wchar_t path[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(chosen.Get(), path))
        return false;
    folder = Utf8FromWide(path);
    return true;
}
