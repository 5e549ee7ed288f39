// A portable source calling what only the Win32 part of its layer defines.
#include "system/Error.h"

bool HandleAsAPortableSourceMayNot()
{
    return HandleErrors("HandleAsAPortableSourceMayNot", "Failed.", [] {});
}
