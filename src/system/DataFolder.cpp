/*
 * Decides between the program's folder and the player's application data folder by a small ini
 * file beside the program. The mark functions write, read and remove that file; GetDataFolderOf
 * turns the answer into a path, and GetDataPath asks it for the running program. Nothing is
 * cached, so a mark set or removed counts from the next call.
 */
#include "system/DataFolder.h"

#include "gui/MemIniFile.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/Program.h"
#include "system/Settings.h"
#include "system/WholeFileWrite.h"
#include "text/BoolText.h"
#include "text/TextCodePage.h"
#include "text/WideText.h"

#include <windows.h>
#include <shlobj.h>

#include <exception>
#include <system_error>

const wchar_t AllUsersMarkName[] = L"Installation.ini";

namespace {

const char MarkSection[] = "Installation";
const char MarkKey[] = "ForAllUsers";

std::wstring MarkFile(const std::wstring& programFolder)
{
    return AddPathDelimiter(programFolder) + AllUsersMarkName;
}

} // namespace

bool IsInstalledForAllUsers(const std::wstring& programFolder)
{
    const std::wstring mark = MarkFile(programFolder);
    // No mark at all means no; once the file exists, the value in it decides.
    if (!FileOrFolderExists(mark))
        return false;
    try {
        return TextToBool(TMemIniFile(Utf8FromWide(mark), Latin1CodePage()).ReadString(MarkSection, MarkKey, ""));
    } catch (const std::exception&) {
        // A mark that is there but cannot be read still marks the folder.
        return true;
    }
}

void MarkInstalledForAllUsers(const std::wstring& programFolder)
{
    const std::string mark = Utf8FromWide(MarkFile(programFolder));
    // Starts from an empty text, so an older mark is replaced as a whole and not merged with.
    TMemIniFile content = TMemIniFile::FromText("", Latin1CodePage());
    content.WriteString(MarkSection, MarkKey, BoolToText(true));
    try {
        WriteWholeFile(mark, content.GetText());
    } catch (const std::system_error& failure) {
        RaiseError("MarkInstalledForAllUsers", "Failed to write file.", mark, failure.what(), failure.code().value());
    }
}

void RemoveAllUsersMark(const std::wstring& programFolder)
{
    const std::wstring mark = MarkFile(programFolder);
    // Windows refuses to delete a read-only file, so the attribute has to go first.
    ClearReadOnly(mark);
    ::SetLastError(0);
    // A failed deletion matters only while the mark is still there; removing one that never
    // existed succeeds quietly.
    if (!::DeleteFileW(mark.c_str()) && FileOrFolderExists(mark))
        RaiseLastError("RemoveAllUsersMark", "Failed to delete file.", Utf8FromWide(mark));
}

std::wstring GetPlayersDataFolder()
{
    const std::wstring appData = GetWideSystemDirectoryPath(CSIDL_APPDATA);
    if (appData.empty())
        return {};
    // The name is joined on without a delimiter, so appData must already end with a backslash. The
    // result of making the folder is not looked at, as the call also fails when the folder exists.
    const std::wstring folder = appData + WideFromUtf8(Settings::ProgramName);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return AddPathDelimiter(folder);
}

std::wstring GetDataFolderOf(const std::wstring& programFolder)
{
    if (IsInstalledForAllUsers(programFolder)) {
        const std::wstring players = GetPlayersDataFolder();
        // Without a folder of the player's own, beside the program is the only place left to try.
        if (!players.empty())
            return players;
    }
    return AddPathDelimiter(programFolder);
}

std::string GetDataPath()
{
    return Utf8FromWide(GetDataFolderOf(ExtractFolder(GetWideProgramFileName())));
}
