// The floor of the start-up figure: the windows the game shows at its start,
// made with bare Win32 calls and nothing else. The hidden application window
// shown without activation, the game window with its menu bar, the panel
// with eleven labels, two drop-down lists of the 26 counts and three check
// boxes, and the two group boxes with the three views (hidden, as the game's
// are until a picture is loaded). Given the game's window bounds ("left top
// width height"), it shows its window there with the group boxes filling it,
// as the game does; otherwise at the design's size. The gap between this and
// the minimal window is what those windows cost on this system; the gap
// between the game and this is the game's own. F5 opens the system's open
// dialog as the game's does, for what the dialog leaves in memory. Built with
// BARE_WINDOW_TREE_SERVICES, it first starts what the game starts before its
// window, as the minimal window with the services does: OLE, the common
// controls and GDI+.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#ifdef BARE_WINDOW_TREE_SERVICES
#include <gdiplus.h>
#include <ole2.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const wchar_t PlainClass[] = L"BareWindowTree";

template <typename Function> Function* Loaded(const wchar_t* library, const char* name)
{
    HMODULE module = ::LoadLibraryW(library);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

// The game's open dialog, with its flags, in the player's picture folder.
// The libraries are loaded here: they are not part of the start.
void ShowOpenDialog(HWND owner)
{
    auto open = Loaded<decltype(::GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    auto folderPath = Loaded<decltype(::SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
    wchar_t folder[MAX_PATH] = L"";
    if (!open || !folderPath || folderPath(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
        return;
    wchar_t fileName[MAX_PATH] = L"*";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"Picture (*.jpg;*.png)\0*.jpg;*.png\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   OFN_FILEMUSTEXIST;
    open(&dialog);
}

LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_F5 && ::GetWindow(wnd, GW_OWNER)) {
        ShowOpenDialog(wnd);
        return 0;
    }
    if (message == WM_CLOSE && ::GetWindow(wnd, GW_OWNER)) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

HFONT MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT bounds, HFONT font,
           bool visible = true)
{
    static int id = 1000;
    const DWORD shown = visible ? WS_VISIBLE : 0;
    HWND child = ::CreateWindowExW(0, className, text, WS_CHILD | shown | style, bounds.left, bounds.top,
                                   bounds.right, bounds.bottom, parent, reinterpret_cast<HMENU>(INT_PTR{id++}),
                                   nullptr, nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

HMENU MenuBar()
{
    HMENU bar = ::CreateMenu();
    HMENU work = ::CreatePopupMenu();
    for (int item = 0; item < 15; ++item)
        ::AppendMenuW(work, MF_STRING, 100 + item, L"Reload current picture\tCtrl+F5");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(work), L"&Work");
    ::AppendMenuW(bar, MF_STRING, 200, L"&Randomize");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), L"Down&load pictures");
    ::AppendMenuW(bar, MF_STRING, 201, L"&Help");
    ::AppendMenuW(bar, MF_STRING, 202, L"&About");
    return bar;
}

// The window's bounds from the command line, or the design's size at the system's place.
RECT WindowBounds(const char* commandLine)
{
    RECT bounds{};
    if (std::sscanf(commandLine, "%ld %ld %ld %ld", &bounds.left, &bounds.top, &bounds.right, &bounds.bottom) == 4)
        return bounds;
    return RECT{CW_USEDEFAULT, CW_USEDEFAULT, 776, 580};
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
#ifdef BARE_WINDOW_TREE_SERVICES
    const bool oleStarted = SUCCEEDED(::OleInitialize(nullptr));
#endif
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
#ifdef BARE_WINDOW_TREE_SERVICES
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartupInput gdiplusInput;
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr) != Gdiplus::Ok)
        return 1;
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = PlainClass;
    ::RegisterClassW(&windowClass);
    const HFONT font = MessageFont();

    HWND application = ::CreateWindowExW(0, PlainClass, L"Tessarine",
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0, 0,
                                         0, 0, nullptr, nullptr, instance, nullptr);
    const RECT bounds = WindowBounds(commandLine);
    HWND game = ::CreateWindowExW(0, PlainClass, L"Bare window tree", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  bounds.left, bounds.top, bounds.right, bounds.bottom, application, MenuBar(),
                                  instance, nullptr);
    // The views take the room the window gives them, as the game's do.
    RECT client{};
    ::GetClientRect(game, &client);
    const int width = std::max<int>(client.right, 760);
    const int height = std::max<int>(client.bottom, 520);
    HWND panel = Child(game, PlainClass, L"", 0, {5, 5, 320, 205}, font);
    for (int label = 0; label < 11; ++label)
        Child(panel, L"STATIC", L"Moves: 0", 0, {10, 10 + 18 * label, 100, 15}, font);
    HWND firstList = nullptr;
    for (int list = 0; list < 2; ++list) {
        HWND counts = Child(panel, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                            {55, 30 + 25 * list, 50, 21 + 16 * 20 + 2}, font);
        for (int count = 5; count <= 30; ++count)
            ::SendMessageW(counts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(count).c_str()));
        ::SendMessageW(counts, CB_SETMINVISIBLE, 20, 0);
        if (!firstList)
            firstList = counts;
    }
    for (int box = 0; box < 3; ++box)
        Child(panel, L"BUTTON", L"Allow &flipping pieces", WS_TABSTOP | BS_AUTOCHECKBOX,
              {130, 30 + 25 * box, 180, 17}, font);
    HWND original = Child(game, L"BUTTON", L"Original picture", BS_GROUPBOX, {5, 215, 320, height - 220}, font);
    // The views show nothing until a picture is loaded: hidden, as the game's are.
    Child(original, PlainClass, L"", 0, {5, 20, 310, height - 245}, font, false);
    HWND puzzle = Child(game, L"BUTTON", L"Puzzle picture", BS_GROUPBOX, {330, 0, width - 335, height - 5}, font);
    Child(puzzle, PlainClass, L"", 0, {5, 20, width - 345, height - 30}, font, false);
    Child(puzzle, PlainClass, L"", 0, {100, 10, 30, 30}, font, false);

    ::ShowWindow(application, SW_SHOWNOACTIVATE);
    ::ShowWindow(game, SW_SHOW);
    ::SetForegroundWindow(game);
    ::SetFocus(firstList);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::DeleteObject(font);
#ifdef BARE_WINDOW_TREE_SERVICES
    Gdiplus::GdiplusShutdown(gdiplusToken);
    if (oleStarted)
        ::OleUninitialize();
#endif
    return 0;
}
