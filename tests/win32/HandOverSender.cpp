// Sends the running game what a second start sends it, a WM_COPYDATA tagged
// "TSG1", once for each file named on the command line, with that file's
// bytes as they are: the tests make them hostile. Ends with 0 when the game
// took each, 1 when no game runs, 2 when a message went unanswered or was
// not taken, 3 when a file cannot be read.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK FindRunningGame(HWND window, LPARAM found)
{
    if (!::GetPropW(window, L"Tessarine.RunningGame"))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return 3;
    std::vector<std::string> payloads;
    for (int i = 1; i < count; ++i) {
        std::ifstream file(arguments[i], std::ios::binary);
        if (!file)
            return 3;
        payloads.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ::LocalFree(arguments);

    int result = 0;
    for (std::string& payload : payloads) {
        HWND running = nullptr;
        ::EnumWindows(&FindRunningGame, reinterpret_cast<LPARAM>(&running));
        if (!running)
            return 1;
        COPYDATASTRUCT data{};
        data.dwData = 0x54534731; // "TSG1"
        data.cbData = static_cast<DWORD>(payload.size());
        data.lpData = payload.empty() ? nullptr : payload.data();
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                                   &answer) ||
            answer != TRUE)
            result = 2;
    }
    return result;
}
