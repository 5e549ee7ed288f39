#include "units/LinkFile.h"

#include "gui/ComPtr.h"
#include "gui/WideText.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FileTime.h"
#include "units/FunStatus.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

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

void TLinkFile::Save(const std::string& linkFileName, bool overwrite)
{
    // The conversion comes first; its failure is told in its turn, after the link object's set-up.
    wchar_t wideName[MAX_PATH] = L"";
    ::SetLastError(0);
    ::MultiByteToWideChar(CP_ACP, 0, linkFileName.c_str(), -1, wideName, MAX_PATH);
    const int32_t conversionError = LastErrorFailed() ? static_cast<int32_t>(::GetLastError()) : 0;
    if (conversionError != 0)
        wideName[0] = L'\0';
    Save(wideName, linkFileName, conversionError, overwrite);
}

void TLinkFile::Save(const std::wstring& linkFileName, bool overwrite)
{
    Save(linkFileName, AnsiText(linkFileName), 0, overwrite);
}

void TLinkFile::Save(const std::wstring& wideName, const std::string& linkFileName, int32_t conversionError,
                     bool overwrite)
{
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
            ComPtr<IShellLinkA> link;
            if (failed(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                          link.PutVoid()),
                       "Failed to initialize instance."))
                return;
            if (failed(link->SetPath(ReferencePath.c_str()), "Failed to set reference path.") ||
                failed(link->SetWorkingDirectory(GetFullPath(WorkingPath).c_str()), "Failed to set working path.") ||
                failed(link->SetArguments(Arguments.c_str()), "Failed to set arguments.") ||
                failed(link->SetDescription(Description.c_str()), "Failed to set description.") ||
                failed(link->SetIconLocation(GetFullPath(IconPath).c_str(), IconIndex), "Failed to set icon path.") ||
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

template <typename LinkName>
void MakeLink(const ErrorPlace& place, const std::string& source, const LinkName& linkFileName, bool overwrite,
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

void CopyFileAsLink(const std::string& source, const std::wstring& linkFileName, bool overwrite,
                    const std::string& arguments, bool setWorkingFolder)
{
    MakeLink("CopyFileAsLink", source, linkFileName, overwrite, arguments, setWorkingFolder);
}

void CopyFileAsLinkWithParam(const std::string& source, const std::string& linkFileName,
                             const std::string& arguments, bool overwrite)
{
    MakeLink("CopyFileAsLinkWithParam", source, linkFileName, overwrite, arguments, true);
}

void CopyFileAsLinkWithParam(const std::string& source, const std::wstring& linkFileName,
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
    SHFILEINFOA info{};
    const DWORD_PTR type = ::SHGetFileInfoA(target.c_str(), 0, &info, sizeof info, SHGFI_EXETYPE);
    // The MS-DOS signature "MZ", as the shell reports a program without a
    // Windows header; Wine gives its two letters the other way round.
    return type == 0x5A4D || type == 0x4D5A ? ".pif" : ".lnk";
}
