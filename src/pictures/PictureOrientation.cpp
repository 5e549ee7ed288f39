/*
 * Finds the orientation in a block of Exif data and turns decoded pixels to match it.
 * ExifOrientation gives the value that TurnUpright takes, and SwapsSides tells for the same value
 * whether width and height change places. Data that is missing or malformed counts as
 * UprightOrientation rather than as an error.
 */
#include "pictures/PictureOrientation.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Exif data is a TIFF structure in either byte order.
class TTiffReader {
public:
    // Keeps the pointer without copying, so the data must outlive the reader.
    TTiffReader(const uint8_t* data, size_t size, bool bigEndian) : Data(data), Size(size), BigEndian(bigEndian) {}

    // Subtracts from Size instead of adding offset and length, as that sum could wrap for a huge
    // offset and pass the check.
    bool Fits(size_t offset, size_t length) const { return offset <= Size && length <= Size - offset; }

    // Neither Short nor Long checks its range: the offset must have passed Fits or lie in the
    // eight bytes that ExifOrientation asks for up front.
    uint16_t Short(size_t offset) const
    {
        const uint8_t* p = Data + offset;
        return static_cast<uint16_t>(BigEndian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
    }

    uint32_t Long(size_t offset) const
    {
        const uint8_t* p = Data + offset;
        // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would
        // overflow a signed int.
        return BigEndian ? (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]
                         : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }

private:
    const uint8_t* Data;
    size_t Size;
    bool BigEndian;
};

constexpr uint16_t OrientationTag = 0x0112;
constexpr uint16_t ShortType = 3;
constexpr uint8_t Header[6] = {'E', 'x', 'i', 'f', 0, 0};

} // namespace

bool IsExifData(const uint8_t* data, size_t size)
{
    return data && size >= sizeof Header && std::memcmp(data, Header, sizeof Header) == 0;
}

int ExifOrientation(const uint8_t* data, size_t size)
{
    // The 8 bytes after the Exif mark are the TIFF header: byte order, the number 42 and the
    // directory's offset. They are read below without a further check.
    if (!IsExifData(data, size) || size < sizeof Header + 8)
        return UprightOrientation;
    const uint8_t* tiff = data + sizeof Header;
    const size_t tiffSize = size - sizeof Header;
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else if (tiff[0] != 'I' || tiff[1] != 'I')
        return UprightOrientation;
    const TTiffReader reader(tiff, tiffSize, bigEndian);
    if (reader.Short(2) != 42)
        return UprightOrientation;
    // The tag belongs to the first directory, of the picture itself.
    const uint32_t directory = reader.Long(4);
    if (!reader.Fits(directory, 2))
        return UprightOrientation;
    const uint16_t entries = reader.Short(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + size_t{i} * 12;
        // A directory cut short ends the search, after the whole entries before the cut have been
        // looked at.
        if (!reader.Fits(entry, 12))
            break;
        if (reader.Short(entry) != OrientationTag)
            continue;
        // A single SHORT is stored in the entry itself, in the first two bytes of its value field;
        // other types or counts are not interpreted.
        if (reader.Short(entry + 2) != ShortType || reader.Long(entry + 4) != 1)
            return UprightOrientation;
        const uint16_t orientation = reader.Short(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : UprightOrientation;
    }
    return UprightOrientation;
}

bool SwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

void TurnUpright(TPixels& pixels, int orientation)
{
    // Argb must hold Width * Height pixels, since the rows below are found by that product.
    if (orientation < 2 || orientation > 8 || pixels.Width <= 0 || pixels.Height <= 0)
        return;
    const size_t width = static_cast<size_t>(pixels.Width);
    const size_t height = static_cast<size_t>(pixels.Height);
    std::vector<uint32_t>& argb = pixels.Argb;
    auto row = [&](size_t y) { return argb.begin() + static_cast<std::ptrdiff_t>(y * width); };
    switch (orientation) {
    case 2:
        for (size_t y = 0; y < height; ++y)
            std::reverse(row(y), row(y + 1));
        return;
    case 3:
        // Reversing the whole buffer reverses the rows and the pixels within each, which is a half
        // turn.
        std::reverse(argb.begin(), argb.end());
        return;
    case 4:
        // Stops at half the height, as going on would swap the rows back; the middle row of an odd
        // height stays put.
        for (size_t y = 0; y < height / 2; ++y)
            std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
        return;
    default:
        break;
    }
    // The upright picture is height x width: its pixel (x, y) is the stored
    // pixel in column sourceColumn(y), row sourceRow(x).
    std::vector<uint32_t> turned(argb.size());
    // Orientation 6 sets just fromBottom: stored rows a b c and d e f become the upright rows d a,
    // e b and f c.
    const bool fromRight = orientation == 7 || orientation == 8; // upright rows run up the stored columns
    const bool fromBottom = orientation == 6 || orientation == 7; // upright columns run up the stored rows
    for (size_t y = 0; y < width; ++y) {
        const size_t sourceColumn = fromRight ? width - 1 - y : y;
        uint32_t* out = turned.data() + y * height;
        for (size_t x = 0; x < height; ++x) {
            const size_t sourceRow = fromBottom ? height - 1 - x : x;
            out[x] = argb[sourceRow * width + sourceColumn];
        }
    }
    // Both pairs of sizes must turn together with the pixels, or rows would be read with the wrong
    // width.
    argb.swap(turned);
    std::swap(pixels.Width, pixels.Height);
    std::swap(pixels.PictureWidth, pixels.PictureHeight);
}
