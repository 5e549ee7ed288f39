/*
 * Turns a TRaisedOutcome into ini text and back, so that one run of the program can hand its
 * result to another through a file. WriteRaisedOutcome builds the content in memory and
 * ReadRaisedOutcome goes through the same sections and keys. The two must be changed together,
 * because most keys missing from the file are read silently as an empty text or 0. Free text
 * passes through Escaped and Unescaped, while fixed words and numbers are written as they are.
 * Declined is not stored: HandOver sets it when the run never started.
 */
#include "install/RaisedOutcome.h"

#include "gui/MemIniFile.h"
#include "system/WholeFileWrite.h"
#include "text/BoolText.h"
#include "text/TextCodePage.h"
#include "text/WideText.h"

#include <stdexcept>

namespace {

const char OutcomeSection[] = "Outcome";
const char FailureSection[] = "Failure";
const char BoxesSection[] = "Boxes";
const char LeftSection[] = "Left";

// A value keeps its line: line breaks and backslashes are written escaped.
std::string Escaped(const std::string& text)
{
    // The backslash is escaped too, or a folder name could turn into a line break on reading:
    // C:\new is written C:\\new and comes back as C:\new.
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescaped(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing after it to decode and is kept, which also keeps
        // text[++i] below within the text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        // Stepping over the second character stops it from starting an escape of its own: of two
        // backslashes and an n, the pair gives one backslash and the n stays a letter.
        const char next = text[++i];
        plain += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return plain;
}

void WriteText(TMemIniFile& file, const std::string& section, const std::string& key, const std::string& value)
{
    file.WriteString(section, key, Escaped(value));
}

std::string ReadText(const TMemIniFile& file, const std::string& section, const std::string& key)
{
    return Unescaped(file.ReadString(section, key, ""));
}

void WritePlace(TMemIniFile& file, const std::string& prefix, const TFailurePlace& place)
{
    // The prefix keeps the two places of one failure apart in the same section: "Raised" gives
    // RaisedFile, RaisedFunction and RaisedLine.
    WriteText(file, FailureSection, prefix + "File", place.File);
    WriteText(file, FailureSection, prefix + "Function", place.Function);
    file.WriteInteger(FailureSection, prefix + "Line", place.Line);
}

TFailurePlace ReadPlace(const TMemIniFile& file, const std::string& prefix)
{
    return TFailurePlace(ReadText(file, FailureSection, prefix + "File"),
                         ReadText(file, FailureSection, prefix + "Function"),
                         file.ReadInteger(FailureSection, prefix + "Line", 0));
}

const char* KindText(TLeftBehind::TKind kind)
{
    switch (kind) {
    case TLeftBehind::TKind::Folder:
        return "Folder";
    case TLeftBehind::TKind::RegistryKey:
        return "RegistryKey";
    case TLeftBehind::TKind::File:
        break;
    }
    // A kind added later is written as a file until it gets its own case here and in KindOf.
    return "File";
}

TLeftBehind::TKind KindOf(const std::string& text)
{
    if (text == "Folder")
        return TLeftBehind::TKind::Folder;
    if (text == "RegistryKey")
        return TLeftBehind::TKind::RegistryKey;
    return TLeftBehind::TKind::File;
}

} // namespace

void WriteRaisedOutcome(const TRaisedOutcome& outcome, const std::wstring& file)
{
    WIN32_FILE_ATTRIBUTE_DATA present{};
    // Both halves of the size must be 0: a file of exactly 4 GiB has a low half of 0 and a high
    // half of 1.
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &present) ||
        (present.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || present.nFileSizeLow != 0 ||
        present.nFileSizeHigh != 0)
        throw std::runtime_error("The outcome's file \"" + Utf8FromWide(file) + "\" is not there or not empty.");

