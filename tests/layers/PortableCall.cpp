// Uses only what the system layer's portable part defines: this must compile,
// or the other sources here fail for a reason of the settings, not the layers'.
#include "system/Error.h"

void RaiseAsAPortableSourceMay()
{
    RaiseError("RaiseAsAPortableSourceMay", "Failed.");
}
