#include "gui/SystemErrorText.h"

#include "gui/Handles.h"
#include "text/WideText.h"

#include <windows.h>

namespace {

class TSystemErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "system"; }
    std::string message(int code) const override { return SystemErrorText(static_cast<unsigned long>(code)); }
};

} // namespace

std::string SystemErrorText(unsigned long code)
{
    UniqueLocalText buffer;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(buffer.Put()), 0, nullptr);
    std::string text = buffer ? Utf8FromWide(std::wstring_view(buffer.Get(), length)) : std::string();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

const std::error_category& SystemErrorCategory()
{
    static const TSystemErrorCategory category;
    return category;
}
