#include "ShellLinks.h"

#include "gui/ComPtr.h"

#include <objbase.h>
#include <shlobj.h>

#include <stdexcept>

namespace {

void Check(HRESULT result, const std::string& what, const std::string& linkFile)
{
    if (FAILED(result))
        throw std::runtime_error("Could not " + what + " of the link " + linkFile + " (" +
                                 std::to_string(static_cast<unsigned long>(result)) + ").");
}

} // namespace

ShellLinkContent ReadShellLink(const std::string& linkFile)
{
    ComPtr<IShellLinkA> link;
    Check(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()),
          "make the link object", linkFile);
    ComPtr<IPersistFile> file;
    Check(link.QueryInterface(IID_IPersistFile, file), "ask for the file interface", linkFile);
    wchar_t wide[MAX_PATH] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
    Check(file->Load(wide, STGM_READ), "load", linkFile);

    ShellLinkContent content;
    char text[1024] = "";
    // Raw: the target as stored, not looked up again on this machine.
    Check(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH), "read the target", linkFile);
    content.Target = text;
    text[0] = '\0';
    Check(link->GetArguments(text, sizeof text), "read the arguments", linkFile);
    content.Arguments = text;
    text[0] = '\0';
    Check(link->GetWorkingDirectory(text, sizeof text), "read the working folder", linkFile);
    content.WorkingFolder = text;
    text[0] = '\0';
    Check(link->GetDescription(text, sizeof text), "read the description", linkFile);
    content.Description = text;
    text[0] = '\0';
    Check(link->GetIconLocation(text, sizeof text, &content.IconIndex), "read the icon", linkFile);
    content.IconPath = text;
    Check(link->GetHotkey(&content.HotKey), "read the hot key", linkFile);
    return content;
}
