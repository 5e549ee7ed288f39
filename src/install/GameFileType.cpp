#include "install/GameFileType.h"

#include "gui/Handles.h"
#include "system/CommandLine.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

namespace {

const wchar_t ClassesKey[] = L"Software\\Classes";
const wchar_t ExtensionKey[] = L"Software\\Classes\\.tsg";
const wchar_t TypeName[] = L"Tessarine.Game";
const wchar_t TypeKey[] = L"Software\\Classes\\Tessarine.Game";
const wchar_t CommandKey[] = L"Software\\Classes\\Tessarine.Game\\shell\\open\\command";
const wchar_t IconKey[] = L"Software\\Classes\\Tessarine.Game\\DefaultIcon";

bool WriteDefault(const wchar_t* path, const std::wstring& value)
{
    UniqueRegistryKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return ::RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::wstring ReadDefault(const wchar_t* path)
{
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, path, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, path, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    return value.data();
}

// Deletes the key when it holds neither keys nor values.
void DeleteIfEmpty(const wchar_t* path)
{
    UniqueRegistryKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, key.Put()) != ERROR_SUCCESS)
        return;
    DWORD subKeys = 1;
    DWORD values = 1;
    const LONG queried = ::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr);
    key.Reset();
    if (queried == ERROR_SUCCESS && subKeys == 0 && values == 0)
        ::RegDeleteKeyW(HKEY_CURRENT_USER, path);
}

void TellTheShell()
{
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace

void RegisterGameFileType(const std::wstring& programFile)
{
    const std::wstring quoted = L"\"" + programFile + L"\"";
    if (WriteDefault(TypeKey, L"Tessarine game") && WriteDefault(IconKey, quoted + L",0") &&
        WriteDefault(CommandKey, quoted + L" \"%1\""))
        WriteDefault(ExtensionKey, TypeName);
    TellTheShell();
}

std::wstring GameFileTypeProgram()
{
    const std::vector<std::wstring> command = SplitCommandLine(ReadDefault(CommandKey));
    return command.empty() ? std::wstring() : command.front();
}

bool GameFilesOpenWithTheType()
{
    return ReadDefault(ExtensionKey) == TypeName;
}

void UnregisterGameFileType()
{
    if (GameFilesOpenWithTheType()) {
        UniqueRegistryKey key;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, ExtensionKey, 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS)
            ::RegDeleteValueW(key.Get(), nullptr);
        key.Reset();
        // The extension's key goes when the tie was all it held.
        DeleteIfEmpty(ExtensionKey);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, TypeKey);
    // A fresh profile may have had no classes of its own before the install.
    DeleteIfEmpty(ClassesKey);
    TellTheShell();
}
