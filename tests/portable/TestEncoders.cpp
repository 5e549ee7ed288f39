#include "TestEncoders.h"

#include "TestPictures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include <spng.h>

#include <webp/encode.h>

namespace {

// The encoder is given good pictures; a failure is a fault of the test.
[[noreturn]] void EncoderFailed(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "The test's JPEG encoder failed: %s\n", message);
    std::abort();
}

uint8_t Grey(uint32_t pixel)
{
    const uint32_t r = (pixel >> 16) & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = pixel & 0xFF;
    return static_cast<uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
}

void PutShort(std::string& out, uint16_t value, bool bigEndian)
{
    if (bigEndian) {
        out += static_cast<char>(value >> 8);
        out += static_cast<char>(value & 0xFF);
    } else {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
}

void PutLong(std::string& out, uint32_t value, bool bigEndian)
{
    PutShort(out, static_cast<uint16_t>(bigEndian ? value >> 16 : value & 0xFFFF), bigEndian);
    PutShort(out, static_cast<uint16_t>(bigEndian ? value & 0xFFFF : value >> 16), bigEndian);
}

} // namespace

std::string ExifWithOrientation(int orientation, bool bigEndian)
{
    std::string exif("Exif\0\0", 6);
    exif += bigEndian ? "MM" : "II";
    PutShort(exif, 42, bigEndian);
    PutLong(exif, 8, bigEndian); // the first directory follows the header
    PutShort(exif, 2, bigEndian);
    // An entry before the one that matters: the reader must look past it.
    PutShort(exif, 0x010F, bigEndian); // the camera's maker, as text
    PutShort(exif, 2, bigEndian);
    PutLong(exif, 4, bigEndian);
    exif += std::string("Cam\0", 4);
    PutShort(exif, 0x0112, bigEndian);
    PutShort(exif, 3, bigEndian);
    PutLong(exif, 1, bigEndian);
    PutShort(exif, static_cast<uint16_t>(orientation), bigEndian);
    PutShort(exif, 0, bigEndian);
    PutLong(exif, 0, bigEndian); // no further directory
    return exif;
}

std::string EncodeJpeg(const TPixels& picture, const TJpegOptions& options)
{
    return EncodeJpeg(picture.Width, picture.Height,
                      [&picture](int x, int y) { return picture.Argb[static_cast<size_t>(y) * picture.Width + x]; },
                      options);
}

std::string EncodeJpeg(int width, int height, const std::function<uint32_t(int x, int y)>& pixel,
                       const TJpegOptions& options)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    error.error_exit = EncoderFailed;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    if (options.Grey) {
        info.in_color_space = JCS_GRAYSCALE;
        info.input_components = 1;
    } else if (options.Cmyk) {
        info.in_color_space = JCS_CMYK;
        info.input_components = 4;
    } else {
        info.in_color_space = JCS_EXT_BGRX;
        info.input_components = 4;
    }
    jpeg_set_defaults(&info);
    if (options.Cmyk)
        jpeg_set_colorspace(&info, JCS_YCCK);
    jpeg_set_quality(&info, options.Quality, TRUE);
    if (options.FullChroma || options.Cmyk)
        for (int i = 0; i < info.num_components; ++i)
            info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    if (options.Progressive)
        jpeg_simple_progression(&info);
    info.arith_code = options.Arithmetic ? TRUE : FALSE;
    info.restart_in_rows = options.RestartRows;
    jpeg_start_compress(&info, TRUE);
    if (options.Orientation) {
        const std::string exif = ExifWithOrientation(options.Orientation, options.BigEndianExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    }
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 4);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        JSAMPROW rowPointer = row.data();
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixel(x, y);
            JSAMPLE* out = row.data() + static_cast<size_t>(x) * (options.Grey ? 1 : 4);
            if (options.Grey) {
                out[0] = Grey(p);
            } else if (options.Cmyk) {
                // Adobe's CMYK is stored inverted: 255 where there is no ink.
                const uint8_t r = (p >> 16) & 0xFF;
                const uint8_t g = (p >> 8) & 0xFF;
                const uint8_t b = p & 0xFF;
                out[0] = r;
                out[1] = g;
                out[2] = b;
                out[3] = 255;
            } else {
                out[0] = p & 0xFF;
                out[1] = (p >> 8) & 0xFF;
                out[2] = (p >> 16) & 0xFF;
                out[3] = 0xFF;
            }
        }
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

