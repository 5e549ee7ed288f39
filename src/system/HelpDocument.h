#pragma once

#include <string>

// The help is an HTML document beside the program, with one section for each
// help context; the application's help call shows it in the user's browser at
// the section of the context.

// The help contexts: the game, the installer, the licence terms.
enum : int { GameHelpTopic = 100, InstallerHelpTopic = 200, LicenceHelpTopic = 300 };

// The document that stands for the help file: the same path with ".html";
// "Help.html" in the program's folder when there is no help file.
std::string HelpDocumentFor(const std::string& helpFile);

// The id of the document's section for a help context: "context-100".
std::string HelpSectionId(int context);

// The file: address of a local path (drive letter or network name), its
// characters escaped as an address needs them, with the fragment after "#"
// unless it is empty.
std::string FileUrl(const std::string& path, const std::string& fragment);

// The file: address of a Unix path (its bytes escaped), with the fragment.
std::string UnixFileUrl(const std::string& unixPath, const std::string& fragment);

// The help service: the browser that opens web pages gets the document's
// address with the section (the shell would drop the section from a plain
// file name). Under Wine, where the browser is a Linux program, it gets a page
// in the temporary folder that leads it on to the section at the document's
// Unix address, and Wine's browser is asked whether a Linux program took it.
// Without a browser, or when it cannot be started or the page not written,
// the document itself is opened. A failure, nothing opened included, is shown
// with "Failed to open help.". True when something was opened.
bool ShowHelpDocument(const std::string& helpFile, int context);

// Makes ShowHelpDocument the application's help service.
void BindHelpDocument();
