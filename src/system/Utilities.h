#pragma once

#include <string>

struct ErrorPlace;

// Hands documents, web addresses and mail to the programs the user chose for
// them. RunFile never throws: its outcome is left in FunStatContext.
void RunFile(const std::string& file, const std::string& parameters, const std::string& directory,
             bool quoteParameters, bool minimized);

// As RunFile (parameters quoted, shown normally), for a program that only hands
// the file on to another and ends, as Wine's browser does: a program that ends
// within the time with an exit code other than 0 has handed it to none, and
// that is a failure with its exit code.
void RunFileHandingOn(const std::string& file, const std::string& parameters, unsigned long milliseconds);

bool IsOSVersion5OrLater();

// Opens the user's mail program with the message filled in (Simple MAPI,
// loaded on first use); where that fails, other than by the user's cancel,
// the program of mail links gets the message as a "mailto:" address. Fails
// silently.
void SendMail(const std::string& address, const std::string& subject, const std::string& body);

// Opens a "mailto:" link to the address. Fails silently.
void OpenMailTo(const std::string& address);

// What the "Send me an email" buttons of the installer and the about window
// do: a message about the program to the given contact address (0 the first,
// 1 the second) on current systems, a plain mail link to the first otherwise.
void SendContactMail(int contact, const std::string& programName);

// What the "Visit my site" buttons do: the web address opened by the shell
// under the status handler of the given place; a failure is shown with
// "Failed to open link.".
void OpenContactSite(const ErrorPlace& place, const char* address);
