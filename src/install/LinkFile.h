#pragma once

#include "system/Time.h"

#include <cstdint>
#include <string>

// One shell link (shortcut) described in memory and written through the
// shell's link object. Nothing here throws: outcomes are left in
// FunStatContext. COM must be initialised on the calling thread.
class TLinkFile {
public:
    TLinkFile() { Reset(); }

    // What a link file's header tells of its target; kept for the record's
    // layout, read and written by nothing here but Reset.
    uint8_t Loaded = 0;
    uint32_t TargetAttributes = 0;
    TDateTime TargetCreationTime = 0;
    TDateTime TargetLastAccessTime = 0;
    TDateTime TargetLastWriteTime = 0;
    uint32_t TargetSizeHigh = 0;
    uint32_t TargetSizeLow = 0;

    std::string ReferencePath;
    std::string WorkingPath;
    std::string Arguments;
    std::string Description;
    std::string IconPath;
    int32_t IconIndex = 0;
    // Low byte the virtual key, high byte the modifier flags; 0 for none.
    uint32_t HotKey = 0;
    // 0 opens the target like 1, a normal window.
    int32_t ShowCommand = 0;

    void Reset();

    // Writes the link file. An existing one is left alone unless overwrite is
    // set, and the shared context then says the save began and never ended.
    // A failed save empties the record. The link keeps a target whose name
    // the ANSI code page cannot hold by its short name, as far as it has one.
    void Save(const std::string& linkFileName, bool overwrite);
};

// A link to the source, with the arguments, starting in the source's folder
// when setWorkingFolder is set.
void CopyFileAsLink(const std::string& source, const std::string& linkFileName, bool overwrite,
                    const std::string& arguments, bool setWorkingFolder);
// A link to the source with the arguments, always starting in the source's folder.
void CopyFileAsLinkWithParam(const std::string& source, const std::string& linkFileName,
                             const std::string& arguments, bool overwrite);

// The target a link file names, perhaps by its short name; empty when the
// file is no link that can be read.
std::wstring ReadLinkTarget(const std::wstring& linkFileName);

// ".pif" for a link to an MS-DOS program, ".lnk" for anything else.
std::string GetLinkExtension(const std::string& target);
