#pragma once

#include "gui/Handles.h"

#include <windows.h>
#include <commctrl.h>

// The small pictures the buttons show beside their captions.
enum class TGlyph { None, Ok, Cancel, Help, Folder, Page, Stop, Arrow, Envelope, Globe };

// The glyphs are designed 16 pixels square, at 96 dots per inch; this is
// their size at the dots per inch.
int GlyphSize(int dpi);

// The glyph at the dots per inch in the two states a button shows: as drawn,
// and greyed for a disabled button; laid out for the button states of the
// common controls (normal, hot, pressed, disabled, default, stylus hot).
UniqueImageList MakeButtonGlyphs(TGlyph glyph, int dpi);
