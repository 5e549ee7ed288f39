#include "ShellLinks.h"

#include "gui/ComPtr.h"
#include "gui/Handles.h"
#include "text/WideText.h"

#include <objbase.h>
#include <shlobj.h>

#include <iterator>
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
    ComPtr<IShellLinkW> link;
    Check(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid()),
          "make the link object", linkFile);
    ComPtr<IPersistFile> file;
    Check(link.QueryInterface(IID_IPersistFile, file), "ask for the file interface", linkFile);
    Check(file->Load(WideFromUtf8(linkFile).c_str(), STGM_READ), "load", linkFile);

    ShellLinkContent content;
    wchar_t text[1024] = L"";
    const int size = static_cast<int>(std::size(text));
    // Raw: the target as stored, not looked up again on this machine.
    Check(link->GetPath(text, size, nullptr, SLGP_RAWPATH), "read the target", linkFile);
    content.StoredPath = Utf8FromWide(text);
    content.Target = content.StoredPath;
    UniqueItemIdList items;
    text[0] = L'\0';
    if (SUCCEEDED(link->GetIDList(items.Put())) && items && ::SHGetPathFromIDListW(items.Get(), text) && *text)
        content.Target = Utf8FromWide(text);
    text[0] = L'\0';
    Check(link->GetArguments(text, size), "read the arguments", linkFile);
    content.Arguments = Utf8FromWide(text);
    text[0] = L'\0';
    Check(link->GetWorkingDirectory(text, size), "read the working folder", linkFile);
    content.WorkingFolder = Utf8FromWide(text);
    text[0] = L'\0';
    Check(link->GetDescription(text, size), "read the description", linkFile);
    content.Description = Utf8FromWide(text);
    text[0] = L'\0';
    Check(link->GetIconLocation(text, size, &content.IconIndex), "read the icon", linkFile);
    content.IconPath = Utf8FromWide(text);
    Check(link->GetHotkey(&content.HotKey), "read the hot key", linkFile);
    return content;
}
