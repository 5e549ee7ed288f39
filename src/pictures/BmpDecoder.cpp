/*
 * Turns a BMP read strictly forwards into opaque pixels, reduced on the way, so that only one row
 * of the file is held at a time. DecodeBmp gathers the header in a small buffer, ReadHeader checks
 * it and fills THeader, then the palette is read and the gap before the pixels skipped. Each row
 * then goes to a TRowReducer, which delivers the result at the end. IsPlainBmp uses the same
 * ReadHeader, so the test and the decoder agree on which kinds are read. The source cannot go
 * back, so the count of bytes read so far must stay exact.
 */
#include "pictures/BmpDecoder.h"

#include "pictures/RowReducer.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr uint32_t Uncompressed = 0;
constexpr uint32_t BitFields = 3;
constexpr size_t FileHeaderBytes = 14;

// Builds the number from its last byte down, so the bytes 28 01 (hex) give 0x0128, or 296. It
// needs no alignment, and bytes may be at most 4.
uint32_t Little(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

[[noreturn]] void NotDecoded()
{
    throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "The BMP data is damaged or cut short.");
}

[[noreturn]] void TooLarge()
{
    throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The BMP is too large to decode.");
}

// Exactly size bytes from the source, or the data is cut short.
void ReadAll(TByteSource& source, uint8_t* buffer, size_t size)
{
    // A source may deliver less than asked for, as at the end of its buffer, so only a count of 0
    // means the end.
    while (size > 0) {
        const size_t count = source.Read(buffer, size);
        if (count == 0)
            NotDecoded();
        buffer += count;
        size -= count;
    }
}

void Skip(TByteSource& source, size_t size)
{
    // The source has no seek: bytes to be passed over are read into a scrap buffer, and a gap that
    // runs past the end counts as damage.
    uint8_t scrap[4096];
    while (size > 0) {
        const size_t part = std::min(size, sizeof scrap);
        ReadAll(source, scrap, part);
        size -= part;
    }
}

// One channel of a bit field, widened to 8 bits.
struct TField {
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Top = 0;

    // For the mask 0x03E0 Shift becomes 5 and Top 31, the largest value the channel can hold. An
    // empty mask leaves Top at 0, which Of tests before dividing.
    explicit TField(uint32_t mask = 0) : Mask(mask)
    {
        if (mask) {
            Shift = std::countr_zero(mask);
            Top = mask >> Shift;
        }
    }

    uint32_t Of(uint32_t pixel) const
    {
        // Adding half of Top rounds to the nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31
        // of 31 gives 255.
        return Top ? (((pixel & Mask) >> Shift) * 255 + Top / 2) / Top : 0;
    }
};

struct THeader {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = Uncompressed;
    // Counted from the start of the file, not from the end of the header.
    uint32_t PixelsAt = 0;
    uint32_t HeaderBytes = 0;
    uint32_t Colours = 0;      // palette entries
    int PaletteEntryBytes = 4; // 3 in an OS/2 1.x file
    TField Red, Green, Blue;
};

