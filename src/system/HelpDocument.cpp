#include "system/HelpDocument.h"

#include "gui/Application.h"
#include "system/WholeFileWrite.h"
#include "text/WideText.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "system/FunStatusPlatform.h"
#include "system/LaunchCalls.h"
#include "system/Program.h"
#include "system/Settings.h"
#include "system/UrlText.h"
#include "system/Utilities.h"

#include <windows.h>

#include <stdexcept>

namespace {

// Wine's browser ends as soon as it has started a Linux program with the address.
const unsigned long HandOverTime = 5000;

// Finds the program web pages open with: the one of HTML documents, else
// the one of web addresses.
std::string FindBrowser()
{
    for (const char* association : {".html", "http"}) {
        const std::string program = LaunchCalls().FindAssociatedProgram(association);
        if (!program.empty())
            return program;
    }
    return {};
}

// The path's bytes as an address carries them, its separators kept.
std::string Escaped(const std::string& path)
{
    return PercentEncoded(path, "/:");
}

std::string WithFragment(const std::string& url, const std::string& fragment)
{
    return fragment.empty() ? url : url + "#" + fragment;
}

// Under Wine the browser is a Linux program, and Wine's browser, which hands
// it the address, drops the section from the address of a file. So the
// browser gets a page of its own that leads it on to the section at the
// document's Unix address. Empty when the page cannot be written.
std::string WriteSectionPage(const std::string& unixDocument, int context)
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return {};
    const std::string page = AddPathDelimiter(Utf8FromWide(std::wstring_view(folder, length))) +
                             Settings::ProgramName + " help " + std::to_string(context) + ".html";
    const std::string target = UnixFileUrl(unixDocument, HelpSectionId(context));
    const std::string text = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">\r\n"
                             "<meta http-equiv=\"refresh\" content=\"0; url=" +
                             target + "\">\r\n<title>" + Settings::ProgramName +
                             " help</title></head>\r\n<body><p><a href=\"" + target + "\">" + Settings::ProgramName +
                             " help</a></p></body></html>\r\n";
    try {
        WriteWholeFile(page, text);
    } catch (const std::exception&) {
        return {};
    }
    return page;
}

// Under Wine the program handed the address is Wine's browser: its end tells
// whether a Linux program took it.
void Open(const std::string& file, const std::string& address, bool underWine)
{
    if (underWine)
        RunFileHandingOn(file, address, HandOverTime);
    else
        RunFile(file, address, "", true, false);
}

} // namespace

std::string HelpDocumentFor(const std::string& helpFile)
{
    if (helpFile.empty())
        return AddPathDelimiter(GetProgramPath()) + "Help.html";
    return ChangeFileExt(helpFile, ".html");
}

std::string HelpSectionId(int context)
{
    return "context-" + std::to_string(context);
}

std::string FileUrl(const std::string& path, const std::string& fragment)
{
    // Browsers read escaped bytes of an address as UTF-8, as the program holds its texts.
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    // A network name keeps its server as the address's host.
    return WithFragment((slashed.starts_with("//") ? "file:" : "file:///") + Escaped(slashed), fragment);
}

std::string UnixFileUrl(const std::string& unixPath, const std::string& fragment)
{
    return WithFragment("file://" + Escaped(unixPath), fragment);
}

bool ShowHelpDocument(const std::string& helpFile, int context)
{
    const std::string document = HelpDocumentFor(helpFile);
    return ReportStatusFailure("ShowHelpDocument", "Failed to open help.", [&] {
        const std::string unixDocument = LaunchCalls().UnixFileName(document);
        const bool underWine = !unixDocument.empty();
        if (FileOrFolderExists(document)) {
            const std::string browser = FindBrowser();
            std::string address;
            if (!underWine)
                address = FileUrl(document, HelpSectionId(context));
            else if (const std::string page = WriteSectionPage(unixDocument, context); !page.empty())
                address = FileUrl(page, "");
            if (!browser.empty() && !address.empty()) {
                Open(browser, address, underWine);
                if (!FunStatContext.Failed())
                    return;
            }
        }
        // Without the section, but shown; a missing document is reported from here.
        Open(document, "", underWine);
    });
}

void BindHelpDocument()
{
    Application().OnHelp = ShowHelpDocument;
}
