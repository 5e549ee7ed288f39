/*
 * Finds a picture's width and height with a few small reads through the caller's TReadAt, without
 * decoding pixels. PictureSizeFromHeader reads the first 26 bytes and picks the format by them.
 * GIF and BMP sizes lie within those bytes, while TIFF and icon files need further reads, partly
 * at offsets the file itself gives.
 */
#include "pictures/PictureHeaders.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Little(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    // Starts at the last byte, the most significant one: 0x34 0x12 gives 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

uint32_t Big(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// A partial read counts as a failure, so that callers do not parse bytes that were not filled in.
bool ReadWhole(const TReadAt& readAt, uint64_t offset, uint8_t* buffer, size_t size)
{
    return readAt(offset, buffer, size) == size;
}

THeaderSize Size(uint64_t width, uint64_t height)
{
    return {true, width, height};
}

THeaderSize TiffSize(const TReadAt& readAt, bool big)
{
    const auto number = [big](const uint8_t* p, int bytes) { return big ? Big(p, bytes) : Little(p, bytes); };
    uint8_t header[8];
    if (!ReadWhole(readAt, 0, header, sizeof header))
        return {};
    const uint32_t directory = number(header + 4, 4);
    uint8_t count[2];
    if (!ReadWhole(readAt, directory, count, sizeof count))
        return {};
    const uint32_t entries = number(count, 2);
    uint64_t width = 0;
    uint64_t height = 0;
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t entry[12];
        // Entries of 12 bytes follow the 2-byte count. The sum is taken in 64 bits because a
        // directory offset near the 32-bit limit would wrap.
        if (!ReadWhole(readAt, uint64_t{directory} + 2 + uint64_t{i} * 12, entry, sizeof entry))
            return {};
        const uint32_t tag = number(entry, 2);
        const uint32_t type = number(entry + 2, 2);
        // A SHORT's value lies in the first two bytes of the field, a LONG's in all four.
        const uint32_t value = type == 3 ? number(entry + 8, 2) : type == 4 ? number(entry + 8, 4) : 0;
        // Tags 256 and 257 are TIFF's ImageWidth and ImageLength. A type other than SHORT or LONG
        // has left value at 0, which the check after the loop takes as no size.
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    if (width == 0 || height == 0)
        return {};
    return Size(width, height);
}

THeaderSize IconSize(const TReadAt& readAt, uint32_t entries)
{
    THeaderSize largest{true, 0, 0};
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t entry[16];
        if (!ReadWhole(readAt, 6 + uint64_t{i} * 16, entry, sizeof entry))
            return {};
        // A side of 256 does not fit in one byte, so the icon format stores it as 0.
        uint64_t width = entry[0] ? entry[0] : 256;
        uint64_t height = entry[1] ? entry[1] : 256;
        // A PNG inside says its own size, whatever the entry says.
        uint8_t png[24];
        // Bytes 12 to 15 of the entry give the image's offset in the file. A short read is no
        // failure here: the size from the entry then stands.
        if (ReadWhole(readAt, Little(entry + 12, 4), png, sizeof png) && std::memcmp(png + 1, "PNG", 3) == 0 &&
            std::memcmp(png + 12, "IHDR", 4) == 0) {
            width = Big(png + 16, 4);
            height = Big(png + 20, 4);
        }
        // Compares by area, and the earlier entry stays on a tie. Sides of at most 32 bits keep
        // the products within 64.
        if (width * height > largest.Width * largest.Height)
            largest = Size(width, height);
    }
    return largest.Width > 0 ? largest : THeaderSize{};
}

} // namespace

THeaderSize PictureSizeFromHeader(const TReadAt& readAt)
{
    uint8_t head[26] = {};
    const size_t read = readAt(0, head, sizeof head);
    if (read >= 10 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0))
        return Size(Little(head + 6, 2), Little(head + 8, 2));
    if (read >= 8 && std::memcmp(head, "II*\0", 4) == 0)
        return TiffSize(readAt, false);
    if (read >= 8 && std::memcmp(head, "MM\0*", 4) == 0)
        return TiffSize(readAt, true);
    if (read >= 26 && head[0] == 'B' && head[1] == 'M') {
        // A header length of 12 marks the old BMP core header, whose sides are 16 bits wide.
        if (Little(head + 14, 4) == 12)
            return Size(Little(head + 18, 2), Little(head + 20, 2));
        // A negative height means rows stored from the top down. It is negated in 64 bits because
        // -2147483648 has no positive counterpart in int32_t.
        const auto height = static_cast<int32_t>(Little(head + 22, 4));
        return Size(Little(head + 18, 4), height < 0 ? 0 - static_cast<int64_t>(height) : height);
    }
    // Icons and cursors have no signature text, just a zero word, a type of 1 or 2 and a count.
    if (read >= 6 && Little(head, 2) == 0 && (Little(head + 2, 2) == 1 || Little(head + 2, 2) == 2) &&
        Little(head + 4, 2) > 0)
        return IconSize(readAt, Little(head + 4, 2));
    return {};
}
