#include "BenchPictures.h"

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
