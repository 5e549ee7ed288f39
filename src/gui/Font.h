#pragma once

#include "gui/GdiHandles.h"

#include <windows.h>

#include <memory>
#include <string>

// A font by name and pixel height (negative: character height, as the design
// gives it), with its style.
struct TFontStyle {
    std::string Name = "Tahoma";
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
};

// One created font, of a style given for the design's 96 dots per inch, made
// for the dots per inch of a screen. Shared by a control and the children that
// take their parent's font.
class TFont {
public:
    TFont(const TFontStyle& style, int dpi);

    HFONT Handle() const { return Font.Get(); }
    const TFontStyle& Style() const { return FontStyle; }
    int Dpi() const { return FontDpi; }

private:
    TFontStyle FontStyle;
    int FontDpi;
    UniqueFont Font;
};

using TFontRef = std::shared_ptr<const TFont>;

TFontRef MakeFont(const TFontStyle& style, int dpi);

// The pixel height (negative: character height) of a font of the point size,
// on the 96 dots per inch the designs are made for.
int FontHeightOfSize(int points);
