#pragma once

#include "ScriptedDialogs.h"
#include "system/ErrorForm.h"

#include <string>

// Expects the error window with the caption as the next dialog: what its
// message area shows is kept in shown, and Okay is pressed.
void ExpectErrorWindow(ScriptedDialogs& dialogs, TErrorForm& window, std::string& shown,
                       const std::string& caption = "Error");