namespace {

// The offset of the first marker with one of the codes, after the start of image.
size_t MarkerAt(const std::string& jpeg, std::initializer_list<unsigned char> codes)
{
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF)
            for (const unsigned char code : codes)
                if (static_cast<unsigned char>(jpeg[i + 1]) == code)
                    return i;
    return std::string::npos;
}

} // namespace

std::string JpegClaimingSize(std::string jpeg, int width, int height)
{
    // Baseline, extended, progressive or arithmetic frame headers alike.
    const size_t frame = MarkerAt(jpeg, {0xC0, 0xC1, 0xC2, 0xC9, 0xCA});
    if (frame == std::string::npos || frame + 9 > jpeg.size())
        return {};
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

std::string JpegWithDamagedData(std::string jpeg)
{
    // Past the scan's header, short of the end.
    const size_t scan = MarkerAt(jpeg, {0xDA});
    uint32_t noise = 12345;
    for (size_t i = scan + 40; scan != std::string::npos && i + 200 < jpeg.size(); i += 7) {
        noise = noise * 1103515245u + 12345u;
        jpeg[i] = static_cast<char>(noise >> 24);
    }
    return jpeg;
}

std::string WebpClaimingSize(int width, int height)
{
    // Of four colours: a picture of one would need no bits for its pixels,
    // and would be a whole picture at any size.
    std::string webp = EncodeWebp(Quadrants(16, 16), true);
    // The lossless header after its signature byte: 14 bits of width less one,
    // 14 of height less one, the alpha bit and a version of 0.
    const size_t chunk = webp.find("VP8L", 12);
    const uint32_t alpha = (static_cast<uint32_t>(static_cast<uint8_t>(webp[chunk + 12])) >> 4) & 1u;
    const uint32_t bits = static_cast<uint32_t>(width - 1) | static_cast<uint32_t>(height - 1) << 14 | alpha << 28;
    for (int i = 0; i < 4; ++i)
        webp[chunk + 9 + i] = static_cast<char>(bits >> (8 * i));
    return webp;
}

std::string EncodeWebp(const TPixels& picture, bool lossless, float quality)
{
    const auto* bgra = reinterpret_cast<const uint8_t*>(picture.Argb.data());
    uint8_t* output = nullptr;
    const int stride = picture.Width * 4;
    const size_t size = lossless ? WebPEncodeLosslessBGRA(bgra, picture.Width, picture.Height, stride, &output)
                                 : WebPEncodeBGRA(bgra, picture.Width, picture.Height, stride, quality, &output);
    if (size == 0)
        throw std::runtime_error("The test's WebP encoder failed.");
    std::string bytes(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return bytes;
}

TPixels StoredAs(const TPixels& upright, int orientation)
{
    // Written out from the tag's meaning (where the stored rows and columns
    // show) rather than through the unit under test.
    TPixels stored = upright;
    stored.PictureWidth = stored.PictureHeight = 0;
    const int w = upright.Width;
    const int h = upright.Height;
    auto at = [&](int x, int y) { return upright.Argb[static_cast<size_t>(y) * w + x]; };
    const bool swaps = orientation >= 5 && orientation <= 8;
    stored.Width = swaps ? h : w;
    stored.Height = swaps ? w : h;
    for (int y = 0; y < stored.Height; ++y)
        for (int x = 0; x < stored.Width; ++x) {
            int ux = x;
            int uy = y;
            switch (orientation) {
            case 2: ux = w - 1 - x; break;
            case 3: ux = w - 1 - x; uy = h - 1 - y; break;
            case 4: uy = h - 1 - y; break;
            case 5: ux = y; uy = x; break;         // rows show as columns from the left
            case 6: ux = w - 1 - y; uy = x; break; // rows show as columns from the right
            case 7: ux = w - 1 - y; uy = h - 1 - x; break;
            case 8: ux = y; uy = h - 1 - x; break;
            default: break;
            }
            stored.Argb[static_cast<size_t>(y) * stored.Width + x] = at(ux, uy);
        }
    return stored;
}

namespace {

void Expect(int result, const char* step)
{
    if (result != 0) {
        std::fprintf(stderr, "The test's PNG encoder failed at %s: %s\n", step, spng_strerror(result));
        std::abort();
    }
}

struct TEncoderFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

bool HasAlpha(int colourType)
{
    return colourType == 4 || colourType == 6;
}

bool IsGrey(int colourType)
{
    return colourType == 0 || colourType == 4;
}

// The colour a pixel is stored as, 8-bit channels: grey from the colours,
// the alpha kept only where the colour type has it.
uint32_t Stored(uint32_t pixel, int colourType)
{
    uint32_t colour = pixel & 0x00FFFFFFu;
    if (IsGrey(colourType)) {
        const uint32_t grey = Grey(pixel);
        colour = grey << 16 | grey << 8 | grey;
    }
    return (HasAlpha(colourType) || colourType == 3 ? pixel & 0xFF000000u : 0xFF000000u) | colour;
}

// Samples of bitDepth bits: the top bits of the 8-bit ones, widened back as a decoder does.
uint32_t Quantised(uint32_t value, int bitDepth)
{
    if (bitDepth >= 8)
        return value;
    const uint32_t top = value >> (8 - bitDepth);
    const uint32_t levels = (1u << bitDepth) - 1;
    return (top * 255 + levels / 2) / levels;
}

uint32_t QuantisedPixel(uint32_t pixel, int bitDepth)
{
    return (pixel & 0xFF000000u) | Quantised((pixel >> 16) & 0xFF, bitDepth) << 16 |
           Quantised((pixel >> 8) & 0xFF, bitDepth) << 8 | Quantised(pixel & 0xFF, bitDepth);
}

class TPngWriter {
public:
    TPngWriter(int width, int height, const TPngOptions& options) : Options(options), Encoder(spng_ctx_new(SPNG_CTX_ENCODER))
    {
        Expect(spng_set_option(Encoder.get(), SPNG_ENCODE_TO_BUFFER, 1), "the buffer");
        spng_ihdr header{};
        header.width = static_cast<uint32_t>(width);
        header.height = static_cast<uint32_t>(height);
        header.bit_depth = static_cast<uint8_t>(options.BitDepth);
        header.color_type = static_cast<uint8_t>(options.ColourType);
        header.interlace_method = options.Interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
        Expect(spng_set_ihdr(Encoder.get(), &header), "the header");
        if (options.CompressionLevel >= 0)
            Expect(spng_set_option(Encoder.get(), SPNG_IMG_COMPRESSION_LEVEL, options.CompressionLevel), "the level");
        if (options.Filter >= 0)
            Expect(spng_set_option(Encoder.get(), SPNG_FILTER_CHOICE, 8 << options.Filter), "the filter");
        if (options.Gamma > 0)
            Expect(spng_set_gama(Encoder.get(), options.Gamma), "the gamma");
        if (options.Srgb)
            Expect(spng_set_srgb(Encoder.get(), 0), "sRGB");
    }

    spng_ctx* Context() { return Encoder.get(); }

    // One row of stored colours (Stored above) in the file's own format.
    void PutRow(const std::vector<uint32_t>& row, const std::map<uint32_t, int>& palette)
    {
        const int depth = Options.BitDepth;
        const int type = Options.ColourType;
        std::vector<uint8_t> bytes;
        uint32_t bits = 0;
        int bitCount = 0;
        auto sample = [&](uint32_t value8, uint32_t index) {
            if (depth == 16) {
                bytes.push_back(static_cast<uint8_t>(value8));
                bytes.push_back(static_cast<uint8_t>(value8));
            } else if (depth == 8) {
                bytes.push_back(static_cast<uint8_t>(type == 3 ? index : value8));
            } else {
                bits = bits << depth | (type == 3 ? index : value8 >> (8 - depth));
                bitCount += depth;
                if (bitCount == 8) {
                    bytes.push_back(static_cast<uint8_t>(bits));
                    bits = 0;
                    bitCount = 0;
                }
            }
        };
        for (const uint32_t pixel : row) {
            const uint32_t a = pixel >> 24;
            const uint32_t r = (pixel >> 16) & 0xFF;
            const uint32_t g = (pixel >> 8) & 0xFF;
            const uint32_t b = pixel & 0xFF;
            if (type == 3) {
                sample(0, static_cast<uint32_t>(palette.at(pixel)));
                continue;
            }
            if (IsGrey(type)) {
                sample(g, 0);
            } else {
                sample(r, 0);
                sample(g, 0);
                sample(b, 0);
            }
            if (HasAlpha(type))
                sample(a, 0);
        }
        if (bitCount > 0)
            bytes.push_back(static_cast<uint8_t>(bits << (8 - bitCount)));
        const int result = spng_encode_row(Encoder.get(), bytes.data(), bytes.size());
        if (result != SPNG_EOI)
            Expect(result, "a row");
    }

    std::string Bytes()
    {
        size_t size = 0;
        int error = 0;
        const std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(Encoder.get(), &size, &error),
                                                                 &std::free);
        Expect(error, "the bytes");
        return std::string(static_cast<const char*>(buffer.get()), size);
    }

    // The next row the encoder takes: with Adam7 the rows of each pass in turn.
    int NextRow()
    {
        spng_row_info info{};
        return spng_get_row_info(Encoder.get(), &info) == 0 ? static_cast<int>(info.row_num) : -1;
    }

private:
    TPngOptions Options;
    std::unique_ptr<spng_ctx, TEncoderFree> Encoder;
};

std::string WritePng(int width, int height, const std::function<uint32_t(int x, int y)>& stored,
                     const TPngOptions& options, const std::vector<uint32_t>& colours, uint32_t key, bool keyed)
{
    TPngWriter writer(width, height, options);
    std::map<uint32_t, int> palette;
    if (options.ColourType == 3) {
        spng_plte entries{};
        spng_trns alphas{};
        for (const uint32_t colour : colours) {
            const auto index = static_cast<int>(palette.size());
            palette[colour] = index;
            entries.entries[index] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                      static_cast<uint8_t>(colour), 255};
            alphas.type3_alpha[index] = static_cast<uint8_t>(colour >> 24);
        }
        entries.n_entries = static_cast<uint32_t>(palette.size());
        alphas.n_type3_entries = entries.n_entries;
        Expect(spng_set_plte(writer.Context(), &entries), "the palette");
        if (options.Transparency)
            Expect(spng_set_trns(writer.Context(), &alphas), "the palette's alphas");
    } else if (keyed) {
        spng_trns transparent{};
        const auto scaled = [&options](uint32_t value) {
            return static_cast<uint16_t>(options.BitDepth == 16 ? value * 257 : value >> (8 - options.BitDepth));
        };
        transparent.gray = scaled((key >> 8) & 0xFF);
        transparent.red = scaled((key >> 16) & 0xFF);
        transparent.green = scaled((key >> 8) & 0xFF);
        transparent.blue = scaled(key & 0xFF);
        Expect(spng_set_trns(writer.Context(), &transparent), "the key colour");
    }
    Expect(spng_encode_image(writer.Context(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
           "the start");
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = writer.NextRow(); y >= 0; y = writer.NextRow()) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = stored(x, y);
        writer.PutRow(row, palette);
    }
    return writer.Bytes();
}

} // namespace

