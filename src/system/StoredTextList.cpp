#include "system/StoredTextList.h"

#include "text/AnsiCodePage.h"
#include "system/WholeFileWrite.h"
#include "system/Dialogs.h"
#include "system/DiskFile.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "text/WideText.h"

#include <windows.h>

#include <stdexcept>

namespace {

// Before anything is read: a file far larger than any the program writes
// would only take the memory and the time to be refused after.
void RequireSizeWithin(const std::string& fileName, uint64_t limit)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (limit == 0 || !::GetFileAttributesExW(WideFromUtf8(fileName).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    const uint64_t size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    if (size > limit)
        RaiseError("TStoredTextList::Load", "The file is too large.", fileName,
                   std::to_string(size) + " bytes, of at most " + std::to_string(limit));
}

} // namespace

TStoredTextList::TStoredTextList(const std::string& fileName) : FileName(fileName) {}

TMemIniFile& TStoredTextList::Ini()
{
    if (!IniFile)
        throw std::logic_error("The stored text list \"" + FileName + "\" has no content: it was never loaded.");
    return *IniFile;
}

bool TStoredTextList::Load()
{
    // A load that fails leaves the content it would have replaced, so that a
    // later save does not carry a refused file's keys along.
    std::unique_ptr<TMemIniFile> previous = std::move(IniFile);
    const bool loaded = HandleErrors("TStoredTextList::Load", "Failed to load file.", [this] {
        RequireDiskFile("TStoredTextList::Load", FileName);
        RequireSizeWithin(FileName, MaxFileSize);
        IniFile = std::make_unique<TMemIniFile>(FileName, AnsiCodePage());
        if (OnRead)
            OnRead(*this);
    });
    if (!loaded)
        IniFile = std::move(previous);
    return loaded;
}

void TStoredTextList::StartEmpty()
{
    IniFile = std::make_unique<TMemIniFile>(TMemIniFile::FromText("", AnsiCodePage()));
    IniFile->Rename(FileName);
}

bool TStoredTextList::LoadFrom(const std::string& fileName)
{
    const std::string previous = FileName;
    FileName = fileName;
    const bool loaded = Load();
    if (!loaded)
        FileName = previous;
    return loaded;
}

bool TStoredTextList::Save(bool ask)
{
    bool written = false;
    HandleErrors("TStoredTextList::Save", "Failed to save file.", [this, ask, &written] {
        // Before the question: a device "exists" under any name.
        RequireDiskFile("TStoredTextList::Save", FileName);
        if (ask && FileOrFolderExists(FileName) &&
            !Query("File \"" + FileName + "\"already exists.\r\nOverwrite it?"))
            return;
        if (OnWrite)
            OnWrite(*this);
        const int error = ClearReadOnly(FileName);
        if (error != 0)
            RaiseError("TStoredTextList::Save", "Cannot clear the read-only attribute.", FileName, {}, error);
        WriteWholeFile(Ini().FileName(), Ini().GetText());
        written = true;
    });
    return written;
}

bool TStoredTextList::SaveAs(const std::string& fileName, bool ask)
{
    FileName = fileName;
    if (!IniFile) {
        const bool made = HandleErrors("TStoredTextList::SaveAs", "Failed to save file.",
                                       [this] {
                                           RequireDiskFile("TStoredTextList::SaveAs", FileName);
                                           IniFile = std::make_unique<TMemIniFile>(FileName, AnsiCodePage());
                                       });
        if (!made)
            return false;
    }
    IniFile->Rename(fileName);
    return Save(ask);
}

TStoredValueReader TStoredTextList::Reader()
{
    return TStoredValueReader(Ini(), [](const TRefusedValue& refused) {
        ShowValueError(refused.Routine, refused.Description, refused.Parameter1, refused.Parameter2);
    });
}

void TStoredTextList::ReadText(const std::string& section, const std::string& key, int maxLength, std::string& value,
                               bool allowEmpty)
{
    Reader().ReadText(section, key, maxLength, value, allowEmpty);
}

void TStoredTextList::WriteText(const std::string& section, const std::string& key, const std::string& value)
{
    WriteStoredText(Ini(), section, key, value);
}

void TStoredTextList::ReadBool(const std::string& section, const std::string& key, bool& value)
{
    Reader().ReadBool(section, key, value);
}

void TStoredTextList::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteStoredBool(Ini(), section, key, value);
}

void TStoredTextList::ReadInt(const std::string& section, const std::string& key, int32_t minimum, int32_t maximum,
                              int32_t& value)
{
    Reader().ReadInt(section, key, minimum, maximum, value);
}

void TStoredTextList::WriteInt(const std::string& section, const std::string& key, int32_t value)
{
    Ini().WriteInteger(section, key, value);
}

void TStoredTextList::EraseSection(const std::string& section)
{
    Ini().EraseSection(section);
}
