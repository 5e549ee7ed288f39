/*
 * Feeds a PNG through libspng row by row into a TRowReducer, whose Finish gives the pixels.
 * libspng pulls its input through ReadBytes; what the source throws meanwhile is kept in TReading,
 * and the check lambda in DecodePng rethrows it once the libspng call has returned. The limits are
 * set before the header is read, and the header, tRNS and gamma chunks are looked at before
 * decoding begins, because they settle the scale, the pixel format and the decoding flags.
 */
#include "pictures/PngDecoder.h"

#include "pictures/RowReducer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include <spng.h>

namespace {

// Where each Adam7 pass's pixels start and how far apart they lie along a row.
constexpr int Adam7First[7] = {0, 4, 0, 2, 0, 1, 0};
// Both tables are indexed by the pass number, 0 to 6: pass 3 brings pixels 2, 6, 10 and so on of
// its rows.
constexpr int Adam7Step[7] = {8, 8, 4, 4, 2, 2, 1};

// Ancillary chunks beyond these sizes (text, profiles) are not worth holding.
constexpr size_t MaxChunkBytes = size_t{16} << 20;
constexpr size_t MaxChunkCacheBytes = size_t{32} << 20;

[[noreturn]] void NotDecoded()
{
    throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "The PNG data is damaged or cut short.");
}

[[noreturn]] void TooLarge()
{
    throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The PNG is too large to decode.");
}

struct TContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// libspng reads through this; what the source throws waits here until
// libspng's frames are left.
struct TReading {
    TByteSource* Source;
    std::exception_ptr Failure;
};

// A request counts as met only when all its bytes are there, so short reads are repeated; a source
// that ends earlier gives SPNG_IO_EOF.
int ReadBytes(spng_ctx*, void* user, void* destination, size_t length)
{
    auto* reading = static_cast<TReading*>(user);
    auto* out = static_cast<uint8_t*>(destination);
    try {
        while (length > 0) {
            const size_t count = reading->Source->Read(out, length);
            if (count == 0)
                return SPNG_IO_EOF;
            out += count;
            length -= count;
        }
        return 0;
    } catch (...) {
        // The error code makes libspng return to DecodePng, where check finds the exception and
        // throws it in place of a general decoding error.
        reading->Failure = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

bool HasChunk(int result)
{
    return result == 0;
}

// GDI+ corrects by a gAMA chunk; sRGB's own gamma and a profile's mean the
// colours are as stored. A gamma of about 1 / 2.2 changes nothing.
bool CorrectsGamma(spng_ctx* context)
{
    uint8_t intent = 0;
    spng_iccp profile{};
    double gamma = 0;
    if (HasChunk(spng_get_srgb(context, &intent)) || HasChunk(spng_get_iccp(context, &profile)))
        return false;
    // A gamma of 0.45455 gives 1.00001 and is left alone; 1.0 gives 2.2 and is corrected.
    return HasChunk(spng_get_gama(context, &gamma)) && std::fabs(gamma * 2.2 - 1.0) > 0.01;
}

} // namespace

TPixels DecodePng(TByteSource& source, TFitBox box, uint64_t maxPixels)
{
    const std::unique_ptr<spng_ctx, TContextFree> owner(spng_ctx_new(0));
    if (!owner)
        TooLarge();
    spng_ctx* const context = owner.get();
    TReading reading{&source, nullptr};
    // The source's own exception goes first, since the result then holds no more than a read
    // error. SPNG_EUSER_WIDTH means the limit of MaxPngWidth was passed.
    auto check = [&reading](int result) {
        if (reading.Failure)
            std::rethrow_exception(reading.Failure);
        if (result == SPNG_EMEM || result == SPNG_EUSER_WIDTH)
            TooLarge();
        if (result != 0)
            NotDecoded();
    };
    check(spng_set_png_stream(context, ReadBytes, &reading));
    check(spng_set_chunk_limits(context, MaxChunkBytes, MaxChunkCacheBytes));
    check(spng_set_image_limits(context, MaxPngWidth, INT32_MAX));
    spng_ihdr header{};
    check(spng_get_ihdr(context, &header));
    // Keeps the casts to int below in range.
    if (header.width == 0 || header.height == 0 || header.width > INT32_MAX || header.height > INT32_MAX)
        NotDecoded();
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    spng_trns transparency{};
    const bool alpha = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                       header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       HasChunk(spng_get_trns(context, &transparency));
    const bool interlaced = header.interlace_method == SPNG_INTERLACE_ADAM7;
    // An empty box asks for the picture's own size, so MaxReducedPixels caps only reductions made
    // for views.
    const bool forViews = box.Width > 0 && box.Height > 0;
    const int scale =
        ReductionScaleFor(width, height, box.Width, box.Height, forViews ? std::min(maxPixels, MaxReducedPixels) : maxPixels);
    if (scale == 0)
        TooLarge();

    int flags = SPNG_DECODE_PROGRESSIVE | SPNG_DECODE_TRNS;
    if (CorrectsGamma(context))
        flags |= SPNG_DECODE_GAMMA;
    const int format = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    const size_t pixelBytes = alpha ? 4 : 3;

    std::vector<uint8_t> row;
    std::unique_ptr<TRowReducer> reducer;
    try {
        row.resize(static_cast<size_t>(width) * pixelBytes);
        // An interlaced picture returns to the same target rows in later passes, so its reducer
        // must take pixels in any order.
        reducer = std::make_unique<TRowReducer>(width, height, scale, alpha ? TRowLayout::Rgba : TRowLayout::Rgb,
                                                interlaced);
    } catch (const std::bad_alloc&) {
        TooLarge();
    }
    // With the progressive flag this call only prepares decoding, hence no output buffer; the rows
    // come from spng_decode_row.
    check(spng_decode_image(context, nullptr, 0, format, flags));
    for (;;) {
        spng_row_info info{};
        const int position = spng_get_row_info(context, &info);
        if (position == SPNG_EOI)
            break;
        check(position);
        const int result = spng_decode_row(context, row.data(), row.size());
        // SPNG_EOI comes together with the last row, whose pixels still have to be added before
        // the loop ends.
        if (result != 0 && result != SPNG_EOI)
            check(result);
        // Both numbers are used as indexes below.
        if (info.row_num >= header.height || info.pass > 6)
            NotDecoded();
        // Only this pass's columns are new in the row; adding the others too would count pixels
        // more than once.
        if (interlaced)
            reducer->AddPixels(static_cast<int>(info.row_num), Adam7First[info.pass], Adam7Step[info.pass],
                               row.data());
        else
            reducer->AddRow(static_cast<int>(info.row_num), row.data());
        if (result == SPNG_EOI)
            break;
    }
    return reducer->Finish();
}
