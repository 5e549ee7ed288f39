#include "gui/CentredOnOwner.h"

#include <algorithm>
#include <string_view>

namespace {

// The innermost one of the thread's: a box shown while another is may have another owner.
thread_local CentredOnOwner* Watching = nullptr;

bool IsDialogWindow(HWND window)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

} // namespace

CentredOnOwner::CentredOnOwner(HWND owner) : Owner(owner), Outer(Watching)
{
    if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner))
        return;
    Hook.Reset(::SetWindowsHookExW(WH_CBT, &CentredOnOwner::Watch, nullptr, ::GetCurrentThreadId()));
    if (Hook)
        Watching = this;
}

CentredOnOwner::~CentredOnOwner()
{
    if (Hook)
        Watching = Outer;
}

LRESULT CALLBACK CentredOnOwner::Watch(int code, WPARAM wParam, LPARAM lParam)
{
    // Activated before it is first shown: it shows where it goes.
    if (code == HCBT_ACTIVATE && Watching && !Watching->Done) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (::GetWindow(window, GW_OWNER) == Watching->Owner && IsDialogWindow(window)) {
            Watching->Done = true;
            Watching->Centre(window);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CentredOnOwner::Centre(HWND dialog)
{
    RECT box{};
    RECT owner{};
    if (!::GetWindowRect(dialog, &box) || !::GetWindowRect(Owner, &owner))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(Owner, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Moved in from the right and bottom first, so that a box larger than the area keeps its caption on it.
    const int left = std::max<int>(
        std::min<int>(owner.left + (owner.right - owner.left - width) / 2, work.right - width), work.left);
    const int top = std::max<int>(
        std::min<int>(owner.top + (owner.bottom - owner.top - height) / 2, work.bottom - height), work.top);
    ::SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