TPixels AsStoredInPng(const TPixels& picture, const TPngOptions& options)
{
    TPixels stored = picture;
    const int type = options.ColourType;
    const bool keyed = options.Transparency && type != 3;
    uint32_t key = 0;
    bool found = false;
    for (uint32_t& pixel : stored.Argb) {
        const bool transparent = pixel >> 24 == 0;
        pixel = Stored(pixel, type);
        if (type == 3 && !options.Transparency)
            pixel |= 0xFF000000u;
        if (type != 3)
            pixel = QuantisedPixel(pixel, options.BitDepth);
        if (keyed && transparent && !found) {
            found = true;
            key = pixel & 0x00FFFFFFu;
        }
    }
    // The key colour marks every pixel of its colour transparent, and only those.
    if (found)
        for (size_t i = 0; i < stored.Argb.size(); ++i) {
            uint32_t& pixel = stored.Argb[i];
            pixel = picture.Argb[i] >> 24 == 0 || (pixel & 0x00FFFFFFu) == key ? key : pixel | 0xFF000000u;
        }
    return stored;
}

std::string EncodePng(const TPixels& picture, const TPngOptions& options)
{
    const int type = options.ColourType;
    std::vector<uint32_t> colours;
    uint32_t key = 0;
    bool keyed = false;
    std::map<uint32_t, bool> seen;
    for (const uint32_t pixel : picture.Argb) {
        uint32_t stored = Stored(pixel, type);
        if (type == 3 && !options.Transparency)
            stored |= 0xFF000000u;
        if (type == 3 && !seen[stored]) {
            seen[stored] = true;
            colours.push_back(stored);
        }
        if (options.Transparency && type != 3 && pixel >> 24 == 0 && !keyed) {
            keyed = true;
            key = stored & 0x00FFFFFFu;
        }
    }
    if (type == 3 && colours.size() > (size_t{1} << options.BitDepth))
        throw std::invalid_argument("The picture has more colours than the palette holds.");
    return WritePng(
        picture.Width, picture.Height,
        [&](int x, int y) {
            uint32_t stored = Stored(picture.Argb[static_cast<size_t>(y) * picture.Width + x], type);
            if (type == 3 && !options.Transparency)
                stored |= 0xFF000000u;
            if (keyed && picture.Argb[static_cast<size_t>(y) * picture.Width + x] >> 24 == 0)
                stored = key;
            return stored;
        },
        options, colours, key, keyed);
}