// What the header says, when it is one DecodeBmp reads.
bool ReadHeader(const uint8_t* data, size_t size, THeader& header)
{
    if (size < FileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    header.PixelsAt = Little(data + 10, 4);
    header.HeaderBytes = Little(data + 14, 4);
    const uint8_t* info = data + FileHeaderBytes;
    int64_t height = 0;
    // The short header has 16-bit unsigned sides, so its rows are never top down, and no
    // compression or colour count, so those keep their defaults.
    if (header.HeaderBytes == 12) {
        header.Width = static_cast<int>(Little(info + 4, 2));
        height = Little(info + 6, 2);
        header.Bits = static_cast<int>(Little(info + 10, 2));
        header.PaletteEntryBytes = 3;
    } else if (header.HeaderBytes == 40 || header.HeaderBytes == 52 || header.HeaderBytes == 56 ||
               header.HeaderBytes == 108 || header.HeaderBytes == 124) {
        if (size < FileHeaderBytes + 40)
            return false;
        header.Width = static_cast<int32_t>(Little(info + 4, 4));
        height = static_cast<int32_t>(Little(info + 8, 4));
        header.Bits = static_cast<int>(Little(info + 14, 2));
        header.Compression = Little(info + 16, 4);
        header.Colours = Little(info + 32, 4);
        if (header.Compression == BitFields) {
            // The masks follow a plain header, or are part of a longer one.
            if (size < FileHeaderBytes + 40 + 12)
                return false;
            header.Red = TField(Little(info + 40, 4));
            header.Green = TField(Little(info + 44, 4));
            header.Blue = TField(Little(info + 48, 4));
            // Only headers of 56 bytes or more have a fourth mask. After a shorter one these bytes
            // would belong to the palette or the pixels, so they are not looked at.
            const bool alphaMask = header.HeaderBytes >= 56 && size >= FileHeaderBytes + 56 && Little(info + 52, 4);
            if (alphaMask || (header.Bits != 16 && header.Bits != 32))
                return false;
        } else if (header.Compression != Uncompressed) {
            return false;
        }
    } else {
        return false;
    }
    if (Little(info + (header.HeaderBytes == 12 ? 8 : 12), 2) != 1)
        return false; // planes
    const int bits = header.Bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Without masks of its own a 16-bit pixel has 5 bits for each channel, with red highest.
    if (header.Compression == Uncompressed && bits == 16) {
        header.Red = TField(0x7C00);
        header.Green = TField(0x03E0);
        header.Blue = TField(0x001F);
    }
    // A count of 0 means a full palette, and one too big is cut to it: 4 bits give 16 entries.
    // This also bounds the memory for the palette to 256 entries.
    if (bits <= 8 && (header.Colours == 0 || header.Colours > (1u << bits)))
        header.Colours = 1u << bits;
    // The height has 64 bits so that even -2147483648 can be negated. Cast back to int that one is
    // negative again, and DecodeBmp refuses it with its check of the sides.
    header.TopDown = height < 0;
    header.Height = static_cast<int>(height < 0 ? -height : height);
    return true;
}

} // namespace

bool IsPlainBmp(const uint8_t* data, size_t size)
{
    // Only the kind of file is judged here: a width or height of 0 passes, and fails later in
    // DecodeBmp.
    THeader header;
    return data && ReadHeader(data, size, header);
}

