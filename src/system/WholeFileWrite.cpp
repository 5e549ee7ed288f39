#include "system/WholeFileWrite.h"

#include "gui/Handles.h"
#include "gui/SystemErrorText.h"
#include "text/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <system_error>

namespace {

const wchar_t NameLetters[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
const uint64_t NameLetterCount = 36;
// Enough letters that two writers rarely meet, few enough for any folder.
const size_t LongestTemporaryName = 8;
const uint64_t MostAttempts = 100;

std::system_error WriteError(DWORD code, const std::string& fileName)
{
    return std::system_error(static_cast<int>(code), SystemErrorCategory(),
                             "Cannot write the file \"" + fileName + "\"");
}

wchar_t LowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameNameIgnoringAsciiCase(const std::wstring& left, const std::wstring& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](wchar_t l, wchar_t r) { return LowerAscii(l) == LowerAscii(r); });
}

// The temporary names of a length: letters and digits, from three letters on
// behind a "~", so that none is a device name such as "CON" or "LPT1".
class TemporaryNames {
public:
    explicit TemporaryNames(size_t length) : Length(length), Letters(length >= 3 ? length - 1 : length)
    {
        for (size_t i = 0; i < Letters && Count < MostAttempts; ++i)
            Count *= NameLetterCount;
        Count = std::min(Count, MostAttempts);
        static std::mt19937_64 random{std::random_device{}()};
        First = random();
    }

    // How many different names the attempts go through.
    uint64_t Attempts() const { return Count; }

    std::wstring Name(uint64_t attempt) const
    {
        std::wstring name(Length, L'~');
        uint64_t number = First + attempt;
        for (size_t i = 0; i < Letters; ++i) {
            name[Length - 1 - i] = NameLetters[number % NameLetterCount];
            number /= NameLetterCount;
        }
        return name;
    }

private:
    size_t Length;
    size_t Letters;
    uint64_t Count = 1;
    uint64_t First = 0;
};

// A new empty file in the folder under a name no longer than the target's;
// another name is tried when one is taken.
UniqueFileHandle CreateTemporaryFile(const std::wstring& folder, const std::wstring& targetName,
                                     const std::string& fileName, std::wstring& path)
{
    const TemporaryNames names(std::min(targetName.size(), LongestTemporaryName));
    DWORD error = ERROR_FILE_EXISTS;
    for (uint64_t attempt = 0; attempt < names.Attempts(); ++attempt) {
        const std::wstring name = names.Name(attempt);
        if (SameNameIgnoringAsciiCase(name, targetName))
            continue;
        path = folder + name;
        UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return file;
        error = ::GetLastError();
        // A folder of that name refuses the file as "access denied".
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!taken)
            break;
    }
    throw WriteError(error, fileName);
}

// Every byte into the file at its current place: 0, or the system's reason.
DWORD WriteAllBytes(HANDLE file, const std::string& bytes)
{
    const size_t chunk = 1 << 20;
    for (size_t done = 0; done < bytes.size();) {
        const DWORD size = static_cast<DWORD>(std::min(chunk, bytes.size() - done));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, size, &written, nullptr))
            return ::GetLastError();
        // A write that takes less than it was given has run out of room.
        if (written != size)
            return ERROR_DISK_FULL;
        done += written;
    }
    return 0;
}

} // namespace

void WriteWholeFile(const std::string& fileName, const std::string& bytes)
{
    const std::wstring target = WideFromUtf8(fileName);
    const size_t nameStart = target.find_last_of(L"\\/:") + 1;
    if (nameStart >= target.size())
        throw WriteError(ERROR_INVALID_NAME, fileName);

    // Windows refuses to replace a read-only file, Wine would replace it: asked first, it stays alike.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throw WriteError(ERROR_ACCESS_DENIED, fileName);

    std::wstring temporary;
    UniqueFileHandle file =
        CreateTemporaryFile(target.substr(0, nameStart), target.substr(nameStart), fileName, temporary);
    const auto fail = [&](DWORD error) {
        file.Reset();
        ::DeleteFileW(temporary.c_str());
        throw WriteError(error, fileName);
    };

    if (const DWORD error = WriteAllBytes(file.Get(), bytes))
        fail(error);
    // The content is on the disk before the name points at it.
    if (!::FlushFileBuffers(file.Get()))
        fail(::GetLastError());
    if (!::CloseHandle(file.Release()))
        fail(::GetLastError());
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(::GetLastError());
}

void AppendToFile(const std::string& fileName, const std::string& bytes)
{
    const std::wstring target = WideFromUtf8(fileName);
    ::SetLastError(0);
    UniqueFileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        throw WriteError(::GetLastError(), fileName);
    const bool made = ::GetLastError() != ERROR_ALREADY_EXISTS;
    LARGE_INTEGER end{};
    const auto fail = [&](DWORD error) {
        // Cut back to what the file held before: a made file goes, an old one keeps its bytes.
        if (made) {
            file.Reset();
            ::DeleteFileW(target.c_str());
        } else if (::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN)) {
            ::SetEndOfFile(file.Get());
            ::FlushFileBuffers(file.Get());
        }
        file.Reset();
        throw WriteError(error, fileName);
    };
    if (!::SetFilePointerEx(file.Get(), LARGE_INTEGER{}, &end, FILE_END))
        fail(::GetLastError());
    if (const DWORD error = WriteAllBytes(file.Get(), bytes))
        fail(error);
    if (!::FlushFileBuffers(file.Get()))
        fail(::GetLastError());
    if (!::CloseHandle(file.Release()))
        throw WriteError(::GetLastError(), fileName);
}
