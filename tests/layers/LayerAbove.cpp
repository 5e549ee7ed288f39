// The system layer reaching up into the pictures layer.
#include "pictures/PictureFitting.h"