TPixels DecodeBmp(TByteSource& source, TFitBox box, uint64_t maxPixels)
{
    // Every header DecodeBmp reads, its masks and palette too, lies in the
    // first bytes; what follows up to the pixels is skipped.
    uint8_t start[FileHeaderBytes + 124 + 12] = {};
    // These 18 bytes end with the header's own size, which tells how much more to read.
    ReadAll(source, start, FileHeaderBytes + 4);
    const uint32_t headerBytes = Little(start + FileHeaderBytes, 4);
    // This limit keeps the reads below inside start.
    if (headerBytes > 124)
        NotDecoded();
    // For a size under 4 the maximum keeps the next subtraction at 0 instead of wrapping round;
    // ReadHeader then refuses the file as too short.
    size_t read = FileHeaderBytes + std::max<uint32_t>(headerBytes, 4);
    ReadAll(source, start + FileHeaderBytes + 4, read - FileHeaderBytes - 4);
    // Only the 40-byte header has its masks behind it; the longer ones brought theirs with the
    // read above.
    if (headerBytes == 40 && Little(start + FileHeaderBytes + 16, 4) == BitFields) {
        ReadAll(source, start + read, 12);
        read += 12;
    }
    THeader header;
    if (!ReadHeader(start, read, header))
        NotDecoded();
    if (header.Width <= 0 || header.Height <= 0)
        NotDecoded();
    if (header.Width > MaxBmpWidth)
        TooLarge();

    std::vector<uint32_t> palette;
    // With a 40-byte header 54 bytes are read by now: if the pixels start at 94, there is room for
    // (94 - 54) / 4 = 10 entries, whatever the header says.
    if (header.Bits <= 8) {
        // Writers of short palettes leave out their last entries; the pixels' place tells.
        if (header.PixelsAt >= read)
            header.Colours = std::min<uint32_t>(header.Colours, (header.PixelsAt - static_cast<uint32_t>(read)) /
                                                                    static_cast<uint32_t>(header.PaletteEntryBytes));
        std::vector<uint8_t> entries(static_cast<size_t>(header.Colours) * header.PaletteEntryBytes);
        ReadAll(source, entries.data(), entries.size());
        read += entries.size();
        // An entry lies as blue, green, red, so three bytes read as one number are already
        // 0xRRGGBB; a fourth byte is ignored.
        for (size_t i = 0; i < entries.size(); i += header.PaletteEntryBytes)
            palette.push_back(0xFF000000u | Little(entries.data() + i, 3));
        // An index past the palette shows black.
        palette.resize(size_t{1} << header.Bits, 0xFF000000u);
    }
    // Pixels that start inside the header or palette would make the unsigned subtraction below
    // wrap to a huge skip.
    if (header.PixelsAt < read)
        NotDecoded();
    Skip(source, header.PixelsAt - read);

    // A reduction for views has a tighter limit than a picture at its own size, which is bound by
    // maxPixels alone. A scale of 0 means that no reduction keeps within the limit.
    const bool forViews = box.Width > 0 && box.Height > 0;
    const int scale = ReductionScaleFor(header.Width, header.Height, box.Width, box.Height,
                                        forViews ? std::min(maxPixels, MaxReducedPixels) : maxPixels);
    if (scale == 0)
        TooLarge();
    const int width = header.Width;
    // Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    const size_t stride = (static_cast<size_t>(width) * header.Bits + 31) / 32 * 4;
    // Rows of 24 bits already lie as blue, green, red, so they go to the reducer unconverted and
    // need no second buffer.
    const bool straight = header.Bits == 24;
    std::vector<uint8_t> row;
    std::vector<uint8_t> pixels;
    std::unique_ptr<TRowReducer> reducer;
    // Running out of memory here is reported as a picture too large, like the other limits.
    try {
        row.resize(stride);
        if (!straight)
            pixels.resize(static_cast<size_t>(width) * 4);
        reducer = std::make_unique<TRowReducer>(width, header.Height, scale,
                                                straight ? TRowLayout::Bgr : TRowLayout::Bgra, false);
    } catch (const std::bad_alloc&) {
        TooLarge();
    }
    for (int i = 0; i < header.Height; ++i) {
        ReadAll(source, row.data(), stride);
        // The reducer is told the row's place in the upright picture: in a bottom-up file of 3
        // rows they come as 2, 1, 0.
        const int y = header.TopDown ? i : header.Height - 1 - i;
        if (straight) {
            reducer->AddRow(y, row.data());
            continue;
        }
        // The top byte of argb is dropped and full opacity written instead, so callers may pass a
        // colour without alpha.
        auto put = [&pixels](int x, uint32_t argb) {
            uint8_t* p = pixels.data() + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(argb);
            p[1] = static_cast<uint8_t>(argb >> 8);
            p[2] = static_cast<uint8_t>(argb >> 16);
            p[3] = 0xFF;
        };
        if (header.Bits <= 8) {
            const int bits = header.Bits;
            const uint32_t mask = (1u << bits) - 1;
            for (int x = 0; x < width; ++x) {
                const size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel has the highest bits of its byte. With 4 bits, x = 3 starts
                // at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, its lower half.
                const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
                // The palette was filled up to every value the mask lets through, so no index can
                // fall outside it.
                put(x, palette[index]);
            }
        } else if (header.Compression == Uncompressed && header.Bits == 32) {
            // The fourth byte is no alpha here: GDI+ shows such a BMP opaque.
            for (int x = 0; x < width; ++x)
                put(x, Little(row.data() + static_cast<size_t>(x) * 4, 3));
        } else {
            // What is left has masks: 16 bits, with those of the file or the default ones, or 32
            // bits in bit fields.
            const int bytes = header.Bits / 8;
            for (int x = 0; x < width; ++x) {
                const uint32_t value = Little(row.data() + static_cast<size_t>(x) * bytes, bytes);
                put(x, header.Red.Of(value) << 16 | header.Green.Of(value) << 8 | header.Blue.Of(value));
            }
        }
        reducer->AddRow(y, pixels.data());
    }
    return reducer->Finish();
}
