#pragma once

#include <windows.h>
#include <mapi.h>
#include <shellapi.h>

#include <functional>
#include <string>

// The system calls behind the launching routines. Tests put their own in
// place to see what would reach the shell, the mail library and the version
// query, without starting any program.
struct TLaunchCalls {
    std::function<BOOL(SHELLEXECUTEINFOW* info)> ShellExecuteEx;
    // Simple MAPI takes its texts in the ANSI code page.
    std::function<ULONG(LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, FLAGS flags, ULONG reserved)>
        SendMail;
    // The record of 148 bytes: its only text, the service pack's name, is not read.
    std::function<BOOL(OSVERSIONINFOA* info)> GetVersionEx;
    // The program the association (an extension such as ".html", or a
    // protocol such as "http") opens with; empty when there is none.
    std::function<std::string(const std::string& association)> FindAssociatedProgram;
    // Under Wine, the Unix name of a Windows path (in the Unix code page);
    // empty on Windows, and for a path Wine has no Unix name for.
    std::function<std::string(const std::string& path)> UnixFileName;
};

// The calls in use: the system's own unless a test replaced them.
TLaunchCalls& LaunchCalls();
TLaunchCalls SystemLaunchCalls();

// Simple MAPI's send function, from mapi32.dll loaded on first use; null when
// the library or the function is missing.
LPMAPISENDMAIL MapiSendMailFunction();
