/*
 * Passes a file name from a second start to the running game through WM_COPYDATA. The sender
 * searches the top-level windows for the marking property, lets that window's process take the
 * foreground and sends the name; the receiver decodes the message with HandedOverFile. Both sides
 * must agree on the property name and on OpenFileData.
 */
#include "game/window/RunningGame.h"

#include "text/WideText.h"

#include <cstring>

namespace {

const wchar_t RunningGameProperty[] = L"Tessarine.RunningGame";
// What a second start's message is: a file to open.
const ULONG_PTR OpenFileData = 0x54534731; // "TSG1"

BOOL CALLBACK FindRunningGame(HWND window, LPARAM found)
{
    if (!::GetPropW(window, RunningGameProperty))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration, so the first marked window is taken.
    return FALSE;
}

} // namespace

void MarkRunningGameWindow(HWND window)
{
    ::SetPropW(window, RunningGameProperty, reinterpret_cast<HANDLE>(1));
}

void UnmarkRunningGameWindow(HWND window)
{
    ::RemovePropW(window, RunningGameProperty);
}

bool HandOverToRunningGame(const std::wstring& fileName)
{
    HWND running = nullptr;
    ::EnumWindows(&FindRunningGame, reinterpret_cast<LPARAM>(&running));
    if (!running)
        return false;
    // The running game may take the foreground from this process, which has it.
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    ::AllowSetForegroundWindow(process);
    COPYDATASTRUCT data{};
    data.dwData = OpenFileData;
    // Counted in bytes without a terminator: 3 units give 6, an empty name 0.
    data.cbData = static_cast<DWORD>(fileName.size() * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(fileName.data());
    DWORD_PTR answer = 0;
    // The call waits for the answer, so the name's buffer lives long enough; a hung window or 10
    // seconds without an answer gives false.
    return ::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                                 &answer) &&
           answer == TRUE;
}

bool HandOverToRunningGame(const std::string& fileName)
{
    return HandOverToRunningGame(WideFromUtf8(fileName));
}

std::optional<TGivenFileName> HandedOverFile(const COPYDATASTRUCT& data)
{
    if (data.dwData != OpenFileData)
        return std::nullopt;
    if (data.cbData == 0)
        return TGivenFileName{};
    if (!data.lpData)
        return TGivenFileName{{}, TFileNameFault::Malformed, 0};
    // Copied out unit for unit: the sender's bytes need no alignment.
    std::u16string name(data.cbData / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), data.lpData, name.size() * sizeof(char16_t));
    TGivenFileName given = CheckGivenFileName(name);
    // Of 7 bytes, 3 units are copied and the last byte is dropped; a name already found too long
    // keeps that fault.
    if (data.cbData % sizeof(char16_t) != 0 && given.Fault != TFileNameFault::TooLong)
        given.Fault = TFileNameFault::Malformed;
    return given;
}
