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

// One created font. Shared by a control and the children that take their parent's font.
class TFont {
public:
    explicit TFont(const TFontStyle& style);

    HFONT Handle() const { return Font.Get(); }
    const TFontStyle& Style() const { return FontStyle; }

private:
    TFontStyle FontStyle;
    UniqueFont Font;
};

using TFontRef = std::shared_ptr<const TFont>;

TFontRef MakeFont(const TFontStyle& style);

// The pixel height (negative: character height) of a font of the point size,
// on the 96 dots per inch the designs are made for.
int FontHeightOfSize(int points);
