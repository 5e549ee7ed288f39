/*
 * Ties the ".tsg" extension to the installed program in the registry, answers questions about that
 * tie and takes it away again. Callers pass the root key and the helpers open what they need under
 * it, so nothing is held between calls. Registering writes the type before the values that name
 * it; unregistering empties keys before it removes them and returns the first failure. Both end by
 * telling the shell that associations changed.
 */
#include "install/GameFileType.h"

#include "gui/Handles.h"
#include "install/RegistryKeys.h"
#include "system/CommandLine.h"

#include <shlobj.h>

#include <vector>

namespace {

const wchar_t ClassesKey[] = L"Software\\Classes";
const wchar_t ExtensionKey[] = L"Software\\Classes\\.tsg";
const wchar_t OfferedTypesKey[] = L"Software\\Classes\\.tsg\\OpenWithProgids";
const wchar_t TypeName[] = L"Tessarine.Game";
const wchar_t TypeKey[] = L"Software\\Classes\\Tessarine.Game";
const wchar_t CommandKey[] = L"Software\\Classes\\Tessarine.Game\\shell\\open\\command";
const wchar_t IconKey[] = L"Software\\Classes\\Tessarine.Game\\DefaultIcon";

// Creates the key with its missing parents, or opens it when it is there, so callers need not make
// the path first. The size counts the closing null: "Tessarine.Game" has 14 characters, hence 15 *
// 2 = 30 bytes.
bool WriteValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const std::wstring& value)
{
    UniqueRegistryKey key;
    if (::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
        return false;
    // A value of no type holds nothing.
    const DWORD size = type == REG_NONE ? 0 : static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()), size) ==
           ERROR_SUCCESS;
}

bool WriteDefault(HKEY root, const wchar_t* path, const std::wstring& value)
{
    return WriteValue(root, path, nullptr, REG_SZ, value);
}

// Asks for the size in bytes first, then reads into a buffer with room for one character more. A
// failed read, such as that of a missing key, gives an empty string, which callers cannot tell
// from a stored empty text.
std::wstring ReadDefault(HKEY root, const wchar_t* path)
{
    DWORD size = 0;
    if (::RegGetValueW(root, path, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, path, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return {};
    return value.data();
}

uint32_t DeleteValue(HKEY root, const wchar_t* path, const wchar_t* name)
{
    UniqueRegistryKey key;
    const LONG opened = ::RegOpenKeyExW(root, path, 0, KEY_SET_VALUE, key.Put());
    if (opened != ERROR_SUCCESS)
        return DeletionOutcome(opened);
    return DeletionOutcome(::RegDeleteValueW(key.Get(), name));
}

void TellTheShell()
{
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace

void RegisterGameFileType(HKEY root, const std::wstring& programFile)
{
    const std::wstring quoted = L"\"" + programFile + L"\"";
    // The chain stops at the first failed write, so this run does not point the extension at a
    // type whose command it could not write.
    if (WriteDefault(root, TypeKey, L"Tessarine game") && WriteDefault(root, IconKey, quoted + L",0") &&
        WriteDefault(root, CommandKey, quoted + L" \"%1\"")) {
        WriteDefault(root, ExtensionKey, TypeName);
        WriteValue(root, OfferedTypesKey, TypeName, REG_NONE, L"");
    }
    TellTheShell();
}

std::wstring GameFileTypeProgram(HKEY root)
{
    const std::vector<std::wstring> command = SplitCommandLine(ReadDefault(root, CommandKey));
    return command.empty() ? std::wstring() : command.front();
}

bool GameFilesOpenWithTheType(HKEY root)
{
    return ReadDefault(root, ExtensionKey) == TypeName;
}

bool GameFilesOfferTheType(HKEY root)
{
    return ::RegGetValueW(root, OfferedTypesKey, TypeName, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

uint32_t UnregisterGameFileType(HKEY root)
{
    uint32_t failure = 0;
    // Later steps run in spite of an earlier failure, and only the first code is kept: outcomes 5,
    // 0, 32 leave 5.
    const auto keep = [&failure](uint32_t outcome) {
        if (failure == 0)
            failure = outcome;
    };
    if (GameFilesOpenWithTheType(root))
        keep(DeleteValue(root, ExtensionKey, nullptr));
    keep(DeleteValue(root, OfferedTypesKey, TypeName));
    // The extension's keys go when the type was all they held.
    keep(DeleteKeyIfEmpty(root, OfferedTypesKey));
    // The list of offered types lies below this key, so it has to go first for the key to count as
    // empty.
    keep(DeleteKeyIfEmpty(root, ExtensionKey));
    keep(DeletionOutcome(::RegDeleteTreeW(root, TypeKey)));
    // A fresh profile may have had no classes of its own before the install.
    keep(DeleteKeyIfEmpty(root, ClassesKey));
    TellTheShell();
    return failure;
}
