#include "gui/Font.h"

#include "gui/Dpi.h"
#include "text/WideText.h"

#include <stdexcept>

TFont::TFont(const TFontStyle& style, int dpi) : FontStyle(style), FontDpi(dpi)
{
    LOGFONTW logFont{};
    logFont.lfHeight = ScaledToDpi(style.Height, dpi);
    logFont.lfWeight = style.Bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = style.Italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(logFont.lfFaceName, WideFromUtf8(style.Name).c_str(), LF_FACESIZE);
    Font.Reset(::CreateFontIndirectW(&logFont));
    if (!Font)
        throw std::runtime_error("The font " + style.Name + " could not be created.");
}

TFontRef MakeFont(const TFontStyle& style, int dpi)
{
    return std::make_shared<const TFont>(style, dpi);
}

int FontHeightOfSize(int points)
{
    return -::MulDiv(points, DesignDpi, 72);
}
