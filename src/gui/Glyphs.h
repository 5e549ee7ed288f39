#pragma once

#include "gui/Handles.h"

#include <windows.h>
#include <commctrl.h>

// The small pictures the buttons show beside their captions.
enum class TGlyph { None, Ok, Cancel, Help, Folder, Page, Stop, Arrow, Envelope, Globe };

constexpr int GlyphSize = 16;

// The glyph in the two states a button shows: as drawn, and greyed for a
// disabled button; laid out for the button states of the common controls
// (normal, hot, pressed, disabled, default, stylus hot).
UniqueImageList MakeButtonGlyphs(TGlyph glyph);
