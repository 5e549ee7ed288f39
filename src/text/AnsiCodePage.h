#pragma once

#include "text/TextCodePage.h"

// The system's ANSI code page, in which the program's files keep their texts.
const TTextCodePage& AnsiCodePage();
