/*
 * Checks that PictureSizeFromHeader reads a picture's width and height from the first bytes of
 * GIF, TIFF, BMP and icon files, and reports the size as unknown for cut or foreign ones. The
 * files are built in memory: Put writes single numbers, Tiff and Icon lay out whole files with it,
 * and the BMP and PNG encoders come from the shared test helpers. SizeOf then serves the bytes
 * through the callback that the function reads with.
 */
#include "TestEncoders.h"
#include "TestPictures.h"
#include "pictures/PictureHeaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

THeaderSize SizeOf(const std::string& file)
{
    return PictureSizeFromHeader([&file](uint64_t offset, uint8_t* buffer, size_t size) -> size_t {
        // Tested before the subtraction below, which would wrap around for an offset past the end.
        // A cut file thus shows up as a short read or as 0 bytes.
        if (offset >= file.size())
            return 0;
        const size_t count = std::min<size_t>(size, file.size() - static_cast<size_t>(offset));
        std::copy_n(file.data() + offset, count, buffer);
        return count;
    });
}

// Overwrites bytes that are already there and does not grow the string. The value 108 in 4 bytes
// becomes 6C 00 00 00, or 00 00 00 6C when big.
void Put(std::string& bytes, size_t at, uint32_t value, int count, bool big = false)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (big ? count - 1 - i : i)));
}

// A TIFF whose first directory, at its end, holds its width and height.
std::string Tiff(bool big, uint32_t width, uint32_t height, bool longs)
{
    // An 8-byte header, 100 bytes of filler that push the directory to offset 108, the entry
    // count, two entries of 12 bytes, and a zero offset meaning that no directory follows.
    std::string tiff(8 + 100 + 2 + 2 * 12 + 4, '\0');
    tiff.replace(0, 4, big ? std::string("MM\0*", 4) : std::string("II*\0", 4));
    const uint32_t directory = 108;
    Put(tiff, 4, directory, 4, big);
    Put(tiff, directory, 2, 2, big);
    const uint32_t tags[2][2] = {{256, width}, {257, height}};
    for (int i = 0; i < 2; ++i) {
        const size_t at = directory + 2 + i * 12;
        Put(tiff, at, tags[i][0], 2, big);
        // Field type 4 is a 32-bit number and 3 a 16-bit one. A short fills the first two bytes of
        // the 4-byte value field in either byte order, hence the count of 2 below.
        Put(tiff, at + 2, longs ? 4 : 3, 2, big);
        Put(tiff, at + 4, 1, 4, big);
        Put(tiff, at + 8, tags[i][1], longs ? 4 : 2, big);
    }
    return tiff;
}

// An icon file of two entries: 32 x 32, and one said to be 256 x 256 that is the PNG.
std::string Icon(const std::string& png)
{
    std::string icon(6 + 2 * 16, '\0');
    Put(icon, 2, 1, 2);
    Put(icon, 4, 2, 2);
    icon[6] = 32;
    icon[7] = 32;
    // A side of 0 in an icon entry stands for 256, since one byte cannot hold that number.
    icon[6 + 16] = 0;
    icon[6 + 17] = 0;
    // The offset of the second entry's image: 6 + 2 x 16 = 38, just where the PNG is appended.
    Put(icon, 6 + 16 + 12, static_cast<uint32_t>(icon.size()), 4);
    return icon + png;
}

} // namespace

TEST(PictureHeaders, TellTheSizeBeforeAnythingIsDecoded)
{
    TBmpOptions topDown;
    topDown.TopDown = true;
    TBmpOptions core;
    core.HeaderBytes = 12;
    const std::string png = EncodePng(Quadrants(300, 20));
    struct TCase {
        const char* Name;
        std::string File;
        uint64_t Width, Height;
    };
    // The GIF strings need their explicit length because they contain a zero byte or could be cut
    // by one. Their sizes are little-endian: 40 01 is 0x0140 = 320 and F0 00 is 240.
    const TCase cases[] = {
        {"GIF", std::string("GIF89a\x40\x01\xF0\0", 10) + std::string(20, '\0'), 320, 240},
        {"GIF87a", std::string("GIF87a\xFF\xFF\xFF\xFF", 10), 65535, 65535},
        {"little-endian TIFF", Tiff(false, 60000, 50000, true), 60000, 50000},
        {"big-endian TIFF of shorts", Tiff(true, 4000, 3000, false), 4000, 3000},
        {"BMP", EncodeBmp(Quadrants(64, 48)), 64, 48},
        {"top-down BMP", EncodeBmp(Quadrants(64, 48), topDown), 64, 48},
        {"OS/2 BMP", EncodeBmp(Quadrants(64, 48), core), 64, 48},
        {"icon with a PNG inside", Icon(png), 300, 20},
    };
    for (const TCase& c : cases) {
        const THeaderSize size = SizeOf(c.File);
        EXPECT_TRUE(size.Known) << c.Name;
        EXPECT_EQ(size.Width, c.Width) << c.Name;
        EXPECT_EQ(size.Height, c.Height) << c.Name;
    }
    // A PNG inside counts by its own size, not by its entry's 256 x 256: the 32 x 32 entry is the largest.
    const THeaderSize icon = SizeOf(Icon(EncodePng(Quadrants(16, 16))));
    EXPECT_EQ(icon.Width, 32u);
    EXPECT_EQ(icon.Height, 32u);
}

TEST(PictureHeaders, LeaveOtherFilesAndCutHeadersUnknown)
{
    // The TIFF cut to 20 bytes still points to a directory at 108, past its end. The one with a
    // width of 0 is complete, yet a zero side counts as unknown.
    for (const std::string& file : {std::string(), std::string("GIF89a\x40", 7), Tiff(false, 10, 10, true).substr(0, 20),
                                    Tiff(false, 0, 10, true), EncodeBmp(Quadrants(8, 8)).substr(0, 20),
                                    std::string("Plain text, no picture.")})
        EXPECT_FALSE(SizeOf(file).Known) << file.size() << " bytes";
}