    TMemIniFile content = TMemIniFile::FromText("", Utf8CodePage());
    // Written for a success as well, since ReadRaisedOutcome takes this key as the sign that an
    // outcome was stored; a file still empty is thus not mistaken for a success.
    content.WriteString(OutcomeSection, "Failed", BoolToText(outcome.Failed));
    if (outcome.Failed) {
        const TErr& failure = outcome.Failure;
        WritePlace(content, "Raised", failure.RaisedAt);
        WriteText(content, FailureSection, "Description", failure.Description);
        WriteText(content, FailureSection, "Parameter1", failure.Parameter1);
        WriteText(content, FailureSection, "Parameter2", failure.Parameter2);
        content.WriteInteger(FailureSection, "SystemErrorCode", failure.SystemErrorCode);
        WritePlace(content, "Trapped", failure.TrappedAt);
    }
    // Entries are numbered from 1 beside a count, so Boxes[0] becomes Text1, Caption1 and Flags1,
    // and the reader's loops run from 1 to the count.
    content.WriteInteger(BoxesSection, "Count", static_cast<int32_t>(outcome.Boxes.size()));
    for (size_t i = 0; i < outcome.Boxes.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        WriteText(content, BoxesSection, "Text" + number, outcome.Boxes[i].Text);
        WriteText(content, BoxesSection, "Caption" + number, outcome.Boxes[i].Caption);
        content.WriteInteger(BoxesSection, "Flags" + number, static_cast<int32_t>(outcome.Boxes[i].Flags));
    }
    content.WriteInteger(LeftSection, "Count", static_cast<int32_t>(outcome.Left.size()));
    for (size_t i = 0; i < outcome.Left.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        content.WriteString(LeftSection, "Kind" + number, KindText(outcome.Left[i].Kind));
        WriteText(content, LeftSection, "Name" + number, Utf8FromWide(outcome.Left[i].Name));
        // Codes above the signed range go out negative and the reader's cast restores them:
        // 0x80070005 is written as -2147024891.
        content.WriteInteger(LeftSection, "Error" + number, static_cast<int32_t>(outcome.Left[i].Error));
    }
    // The file's content is first touched here, so a throw while the text is built leaves it
    // empty.
    WriteWholeFile(Utf8FromWide(file), content.GetText());
}

TRaisedOutcome ReadRaisedOutcome(const std::wstring& file)
{
    const TMemIniFile content(Utf8FromWide(file), Utf8CodePage());
    if (!content.ValueExists(OutcomeSection, "Failed"))
        throw std::runtime_error("The file \"" + Utf8FromWide(file) + "\" holds no outcome.");
    TRaisedOutcome outcome;
    outcome.Failed = TextToBool(content.ReadString(OutcomeSection, "Failed", ""));
    if (outcome.Failed) {
        TErr& failure = outcome.Failure;
        // Not in the file, as it follows from Failed.
        failure.Raised = true;
        failure.RaisedAt = ReadPlace(content, "Raised");
        failure.Description = ReadText(content, FailureSection, "Description");
        failure.Parameter1 = ReadText(content, FailureSection, "Parameter1");
        failure.Parameter2 = ReadText(content, FailureSection, "Parameter2");
        failure.SystemErrorCode = content.ReadInteger(FailureSection, "SystemErrorCode", 0);
        failure.TrappedAt = ReadPlace(content, "Trapped");
    }
    const int32_t boxes = content.ReadInteger(BoxesSection, "Count", 0);
    for (int32_t i = 1; i <= boxes; ++i) {
        const std::string number = std::to_string(i);
        outcome.Boxes.push_back({ReadText(content, BoxesSection, "Text" + number),
                                 ReadText(content, BoxesSection, "Caption" + number),
                                 static_cast<UINT>(content.ReadInteger(BoxesSection, "Flags" + number, 0))});
    }
    const int32_t left = content.ReadInteger(LeftSection, "Count", 0);
    for (int32_t i = 1; i <= left; ++i) {
        const std::string number = std::to_string(i);
        outcome.Left.push_back({KindOf(content.ReadString(LeftSection, "Kind" + number, "")),
                                WideFromUtf8(ReadText(content, LeftSection, "Name" + number)),
                                static_cast<uint32_t>(content.ReadInteger(LeftSection, "Error" + number, 0))});
    }
    return outcome;
}