std::string EncodePng(int width, int height, const std::function<uint32_t(int x, int y)>& pixel,
                      const TPngOptions& options)
{
    if (options.ColourType == 3 || options.Transparency)
        throw std::invalid_argument("A PNG made row by row has no palette and no key colour.");
    return WritePng(
        width, height, [&](int x, int y) { return Stored(pixel(x, y), options.ColourType); }, options, {}, 0, false);
}

namespace {

void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

uint32_t Widened(uint32_t value, int bits)
{
    const uint32_t top = (1u << bits) - 1;
    return (value * 255 + top / 2) / top;
}

// The colour a 16-bit pixel keeps, and its bits.
uint32_t SixteenBits(uint32_t pixel, bool fields)
{
    const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return fields ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
}

uint32_t FromSixteenBits(uint32_t value, bool fields)
{
    if (fields)
        return 0xFF000000u | Widened(value >> 11, 5) << 16 | Widened((value >> 5) & 63, 6) << 8 |
               Widened(value & 31, 5);
    return 0xFF000000u | Widened((value >> 10) & 31, 5) << 16 | Widened((value >> 5) & 31, 5) << 8 |
           Widened(value & 31, 5);
}

} // namespace

TPixels AsStoredInBmp(const TPixels& picture, const TBmpOptions& options)
{
    TPixels stored = picture;
    for (uint32_t& pixel : stored.Argb)
        pixel = options.Bits == 16 ? FromSixteenBits(SixteenBits(pixel, options.Fields), options.Fields)
                                   : pixel | 0xFF000000u;
    return stored;
}

