/*
 * Words the uninstaller's question and its closing message, and sorts the entries an uninstall
 * could not delete. UninstallQuestion looks at the disk beforehand to count the saved games it
 * mentions. Afterwards SortWhatStayed splits the list: its InUse names suit UninstallDoneMessage,
 * its Failures suit RaiseLeftBehind. The sorting may try a file again, so it belongs right after
 * the uninstall, while the file is still held.
 */
#include "install/UninstallMessages.h"

#include "gui/Handles.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "system/FolderSearch.h"
#include "text/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {

const char DoneMessage[] = "Uninstallation successful. Some files that were in use were not deleted.";

bool EndsWithGameExtension(const std::wstring& name)
{
    static const std::wstring extension = L".tsg";
    // The name must be longer than the extension, so a file called just ".tsg" is not counted;
    // case is ignored, so "Harbour.TSG" is.
    return name.size() > extension.size() &&
           ::CompareStringOrdinal(name.c_str() + name.size() - extension.size(), static_cast<int>(extension.size()),
                                  extension.c_str(), static_cast<int>(extension.size()), TRUE) == CSTR_EQUAL;
}

// A file the system keeps for a running program refuses its delete as if
// the rights were missing; whether it can be opened to write tells the two apart.
bool HeldByARunningProgram(const std::wstring& file)
{
    ::SetLastError(0);
    // Shares everything itself, so a sharing violation comes from another holder of the file;
    // OPEN_EXISTING keeps the test from creating one.
    const UniqueFileHandle handle(::CreateFileW(file.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    return !handle && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool InUse(const TLeftBehind& entry)
{
    if (entry.Kind == TLeftBehind::TKind::RegistryKey)
        return false;
    if (entry.Error == ERROR_SHARING_VIOLATION || entry.Error == ERROR_LOCK_VIOLATION)
        return true;
    // The second look is for files alone, so a folder refused with access denied counts as a
    // failure.
    return entry.Kind == TLeftBehind::TKind::File && entry.Error == ERROR_ACCESS_DENIED &&
           HeldByARunningProgram(entry.Name);
}

std::string Games(int count)
{
    return count == 0 ? "no saved games" : count == 1 ? "1 saved game" : std::to_string(count) + " saved games";
}

} // namespace

int CountSavedGames(const std::wstring& folder)
{
    int count = 0;
    FolderSearch search;
    // A result of 0 means an entry was found; any other ends the count for this folder.
    for (int result = search.First(folder); result == 0; result = search.Next()) {
        // A link leads out of the folder: what lies there does not go with it.
        if (search.IsFolder() && !search.IsLink())
            count += CountSavedGames(AddPathDelimiter(folder) + search.Name());
        else if (!search.IsFolder() && EndsWithGameExtension(search.Name()))
            ++count;
    }
    return count;
}

std::string UninstallQuestion(TInstallationKind kind, const std::wstring& programFolder,
                              const std::wstring& playersFolder)
{
    std::string question = "Delete directory \"" + Utf8FromWide(programFolder) + "\" (and all contained files)?";
    if (kind == TInstallationKind::ForThePlayer) {
        // For this kind the games lie under the program folder, so they are counted there; for all
        // users it is the player's own folder.
        const int games = CountSavedGames(programFolder);
        question += games == 0 ? "\r\n\r\nWith it go your options; it holds no saved games."
                               : "\r\n\r\nWith it go your options and your " + Games(games) + ".";
        return question;
    }
    question += "\r\n\r\nEach player's options and saved games stay in the player's own folder";
    if (playersFolder.empty())
        return question + ".";
    // A player's folder that does not exist yet gives 0, told as "no saved games".
    const int games = FileOrFolderExists(playersFolder) ? CountSavedGames(playersFolder) : 0;
    return question + "; yours is \"" + Utf8FromWide(playersFolder) + "\", with " + Games(games) + ".";
}

TWhatStayed SortWhatStayed(const std::vector<TLeftBehind>& left, const std::wstring& programFile)
{
    TWhatStayed stayed;
    for (const TLeftBehind& entry : left) {
        // Registry entries skip the comparison, since their names are no file paths.
        if (entry.Kind != TLeftBehind::TKind::RegistryKey &&
            IsSameFile(Utf8FromWide(entry.Name), Utf8FromWide(programFile)))
            continue;
        // Failures keep the order of the list, which matters because RaiseLeftBehind names the
        // first.
        if (InUse(entry))
            stayed.InUse.push_back(entry.Name);
        else
            stayed.Failures.push_back(entry);
    }
    // The system lists a folder in any order; the player reads names best in theirs.
    std::sort(stayed.InUse.begin(), stayed.InUse.end());
    return stayed;
}

std::string UninstallDoneMessage(const std::vector<std::wstring>& inUse)
{
    std::string message = DoneMessage;
    // This line break and the one before the first name leave an empty line above the list.
    if (!inUse.empty())
        message += "\r\n";
    for (const std::wstring& name : inUse)
        message += "\r\n" + Utf8FromWide(name);
    return message;
}

void RaiseLeftBehind(const std::vector<TLeftBehind>& failures)
{
    // The list must not be empty, as front() of an empty vector is undefined.
    const TLeftBehind& first = failures.front();
    const char* description = first.Kind == TLeftBehind::TKind::Folder        ? "Failed to delete directory."
                              : first.Kind == TLeftBehind::TKind::RegistryKey ? "Failed to delete registry key."
                                                                              : "Failed to delete file.";
    // Counts the rest without the named one: 3 failures give "2 more entries could not be
    // deleted.", and a single one adds nothing.
    const std::string others =
        failures.size() == 1 ? std::string()
        : failures.size() == 2 ? std::string("1 more entry could not be deleted.")
                               : std::to_string(failures.size() - 1) + " more entries could not be deleted.";
    RaiseError("TInstallForm::Uninstall", description, Utf8FromWide(first.Name), others,
               static_cast<int32_t>(first.Error));
}
