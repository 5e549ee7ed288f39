#include "units/HelpDocument.h"

#include "gui/Application.h"
#include "gui/WideText.h"
#include "units/File.h"
#include "units/FilePath.h"
#include "units/FunStatus.h"
#include "units/LaunchCalls.h"
#include "units/Program.h"
#include "units/Utilities.h"

#include <cstdio>

namespace {

bool KeptInUrl(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/' || c == ':';
}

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
    // Browsers read escaped bytes of an address as UTF-8.
    std::string slashed = Utf8Text(path);
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    // A network name keeps its server as the address's host.
    std::string url = slashed.starts_with("//") ? "file:" : "file:///";
    for (const char c : slashed) {
        const auto code = static_cast<unsigned char>(c);
        if (KeptInUrl(code)) {
            url += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", code);
            url += escaped;
        }
    }
    if (!fragment.empty())
        url += "#" + fragment;
    return url;
}

bool ShowHelpDocument(const std::string& helpFile, int context)
{
    const std::string document = HelpDocumentFor(helpFile);
    return ReportStatusFailure("ShowHelpDocument", "Failed to open help.", [&] {
        if (FileOrFolderExists(document)) {
            const std::string browser = FindBrowser();
            if (!browser.empty()) {
                RunFile(browser, FileUrl(document, HelpSectionId(context)), "", true, false);
                if (!FunStatContext.Failed())
                    return;
            }
        }
        // Without the section, but shown; a missing document is reported from here.
        RunFile(document, "", "", true, false);
    });
}

void BindHelpDocument()
{
    Application().OnHelp = ShowHelpDocument;
}
