#include "game/window/RunningGame.h"

#include "text/WideText.h"

#include <vector>

namespace {

const wchar_t RunningGameProperty[] = L"Tessarine.RunningGame";
// What a second start's message is: a file to open.
const ULONG_PTR OpenFileData = 0x54534731; // "TSG1"

BOOL CALLBACK FindRunningGame(HWND window, LPARAM found)
{
    if (!::GetPropW(window, RunningGameProperty))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

void MarkRunningGameWindow(HWND window)
{
    ::SetPropW(window, RunningGameProperty, reinterpret_cast<HANDLE>(1));
}

bool HandOverToRunningGame(const std::string& fileName)
{
    HWND running = nullptr;
    ::EnumWindows(&FindRunningGame, reinterpret_cast<LPARAM>(&running));
    if (!running)
        return false;
    // The running game may take the foreground from this process, which has it.
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    ::AllowSetForegroundWindow(process);
    const std::wstring wide = WideFromUtf8(fileName);
    COPYDATASTRUCT data{};
    data.dwData = OpenFileData;
    data.cbData = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(wide.data());
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                                 &answer) &&
           answer == TRUE;
}

std::optional<std::string> HandedOverFile(const COPYDATASTRUCT& data)
{
    if (data.dwData != OpenFileData || data.cbData % sizeof(wchar_t) != 0)
        return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(data.lpData);
    if (data.cbData > 0 && !text)
        return std::nullopt;
    return Utf8FromWide(std::wstring_view(text, data.cbData / sizeof(wchar_t)));
}
