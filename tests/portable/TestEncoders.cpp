#include "TestEncoders.h"

#include "TestPictures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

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