std::string EncodeBmp(const TPixels& picture, const TBmpOptions& options)
{
    const int bits = options.Bits;
    std::vector<uint32_t> palette;
    std::map<uint32_t, uint32_t> indices;
    if (bits <= 8) {
        for (const uint32_t pixel : picture.Argb) {
            const uint32_t colour = pixel & 0x00FFFFFFu;
            if (indices.emplace(colour, static_cast<uint32_t>(palette.size())).second)
                palette.push_back(colour);
        }
        if (palette.size() > (size_t{1} << bits))
            throw std::invalid_argument("The picture has more colours than the palette holds.");
    }
    const bool core = options.HeaderBytes == 12;
    const int entryBytes = core ? 3 : 4;
    const uint32_t masks = options.Fields && options.HeaderBytes == 40 ? 12 : 0;
    const uint32_t pixelsAt =
        14 + static_cast<uint32_t>(options.HeaderBytes) + masks + static_cast<uint32_t>(palette.size() * entryBytes);
    const size_t stride = (static_cast<size_t>(picture.Width) * bits + 31) / 32 * 4;
    std::string bmp = "BM";
    PutLittle(bmp, static_cast<uint32_t>(pixelsAt + stride * picture.Height), 4);
    PutLittle(bmp, 0, 4);
    PutLittle(bmp, pixelsAt, 4);
    PutLittle(bmp, static_cast<uint32_t>(options.HeaderBytes), 4);
    if (core) {
        PutLittle(bmp, static_cast<uint32_t>(picture.Width), 2);
        PutLittle(bmp, static_cast<uint32_t>(picture.Height), 2);
        PutLittle(bmp, 1, 2);
        PutLittle(bmp, static_cast<uint32_t>(bits), 2);
    } else {
        const std::string::size_type header = bmp.size() - 4;
        PutLittle(bmp, static_cast<uint32_t>(picture.Width), 4);
        PutLittle(bmp, static_cast<uint32_t>(options.TopDown ? -picture.Height : picture.Height), 4);
        PutLittle(bmp, 1, 2);
        PutLittle(bmp, static_cast<uint32_t>(bits), 2);
        PutLittle(bmp, options.Fields ? 3 : 0, 4);
        PutLittle(bmp, static_cast<uint32_t>(stride * picture.Height), 4);
        PutLittle(bmp, 2835, 4);
        PutLittle(bmp, 2835, 4);
        PutLittle(bmp, static_cast<uint32_t>(palette.size()), 4);
        PutLittle(bmp, 0, 4);
        if (options.Fields) {
            const bool sixteen = bits == 16;
            PutLittle(bmp, sixteen ? 0xF800 : 0x00FF0000, 4);
            PutLittle(bmp, sixteen ? 0x07E0 : 0x0000FF00, 4);
            PutLittle(bmp, sixteen ? 0x001F : 0x000000FF, 4);
        }
        while (bmp.size() < header + static_cast<size_t>(options.HeaderBytes))
            bmp += '\0'; // a longer header's colour space, left empty
    }
    for (const uint32_t colour : palette) {
        PutLittle(bmp, colour, 3);
        if (!core)
            bmp += '\0';
    }
    for (int i = 0; i < picture.Height; ++i) {
        const int y = options.TopDown ? i : picture.Height - 1 - i;
        std::string row;
        uint32_t packed = 0;
        int packedBits = 0;
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t pixel = picture.Argb[static_cast<size_t>(y) * picture.Width + x];
            if (bits <= 8) {
                packed = packed << bits | indices.at(pixel & 0x00FFFFFFu);
                packedBits += bits;
                if (packedBits == 8) {
                    row += static_cast<char>(packed);
                    packed = 0;
                    packedBits = 0;
                }
            } else if (bits == 16) {
                PutLittle(row, SixteenBits(pixel, options.Fields), 2);
            } else {
                PutLittle(row, pixel, bits / 8);
            }
        }
        if (packedBits > 0)
            row += static_cast<char>(packed << (8 - packedBits));
        row.resize(stride, '\0');
        bmp += row;
    }
    return bmp;
}
