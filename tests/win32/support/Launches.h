#pragma once

#include "system/LaunchCalls.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A text the system gets as a pointer: none for a null pointer.
using TCallText = std::optional<std::string>;

// What reached the shell's execute call.
struct ShellCall {
    DWORD Size;
    ULONG Mask;
    HWND Owner;
    TCallText Verb;
    TCallText File;
    TCallText Parameters;
    TCallText Directory;
    int Show;
};

// What reached Simple MAPI's send call, with its message and first recipient.
struct MailCall {
    LHANDLE Session;
    ULONG_PTR UiParam;
    FLAGS Flags;
    ULONG Reserved;
    TCallText Subject;
    TCallText NoteText;
    TCallText MessageType;
    TCallText DateReceived;
    TCallText ConversationId;
    FLAGS MessageFlags;
    bool HasOriginator;
    ULONG RecipientCount;
    ULONG FileCount;
    bool HasFiles;
    ULONG RecipientClass;
    TCallText RecipientName;
    TCallText RecipientAddress;
    ULONG RecipientEntryIdSize;
    bool HasRecipientEntryId;
};

// While it lives, the launching routines reach this instead of the system:
// shell and mail calls are recorded and answered as set, the system version
// the programs of associations and the Unix names are the ones set. Nothing
// is started.
class RecordedLaunches {
public:
    RecordedLaunches();
    ~RecordedLaunches();
    RecordedLaunches(const RecordedLaunches&) = delete;
    RecordedLaunches& operator=(const RecordedLaunches&) = delete;

    std::vector<ShellCall> ShellCalls;
    std::vector<MailCall> MailCalls;
    std::vector<DWORD> VersionRecordSizes;

    // The shell fails with this error code when it is not 0.
    DWORD ShellError = 0;
    // The shell fails for this file only, with ShellError.
    std::string FailingFile;
    // What Simple MAPI's send call answers.
    ULONG MailResult = SUCCESS_SUCCESS;
    DWORD MajorVersion = 6;
    bool VersionQueryFails = false;
    // Association (".html", "http") to program; none has one unless set.
    std::map<std::string, std::string> Programs;
    // Windows path to the Unix name Wine gives it; none has one unless set, as on Windows.
    std::map<std::string, std::string> UnixNames;

private:
    TLaunchCalls Saved;
};

// While it lives, the application's help service is this one: it keeps the
// help contexts asked for, opens nothing and answers true.
class RecordedHelp {
public:
    RecordedHelp();
    ~RecordedHelp();
    RecordedHelp(const RecordedHelp&) = delete;
    RecordedHelp& operator=(const RecordedHelp&) = delete;

    std::vector<int> Contexts;
};
