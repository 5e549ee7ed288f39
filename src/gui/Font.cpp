#include "gui/Font.h"

#include <stdexcept>

TFont::TFont(const TFontStyle& style) : FontStyle(style)
{
    LOGFONTA logFont{};
    logFont.lfHeight = style.Height;
    logFont.lfWeight = style.Bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = style.Italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(logFont.lfFaceName, style.Name.c_str(), LF_FACESIZE);
    Font.Reset(::CreateFontIndirectA(&logFont));
    if (!Font)
        throw std::runtime_error("The font " + style.Name + " could not be created.");
}

TFontRef MakeFont(const TFontStyle& style)
{
    return std::make_shared<const TFont>(style);
}

int FontHeightOfSize(int points)
{
    return -::MulDiv(points, 96, 72);
}
