// The orientation tag is read from Exif data as a camera, or anyone, wrote it:
// whatever the bytes, the reader must stay inside them and name one of the
// eight orientations; and turning a picture upright by it must keep every
// pixel, which turning it back gives in its place.

#include "pictures/PictureOrientation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "PictureOrientationFuzz: %s\n", property);
        std::abort();
    }
}

// The orientation that undoes each one: 6 and 8 undo each other, the others themselves.
int Inverse(int orientation)
{
    return orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader gets a copy of exactly the bytes, so that reading past them shows.
    const std::vector<uint8_t> exif(data, data + size);
    const int orientation = ExifOrientation(exif.data(), exif.size());
    Check(orientation >= 1 && orientation <= 8, "no orientation of the eight");
    Check(IsExifData(exif.data(), exif.size()) || orientation == 1, "an orientation without Exif data");

    // A small picture of distinct pixels, sized by the input.
    const int width = size > 0 ? 1 + data[0] % 9 : 3;
    const int height = size > 1 ? 1 + data[1] % 7 : 2;
    TPixels picture;
    picture.Width = width;
    picture.Height = height;
    for (int i = 0; i < width * height; ++i)
        picture.Argb.push_back(static_cast<uint32_t>(i) * 2654435761u);
    const TPixels original = picture;
    TurnUpright(picture, orientation);
    const bool swapped = SwapsSides(orientation);
    Check(picture.Width == (swapped ? height : width) && picture.Height == (swapped ? width : height),
          "the upright picture's sides");
    std::vector<uint32_t> before = original.Argb;
    std::vector<uint32_t> after = picture.Argb;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Check(before == after, "pixels lost or made up");
    TurnUpright(picture, Inverse(orientation));
    Check(picture.Width == width && picture.Height == height && picture.Argb == original.Argb,
          "turned back, the picture is not the one stored");
    return 0;
}
