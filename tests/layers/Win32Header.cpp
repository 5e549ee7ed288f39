// A portable part reaching into the Win32 part of the layer below it.
#include "gui/Form.h"
