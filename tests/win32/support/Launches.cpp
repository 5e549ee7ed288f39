#include "Launches.h"

#include "text/AnsiCodePage.h"
#include "gui/Application.h"
#include "text/WideText.h"

namespace {

// What the shell got, in the program's UTF-8.
TCallText Text(const wchar_t* text)
{
    return text ? TCallText(Utf8FromWide(text)) : std::nullopt;
}

// What Simple MAPI got, from the ANSI code page.
TCallText Text(const char* text)
{
    return text ? TCallText(AnsiCodePage().ToUtf8(text)) : std::nullopt;
}

} // namespace

RecordedLaunches::RecordedLaunches() : Saved(LaunchCalls())
{
    LaunchCalls().ShellExecuteEx = [this](SHELLEXECUTEINFOW* info) {
        ShellCalls.push_back(ShellCall{info->cbSize, info->fMask, info->hwnd, Text(info->lpVerb), Text(info->lpFile),
                                       Text(info->lpParameters), Text(info->lpDirectory), info->nShow});
        const bool fails = ShellError != 0 && (FailingFile.empty() || FailingFile == Text(info->lpFile));
        if (!fails)
            return TRUE;
        ::SetLastError(ShellError);
        return FALSE;
    };
    LaunchCalls().SendMail = [this](LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, FLAGS flags,
                                    ULONG reserved) -> ULONG {
        const MapiRecipDesc empty{};
        const MapiRecipDesc& recipient = message->lpRecips ? message->lpRecips[0] : empty;
        MailCalls.push_back(MailCall{session, uiParam, flags, reserved, Text(message->lpszSubject),
                                     Text(message->lpszNoteText), Text(message->lpszMessageType),
                                     Text(message->lpszDateReceived), Text(message->lpszConversationID),
                                     message->flFlags, message->lpOriginator != nullptr, message->nRecipCount,
                                     message->nFileCount, message->lpFiles != nullptr, recipient.ulRecipClass,
                                     Text(recipient.lpszName), Text(recipient.lpszAddress), recipient.ulEIDSize,
                                     recipient.lpEntryID != nullptr});
        return MailResult;
    };
    LaunchCalls().GetVersionEx = [this](OSVERSIONINFOA* info) -> BOOL {
        VersionRecordSizes.push_back(info->dwOSVersionInfoSize);
        if (VersionQueryFails)
            return FALSE;
        info->dwMajorVersion = MajorVersion;
        return TRUE;
    };
    LaunchCalls().FindAssociatedProgram = [this](const std::string& association) {
        const auto found = Programs.find(association);
        return found == Programs.end() ? std::string() : found->second;
    };
    LaunchCalls().UnixFileName = [this](const std::string& path) {
        const auto found = UnixNames.find(path);
        return found == UnixNames.end() ? std::string() : found->second;
    };
}

RecordedLaunches::~RecordedLaunches()
{
    LaunchCalls() = Saved;
}

RecordedHelp::RecordedHelp()
{
    Application().OnHelp = [this](const std::string&, int context) {
        Contexts.push_back(context);
        return true;
    };
}

RecordedHelp::~RecordedHelp()
{
    Application().OnHelp = nullptr;
}
