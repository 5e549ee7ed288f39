#include "install/LinkFile.h"

#include "text/AnsiCodePage.h"
#include "gui/ComPtr.h"
#include "text/WideText.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FileTime.h"
#include "system/FunStatus.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

void TLinkFile::Reset()
{
    Loaded = 0;
    TargetAttributes = 0;
    TargetCreationTime = EmptyFileDate();
    TargetLastAccessTime = EmptyFileDate();
    TargetLastWriteTime = EmptyFileDate();
    TargetSizeHigh = 0;
    TargetSizeLow = 0;
    ReferencePath.clear();
    WorkingPath.clear();
    Arguments.clear();
    Description.clear();
    IconPath.clear();
    IconIndex = 0;
    HotKey = 0;
    ShowCommand = 0;
}

namespace {

bool FitsAnsiCodePage(const std::wstring& text)
{
    return AnsiCodePage().FromUtf8(Utf8FromWide(text)).has_value();
}

// The target's path as the link keeps it for readers of the ANSI code page,
// Wine's own link object among them, which would make "?" of a character
// without a place there: a folder or file of such a name goes by its short
// name, and the path still names the same file. The link's item list keeps
// the whole name. Unchanged when the system has no short name that fits.
std::wstring StoredTarget(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    if (FitsAnsiCodePage(wide))
        return wide;
    std::wstring stored;
    for (size_t start = 0; start <= wide.size();) {
        const size_t end = std::min(wide.find(L'\\', start), wide.size());
        std::wstring component = wide.substr(start, end - start);
        if (!FitsAnsiCodePage(component)) {
            wchar_t shortPath[MAX_PATH] = L"";
            const DWORD length = ::GetShortPathNameW(wide.substr(0, end).c_str(), shortPath, MAX_PATH);
            if (length == 0 || length >= MAX_PATH)
                return wide;
            component = ExtractName(std::wstring(shortPath, length));
            if (!FitsAnsiCodePage(component))
                return wide;
        }
        stored += component;
        if (end < wide.size())
            stored += L'\\';
        start = end + 1;
    }
    return stored;
}

} // namespace

void TLinkFile::Save(const std::string& linkFileName, bool overwrite)
{
    // The name as the link object takes it: within the system's 260 characters, terminator included. Its
    // failure is told in its turn, after the link object's set-up.
    std::wstring wideName = WideFromUtf8(linkFileName);
    const int32_t conversionError = wideName.size() >= MAX_PATH ? ERROR_INSUFFICIENT_BUFFER : 0;
    if (conversionError != 0)
        wideName.clear();
    RunStatusRoutine(
        "TLinkFile::Save",
        [&](TStatusRoutine& routine) {
            ReferencePath = GetFullPath(ReferencePath);
            if (IsLinkFileName(ReferencePath)) {
                routine.Fail("This operating system does not support chained links.", linkFileName);
                return;
            }
            if (FileOrFolderExists(wideName) && !overwrite) {
                routine.LeaveUnfinished();
                return;
            }

            // Each call of the link object in turn; the first that fails ends the save.
            auto failed = [&](HRESULT result, const char* description, std::source_location where =
                                                                              std::source_location::current()) {
                if (!ComCallFailed(static_cast<int32_t>(result)))
                    return false;
                routine.Fail(description, linkFileName, {}, static_cast<int32_t>(result), where);
                return true;
            };
            ::SetLastError(0);
            ComPtr<IShellLinkW> link;
            if (failed(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                          link.PutVoid()),
                       "Failed to initialize instance."))
                return;
            const auto wide = [](const std::string& text) { return WideFromUtf8(text); };
            if (failed(link->SetPath(StoredTarget(ReferencePath).c_str()), "Failed to set reference path.") ||
                failed(link->SetWorkingDirectory(wide(GetFullPath(WorkingPath)).c_str()),
                       "Failed to set working path.") ||
                failed(link->SetArguments(wide(Arguments).c_str()), "Failed to set arguments.") ||
                failed(link->SetDescription(wide(Description).c_str()), "Failed to set description.") ||
                failed(link->SetIconLocation(wide(GetFullPath(IconPath)).c_str(), IconIndex),
                       "Failed to set icon path.") ||
                failed(link->SetHotkey(static_cast<WORD>(HotKey & 0xFFFF)), "Failed to set hot key.") ||
                failed(link->SetShowCmd(ShowCommand), "Failed to set show command."))
                return;
            ComPtr<IPersistFile> file;
            if (failed(link.QueryInterface(IID_IPersistFile, file), "Failed to query interface."))
                return;

            if (conversionError != 0) {
                routine.Fail("Failed to convert to unicode.", linkFileName, {}, conversionError);
                return;
            }
            failed(file->Save(wideName.c_str(), FALSE), "Failed to save link file.");
        },
        [this](TStatusRoutine&) { Reset(); });
}

namespace {

void MakeLink(const ErrorPlace& place, const std::string& source, const std::string& linkFileName, bool overwrite,
              const std::string& arguments, bool setWorkingFolder)
{
    RunStatusRoutine(place, [&](TStatusRoutine& routine) {
        TLinkFile link;
        link.ReferencePath = source;
        if (setWorkingFolder)
            link.WorkingPath = ExtractFolder(source);
        link.Arguments = arguments;
        link.Save(linkFileName, overwrite);
        routine.TakeCalleeFailure();
    });
}

} // namespace

void CopyFileAsLink(const std::string& source, const std::string& linkFileName, bool overwrite,
                    const std::string& arguments, bool setWorkingFolder)
{
    MakeLink("CopyFileAsLink", source, linkFileName, overwrite, arguments, setWorkingFolder);
}

void CopyFileAsLinkWithParam(const std::string& source, const std::string& linkFileName,
                             const std::string& arguments, bool overwrite)
{
    MakeLink("CopyFileAsLinkWithParam", source, linkFileName, overwrite, arguments, true);
}

std::wstring ReadLinkTarget(const std::wstring& linkFileName)
{
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())) ||
        FAILED(link.QueryInterface(IID_IPersistFile, file)) || FAILED(file->Load(linkFileName.c_str(), STGM_READ)))
        return {};
    wchar_t target[MAX_PATH] = L"";
    // Raw: the target as stored, not looked up again on this machine.
    if (link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK)
        return {};
    return target;
}

std::string GetLinkExtension(const std::string& target)
{
    SHFILEINFOW info{};
    const DWORD_PTR type = ::SHGetFileInfoW(WideFromUtf8(target).c_str(), 0, &info, sizeof info, SHGFI_EXETYPE);
    // The MS-DOS signature "MZ", as the shell reports a program without a
    // Windows header; Wine gives its two letters the other way round.
    return type == 0x5A4D || type == 0x4D5A ? ".pif" : ".lnk";
}
