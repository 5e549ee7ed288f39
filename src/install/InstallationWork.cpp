#include "install/InstallationWork.h"

#include "install/GameFileType.h"
#include "install/InstallPackage.h"
#include "install/LinkFile.h"
#include "install/UninstallRegistry.h"
#include "system/DataFolder.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FileIdentity.h"
#include "system/FileOperations.h"
#include "system/FilePath.h"
#include "system/FolderSearch.h"
#include "text/WideText.h"

namespace {

const char UninstallSwitch[] = "/Uninstall";

// The files of the package that get a link in the start menu besides the
// program, in this order. The help is an HTML document here.
const char* const LinkedPackageFiles[] = {"Help.html", "Readme.txt", "Send me an email.url", "Visit my site.url"};

// Whether the link file leads into the folder: a shortcut of another
// installation, or of the user's own, is not the uninstall's to delete.
bool LinkLeadsInto(const std::wstring& linkFile, const std::wstring& folder)
{
    const std::wstring target = ReadLinkTarget(linkFile);
    return !target.empty() && LiesWithin(target, folder);
}

// The links of the start menu folder that lead into the program folder, and
// whether they are all it holds. A folder that cannot be listed counts as
// whole: deleting it then reports it.
struct TMenuLinks {
    std::vector<std::wstring> Leading;
    bool WholeFolder = true;
};

TMenuLinks MenuLinksInto(const std::wstring& menuFolder, const std::wstring& programFolder)
{
    TMenuLinks links;
    FolderSearch search;
    int result = search.First(menuFolder);
    if (!IsFindEndCode(result))
        return links;
    for (; result == 0; result = search.Next()) {
        const std::wstring entry = AddPathDelimiter(menuFolder) + search.Name();
        if (!search.IsFolder() && LinkLeadsInto(entry, programFolder))
            links.Leading.push_back(entry);
        else
            links.WholeFolder = false;
    }
    // What the search could not show is not known to be the program's.
    if (!IsFindEndCode(result))
        links.WholeFolder = false;
    return links;
}

std::wstring RootName(HKEY root)
{
    return root == HKEY_LOCAL_MACHINE ? L"HKEY_LOCAL_MACHINE\\" : L"HKEY_CURRENT_USER\\";
}

void AddLeft(std::vector<TLeftBehind>& left, const std::vector<TLeftEntry>& entries)
{
    for (const TLeftEntry& entry : entries)
        left.push_back({entry.Folder ? TLeftBehind::TKind::Folder : TLeftBehind::TKind::File, entry.Path, entry.Error});
}

// Deletes the file; one that stays is told, one that is not there is no failure.
void DeleteFileTelling(const std::wstring& file, std::vector<TLeftBehind>& left)
{
    ::SetLastError(0);
    if (!::DeleteFileW(file.c_str()) && FileOrFolderExists(file))
        left.push_back({TLeftBehind::TKind::File, file, ::GetLastError()});
}

} // namespace

std::wstring LastComponent(const std::wstring& folder)
{
    return ExtractName(RemovePathDelimiter(folder));
}

void InstallWork(TInstallationKind kind, const std::wstring& package, const std::wstring& programFolder,
                 const std::string& productName, const TInstallPlaces& places, HWND owner)
{
    const TInstallationPlaces made = PlacesOf(kind, places);
    const std::string targetText = Utf8FromWide(programFolder);
    const std::string programFile = AddPathDelimiter(targetText) + productName + ".exe";
    const std::string uninstallCommand = "\"" + programFile + "\" " + UninstallSwitch;
    const std::string linkName = productName + ".lnk";
    const std::wstring menuFolder = AddPathDelimiter(made.ProgramsMenuFolder) + LastComponent(package);
    const std::string menuFolderText = AddPathDelimiter(Utf8FromWide(menuFolder));

    // The player's own programs folder is there only once a program was installed into it.
    ::CreateDirectoryW(RemovePathDelimiter(ExtractFolder(RemovePathDelimiter(programFolder))).c_str(), nullptr);
    InstallPackage(package, programFolder, WideFromUtf8(productName + ".exe"), owner);
    if (kind == TInstallationKind::ForAllUsers)
        MarkInstalledForAllUsers(programFolder);
    else
        RemoveAllUsersMark(programFolder);

    // Links that cannot be made are left out without a word.
    CopyFileAsLink(programFile, AddPathDelimiter(Utf8FromWide(made.DesktopFolder)) + linkName, true, "", true);
    ::CreateDirectoryW(menuFolder.c_str(), nullptr);
    CopyFileAsLink(programFile, menuFolderText + linkName, true, "", true);
    CopyFileAsLinkWithParam(programFile, menuFolderText + "Uninstall" + GetLinkExtension(programFile),
                            UninstallSwitch, true);
    for (const char* name : LinkedPackageFiles) {
        const std::string file = AddPathDelimiter(targetText) + name;
        CopyFileAsLink(file, menuFolderText + ChangeFileExt(name, GetLinkExtension(file)), true, "", true);
    }

    // A double click on a saved game starts this game with it.
    for (HKEY root : made.FileTypeRoots)
        RegisterGameFileType(root, WideFromUtf8(programFile));

    Err.Raised = false;
    HandleErrors("TInstallForm::Install", "Failed to prepare uninstaller.",
                 [&] { SetUninstallRegistry(made.EntryRoot, productName, productName, uninstallCommand); });
}

std::vector<TLeftBehind> UninstallWork(TInstallationKind kind, const std::wstring& programFile,
                                       const std::wstring& programFolder, const std::string& productName,
                                       const TInstallPlaces& places)
{
    const TInstallationPlaces made = PlacesOf(kind, places);
    const std::wstring desktopLink = AddPathDelimiter(made.DesktopFolder) + WideFromUtf8(productName + ".lnk");
    const std::wstring menuFolder =
        AddPathDelimiter(made.ProgramsMenuFolder) + LastComponent(ExtractFolder(programFile));
    // Another installation's shortcuts, type and entry stay. Where they lead
    // is told now, while the folder still holds what they lead to.
    const bool desktopLinkLeadsHere = LinkLeadsInto(desktopLink, programFolder);
    const TMenuLinks menuLinks = MenuLinksInto(menuFolder, programFolder);
    const bool entryLeadsHere = LiesWithin(GetUninstallProgram(made.EntryRoot, productName), programFolder);
    std::vector<HKEY> typesLeadingHere;
    for (HKEY root : made.FileTypeRoots)
        if (LiesWithin(GameFileTypeProgram(root), programFolder))
            typesLeadingHere.push_back(root);

    std::vector<TLeftBehind> left;
    AddLeft(left, DeleteDirectoryTree(programFolder));
    if (desktopLinkLeadsHere)
        DeleteFileTelling(desktopLink, left);
    if (menuLinks.WholeFolder)
        AddLeft(left, DeleteDirectoryTree(menuFolder));
    else
        for (const std::wstring& link : menuLinks.Leading)
            DeleteFileTelling(link, left);
    if (entryLeadsHere)
        if (const uint32_t error = DeleteUninstallerRegistry(made.EntryRoot, productName))
            left.push_back({TLeftBehind::TKind::RegistryKey,
                            RootName(made.EntryRoot) + WideFromUtf8(UninstallRegistryKey(productName)), error});
    for (HKEY root : typesLeadingHere)
        if (const uint32_t error = UnregisterGameFileType(root))
            left.push_back({TLeftBehind::TKind::RegistryKey, RootName(root) + L"Software\\Classes\\Tessarine.Game",
                            error});
    return left;
}
