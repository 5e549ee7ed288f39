#include "BenchPictures.h"

#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "units/MyGDIPlus.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    TPixels picture;
    picture.Width = width;
    picture.Height = height;
    picture.Argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t noise = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const double dx = x - width / 2.0;
            const double dy = y - height / 2.0;
            const double ring = std::sin(std::sqrt(dx * dx + dy * dy) * 0.35);
            const int stripes = ((x / 3 + y / 5) % 2) * 40;
            const auto grain = static_cast<int>(noise & 31);
            const auto red = static_cast<uint32_t>(std::clamp(x * 160 / width + stripes + grain, 0, 255));
            const auto green = static_cast<uint32_t>(std::clamp(static_cast<int>(110 + 90 * ring) + grain, 0, 255));
            const auto blue = static_cast<uint32_t>(std::clamp(y * 200 / height + 40 - stripes, 0, 255));
            picture.Argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    return picture;
}

int MakeBenchPicture(const std::string& file, int megapixels, const std::string& mimeType)
{
    TCodecService codecs;
    SavePicture(DetailedPattern(PhotoWidth(megapixels), PhotoHeight(megapixels)), file, mimeType);
    return 0;
}

void MakePictureAside(const std::string& file, int megapixels, const std::string& mimeType)
{
    char self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("The benchmark cannot find its own file.");
    ChildProcess maker(self, std::string(MakeSwitch) + " \"" + file + "\" " + std::to_string(megapixels) + " " +
                                 mimeType);
    const DWORD code = maker.WaitForExit(600000);
    if (code != 0)
        throw std::runtime_error("The photo " + file + " could not be made (exit code " + std::to_string(code) +
                                 ").");
}
