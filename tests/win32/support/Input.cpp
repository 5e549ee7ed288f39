#include "Input.h"

#include "gui/Application.h"

#include <cctype>
#include <iterator>
#include <vector>

HeldKeys::HeldKeys(const std::vector<int>& keys)
{
    ::GetKeyboardState(Saved);
    BYTE state[256];
    ::GetKeyboardState(state);
    for (int key : keys) {
        state[key] |= 0x80;
        // The generic modifier keys go with their left-hand ones.
        if (key == VK_CONTROL)
            state[VK_LCONTROL] |= 0x80;
        if (key == VK_SHIFT)
            state[VK_LSHIFT] |= 0x80;
        if (key == VK_MENU)
            state[VK_LMENU] |= 0x80;
    }
    ::SetKeyboardState(state);
}

HeldKeys::~HeldKeys()
{
    ::SetKeyboardState(Saved);
}

void PressKey(HWND target, int key, bool withAlt)
{
    const UINT scan = ::MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    LPARAM down = 1 | static_cast<LPARAM>(scan << 16);
    if (withAlt)
        down |= 1 << 29;
    const LPARAM up = down | (1u << 30) | (1u << 31);
    ::PostMessageA(target, withAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key), down);
    PumpMessages();
    ::PostMessageA(target, withAlt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(key), up);
    PumpMessages();
}

namespace {

INPUT KeyInput(int key, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

void SendKeys(const std::vector<int>& down, const std::vector<int>& up)
{
    std::vector<INPUT> presses;
    for (const int key : down)
        presses.push_back(KeyInput(key, false));
    for (const int key : up)
        presses.push_back(KeyInput(key, true));
    ::SendInput(static_cast<UINT>(presses.size()), presses.data(), sizeof(INPUT));
    // The input arrives on its own time: handled until nothing came for a while.
    const DWORD start = ::GetTickCount();
    DWORD quietSince = start;
    while (::GetTickCount() - quietSince < 150 && ::GetTickCount() - start < 3000) {
        if (::GetQueueStatus(QS_ALLINPUT) != 0) {
            PumpMessages();
            quietSince = ::GetTickCount();
        } else {
            ::Sleep(10);
        }
    }
}

} // namespace

void PressKeyOnKeyboard(int key)
{
    SendKeys({key}, {key});
}

void PressKeysOnKeyboard(std::initializer_list<int> keys)
{
    SendKeys(keys, std::vector<int>(std::rbegin(keys), std::rend(keys)));
}

void PressKeysOnKeyboard(std::initializer_list<int> down, std::initializer_list<int> up)
{
    SendKeys(down, up);
}

void PressAltLetter(HWND target, char letter)
{
    const int key = std::toupper(static_cast<unsigned char>(letter));
    const UINT scan = ::MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const LPARAM withAlt = 1 | static_cast<LPARAM>(scan << 16) | (1 << 29);
    HeldKeys alt{VK_MENU};
    // The message loop's translation makes the WM_SYSCHAR of the key, as it does for the user's.
    ::PostMessageA(target, WM_SYSKEYDOWN, static_cast<WPARAM>(key), withAlt);
    PumpMessages();
}

void SendMouse(HWND over, UINT message, int x, int y, WPARAM keys)
{
    POINT screen{x, y};
    ::ClientToScreen(over, &screen);
    ::SetCursorPos(screen.x, screen.y);
    HWND receiver = ::GetCapture() ? ::GetCapture() : over;
    POINT client = screen;
    ::ScreenToClient(receiver, &client);
    ::PostMessageA(receiver, message, keys, MAKELPARAM(client.x, client.y));
    PumpMessages();
}

void PumpMessages()
{
    Application().ProcessMessages();
}
