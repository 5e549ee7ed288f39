#include "Font.h"

#include <stdexcept>

TFont::TFont(const TFontSpec& spec) : FontSpec(spec)
{
    LOGFONTA logFont{};
    logFont.lfHeight = spec.Height;
    logFont.lfWeight = spec.Bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = spec.Italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(logFont.lfFaceName, spec.Name.c_str(), LF_FACESIZE);
    Font.Reset(::CreateFontIndirectA(&logFont));
    if (!Font)
        throw std::runtime_error("The font " + spec.Name + " could not be created.");
}

TFontRef MakeFont(const TFontSpec& spec)
{
    return std::make_shared<const TFont>(spec);
}

int FontHeightOfSize(int points)
{
    return -::MulDiv(points, 96, 72);
}
