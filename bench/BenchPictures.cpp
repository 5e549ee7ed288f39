#include "BenchPictures.h"

#include "portable/TestEncoders.h"
#include "portable/TestPictures.h"

#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "pictures/MyGDIPlus.h"

#include <windows.h>

#include <stdexcept>

int PhotoWidth(int megapixels)
{
    return megapixels >= 48 ? 8000 : 4000;
}

int PhotoHeight(int megapixels)
{
    return megapixels >= 48 ? 6000 : 3000;
}

TPixels DetailedPattern(int width, int height)
{
    // Stripes of three pixels, rings of eighteen and strong grain.
    return PhotoLike(width, height, {0.35, 3, 5, 40, 31});
}

namespace {

// Alpha over the right half: opaque at its edge, a third at the far side.
TPixels WithAlpha(TPixels picture)
{
    for (int y = 0; y < picture.Height; ++y)
        for (int x = picture.Width / 2; x < picture.Width; ++x) {
            uint32_t& pixel = picture.Argb[static_cast<size_t>(y) * picture.Width + x];
            const auto alpha = static_cast<uint32_t>(255 - (x - picture.Width / 2) * 170 / (picture.Width / 2));
            pixel = alpha << 24 | (pixel & 0x00FFFFFFu);
        }
    return picture;
}

// Six levels a channel: a palette of 216 colours.
TPixels Posterised(TPixels picture)
{
    for (uint32_t& pixel : picture.Argb) {
        uint32_t result = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            result |= (((pixel >> shift) & 0xFF) * 5 / 255 * 51) << shift;
        pixel = result;
    }
    return picture;
}

} // namespace

int MakeBenchPicture(const std::string& file, int megapixels, const std::string& kind)
{
    TCodecService codecs;
    TPixels photo = DetailedPattern(PhotoWidth(megapixels), PhotoHeight(megapixels));
    if (kind.find('/') != std::string::npos) {
        SavePicture(photo, file, kind);
        return 0;
    }
    TPngOptions png;
    std::string bytes;
    if (kind == "png") {
        bytes = EncodePng(photo, png);
    } else if (kind == "png-9") {
        png.CompressionLevel = 9;
        png.Filter = 4;
        bytes = EncodePng(photo, png);
    } else if (kind == "png-rgba") {
        png.ColourType = 6;
        bytes = EncodePng(WithAlpha(std::move(photo)), png);
    } else if (kind == "png-palette") {
        png.ColourType = 3;
        bytes = EncodePng(Posterised(std::move(photo)), png);
    } else if (kind == "webp-lossless") {
        bytes = EncodeWebp(photo, true);
    } else if (kind == "jpeg-progressive") {
        TJpegOptions jpeg;
        jpeg.Progressive = true;
        bytes = EncodeJpeg(photo, jpeg);
    } else {
        throw std::invalid_argument("No such kind of bench picture: " + kind);
    }
    WriteFileBytes(file, bytes);
    return 0;
}

void MakePictureAside(const std::string& file, int megapixels, const std::string& kind)
{
    char self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("The benchmark cannot find its own file.");
    ChildProcess maker(self, std::string(MakeSwitch) + " \"" + file + "\" " + std::to_string(megapixels) + " " +
                                 kind);
    const DWORD code = maker.WaitForExit(600000);
    if (code != 0)
        throw std::runtime_error("The photo " + file + " could not be made (exit code " + std::to_string(code) +
                                 ").");
}
