#include "gui/Registry.h"

#include "gui/SystemErrorText.h"
#include "text/WideText.h"

#include <stdexcept>
#include <system_error>

namespace {

// Read and write: that is what an installer asks for, and no more, so that a
// key a user may change but not administer still opens.
const REGSAM KeyAccess = KEY_READ | KEY_WRITE;

std::string RelativePath(const std::string& path)
{
    const size_t start = path.find_first_not_of('\\');
    return start == std::string::npos ? std::string() : path.substr(start);
}

} // namespace

bool TRegistry::OpenKey(const std::string& path, bool canCreate)
{
    CloseKey();
    const std::wstring relative = WideFromUtf8(RelativePath(path));
    const LONG result =
        canCreate ? ::RegCreateKeyExW(RootKey, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KeyAccess,
                                      nullptr, CurrentKey.Put(), nullptr)
                  : ::RegOpenKeyExW(RootKey, relative.c_str(), 0, KeyAccess, CurrentKey.Put());
    if (result != ERROR_SUCCESS) {
        // A failed call hands out no key, whatever it left in the variable.
        CurrentKey.Release();
        return false;
    }
    return true;
}

void TRegistry::CloseKey()
{
    CurrentKey.Reset();
}

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    if (!CurrentKey)
        throw std::runtime_error("Failed to write the registry value \"" + name + "\": no key is open.");
    const std::wstring wide = WideFromUtf8(value);
    const LONG result = ::RegSetValueExW(CurrentKey.Get(), WideFromUtf8(name).c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(wide.c_str()),
                                         static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    if (result != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(result), SystemErrorCategory(),
                                "Failed to write the registry value \"" + name + "\"");
}

bool TRegistry::DeleteKey(const std::string& path)
{
    const std::string relative = RelativePath(path);
    // The system would take an empty name for the root key itself and empty it.
    if (relative.empty())
        return false;
    return ::RegDeleteTreeW(RootKey, WideFromUtf8(relative).c_str()) == ERROR_SUCCESS;
}
