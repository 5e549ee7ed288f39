/*
 * Judges a UTF-16 name before it is used to open a file. CheckGivenFileName is the entry for
 * callers: it converts the name and has FileNameFault run its tests in a fixed order, so a name
 * with several faults reports the first one found. The tests look only at the text and do not ask
 * the file system.
 */
#include "system/FileNameCheck.h"

#include "system/FilePath.h"
#include "text/UnicodeText.h"

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool HasLoneSurrogate(std::u16string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        // A proper pair such as D83D DE00 is stepped over as a whole; without the extra step its
        // low half would be taken for a lone one in the next round.
        if (IsHighSurrogate(name[i]) && i + 1 < name.size() && IsLowSurrogate(name[i + 1]))
            ++i;
        else if (IsHighSurrogate(name[i]) || IsLowSurrogate(name[i]))
            return true;
    }
    return false;
}

bool HasForbiddenCharacter(std::u16string_view name)
{
    // The system's own long form "\\?\" (its question mark is no wildcard),
    // and the colon that follows a drive letter, at its start or after that form.
    const bool longForm = name.size() >= 4 && name.substr(0, 4) == u"\\\\?\\";
    // In "C:\a" the colon stands at index 1, in "\\?\C:\a" at index 5.
    const size_t driveColon = longForm ? 5 : 1;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        // The view carries its own length, so a NUL inside the name is seen here and does not end
        // it.
        if (unit < 0x20)
            return true;
        switch (unit) {
        case u'<':
        case u'>':
        case u'"':
        case u'|':
        case u'*':
            return true;
        case u'?':
            if (!(longForm && i == 2))
                return true;
            break;
        case u':':
            if (i != driveColon)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

TFileNameFault FileNameFault(std::u16string_view name)
{
    if (name.size() > LongestPathLength)
        return TFileNameFault::TooLong;
    if (HasLoneSurrogate(name))
        return TFileNameFault::Malformed;
    if (HasForbiddenCharacter(name))
        return TFileNameFault::ForbiddenCharacter;
    if (!IsAbsolutePath(name))
        return TFileNameFault::NotAbsolute;
    return TFileNameFault::None;
}

const char* FileNameFaultText(TFileNameFault fault)
{
    switch (fault) {
    case TFileNameFault::None:
        break;
    case TFileNameFault::TooLong:
        return "The name is longer than any path.";
    case TFileNameFault::Malformed:
        return "The name is no valid text.";
    case TFileNameFault::ForbiddenCharacter:
        return "The name holds a character that no file name may hold.";
    case TFileNameFault::NotAbsolute:
        return "The name is no full path.";
    }
    // None ends here too, so the answer is an empty text and not a null pointer.
    return "";
}

TGivenFileName CheckGivenFileName(std::u16string_view name)
{
    // The name is converted even when it has a fault, so a caller must look at Fault before using
    // Name.
    return TGivenFileName{Utf8FromUtf16(name), FileNameFault(name), name.size()};
}
