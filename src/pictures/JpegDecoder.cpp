#include "pictures/JpegDecoder.h"

#include "pictures/PictureFitting.h"
#include "pictures/PictureOrientation.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

// jpeglib.h first: its configuration decides which messages jerror.h has.
#include <jpeglib.h>

#include <jerror.h>

// libjpeg reports a failure by calling its error exit, which must not return.
// Ours jumps back to the call that started the step (Guarded below). That
// jump crosses only libjpeg's frames and the steps' own, which therefore hold
// nothing that needs destroying: every C++ object lives outside the steps.

namespace {

// The coefficients of a progressive JPEG are held whole: libjpeg may keep
// this much, or 8 bytes for each pixel allowed if that is less. Beyond it a
// picture is refused as too large.
constexpr uint64_t MaxDecoderMemory = uint64_t{384} << 20;
// A real progressive JPEG has about ten scans; thousands only make work.
constexpr int MaxScans = 1000;

struct TJpegFailure {
    jpeg_error_mgr Manager; // first: libjpeg's pointer to it is a pointer to this
    std::jmp_buf Jump;
    bool TooLarge;
};

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto* failure = reinterpret_cast<TJpegFailure*>(info->err);
    const int code = info->err->msg_code;
    failure->TooLarge = code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ||
                        code == JERR_IMAGE_TOO_BIG || code == JERR_WIDTH_OVERFLOW;
    std::longjmp(failure->Jump, 1);
}

// Warnings that mean pixels are missing or wrong; the others (extra bytes
// between segments, unknown marker versions) are common in good photos.
bool DamagesPixels(int code)
{
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC;
}

void EmitMessage(j_common_ptr info, int level)
{
    if (level < 0) {
        if (DamagesPixels(info->err->msg_code))
            ErrorExit(info);
        ++info->err->num_warnings;
    }
}

// Nothing goes to the console.
void OutputMessage(j_common_ptr) {}

void ProgressMonitor(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        info->err->msg_code = JERR_BAD_PROGRESSION;
        ErrorExit(info);
    }
}

// A step of libjpeg's work, on plain data only.
using TStep = void (*)(j_decompress_ptr info, void* context);

bool Guarded(j_decompress_ptr info, TStep step, void* context)
{
    auto* failure = reinterpret_cast<TJpegFailure*>(info->err);
    if (setjmp(failure->Jump))
        return false;
    step(info, context);
    return true;
}

struct TSource {
    const uint8_t* Data;
    size_t Size;
};

void ReadHeader(j_decompress_ptr info, void* context)
{
    const auto* source = static_cast<const TSource*>(context);
    jpeg_mem_src(info, source->Data, static_cast<unsigned long>(source->Size));
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
}

void Start(j_decompress_ptr info, void*)
{
    jpeg_start_decompress(info);
}

struct TRows {
    uint32_t* Pixels;
    JSAMPLE* Cmyk; // a row of CMYK samples, for CMYK output
};

// CMYK as the ink covers it; Adobe's programs store it inverted.
inline uint32_t CmykToArgb(const JSAMPLE* p, bool inverted)
{
    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    const auto channel = [k](unsigned value) { return (value * k + 127) / 255; };
    return 0xFF000000u | (channel(c) << 16) | (channel(m) << 8) | channel(y);
}

void ReadRows(j_decompress_ptr info, void* context)
{
    const auto* rows = static_cast<const TRows*>(context);
    const JDIMENSION width = info->output_width;
    while (info->output_scanline < info->output_height) {
        uint32_t* out = rows->Pixels + static_cast<size_t>(info->output_scanline) * width;
        JSAMPROW row = rows->Cmyk ? rows->Cmyk : reinterpret_cast<JSAMPROW>(out);
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            ERREXIT(info, JERR_TOO_LITTLE_DATA);
        if (rows->Cmyk)
            for (JDIMENSION x = 0; x < width; ++x)
                out[x] = CmykToArgb(rows->Cmyk + size_t{x} * 4, info->saw_Adobe_marker);
    }
}

int OrientationOf(j_decompress_ptr info)
{
    // APP1 holds XMP too; the first Exif segment is the photo's own.
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && IsExifData(marker->data, marker->data_length))
            return ExifOrientation(marker->data, marker->data_length);
    return UprightOrientation;
}

// Owns libjpeg's state for one decoding.
class TDecompression {
public:
    TDecompression()
    {
        Info.err = jpeg_std_error(&Failure.Manager);
        Failure.Manager.error_exit = ErrorExit;
        Failure.Manager.emit_message = EmitMessage;
        Failure.Manager.output_message = OutputMessage;
        Failure.TooLarge = false;
        Progress.progress_monitor = ProgressMonitor;
    }
    ~TDecompression()
    {
        if (Created)
            jpeg_destroy_decompress(&Info);
    }
    TDecompression(const TDecompression&) = delete;
    TDecompression& operator=(const TDecompression&) = delete;

    void Create(uint64_t memory)
    {
        if (!Guarded(&Info, [](j_decompress_ptr info, void*) { jpeg_create_decompress(info); }, nullptr))
            Fail();
        Created = true;
        Info.mem->max_memory_to_use = static_cast<long>(memory);
        Info.progress = &Progress;
    }

    void Run(TStep step, void* context)
    {
        if (!Guarded(&Info, step, context))
            Fail();
    }

    [[noreturn]] void Fail() const
    {
        if (Failure.TooLarge)
            throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The JPEG needs more memory than there is.");
        throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "The JPEG data is damaged or cut short.");
    }

    jpeg_decompress_struct Info{};

private:
    TJpegFailure Failure{};
    jpeg_progress_mgr Progress{};
    bool Created = false;
};

int ScaledSide(int side, int scale)
{
    return (side + scale - 1) / scale;
}

} // namespace

int JpegScaleFor(int width, int height, int orientation, TFitBox box)
{
    if (width <= 0 || height <= 0 || box.Width <= 0 || box.Height <= 0)
        return 1;
    const bool swapped = SwapsSides(orientation);
    const int uprightWidth = swapped ? height : width;
    const int uprightHeight = swapped ? width : height;
    int fittedWidth = 0;
    int fittedHeight = 0;
    FitPictureSize(uprightWidth, uprightHeight, box.Width, box.Height, true, fittedWidth, fittedHeight);
    for (const int scale : JpegScales)
        if (ScaledSide(uprightWidth, scale) >= fittedWidth && ScaledSide(uprightHeight, scale) >= fittedHeight)
            return scale;
    return 1;
}

TPixels DecodeJpeg(const uint8_t* data, size_t size, TFitBox box, uint64_t maxPixels)
{
    if (!data || size == 0 || size > (size_t{1} << 30))
        throw TPictureDecodeError(TPictureDecodeError::NotDecoded, "There is no JPEG data.");
    TDecompression jpeg;
    jpeg.Create(std::min(MaxDecoderMemory, std::max<uint64_t>(maxPixels, 1) * 8));
    TSource source{data, size};
    jpeg.Run(ReadHeader, &source);
    jpeg_decompress_struct& info = jpeg.Info;
    if (info.image_width == 0 || info.image_height == 0)
        jpeg.Fail();

    const int width = static_cast<int>(info.image_width);
    const int height = static_cast<int>(info.image_height);
    const int orientation = OrientationOf(&info);
    const int scale = JpegScaleFor(width, height, orientation, box);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    if (!cmyk && info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
        info.jpeg_color_space != JCS_RGB)
        jpeg.Fail();
    // The size is known before anything large is made.
    const uint64_t pixelCount =
        uint64_t{static_cast<unsigned>(ScaledSide(width, scale))} * static_cast<unsigned>(ScaledSide(height, scale));
    if (pixelCount > maxPixels)
        throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The JPEG is too large to decode.");
    jpeg.Run(Start, nullptr);

    TPixels pixels;
    std::vector<JSAMPLE> cmykRow;
    try {
        pixels.Argb.resize(static_cast<size_t>(info.output_width) * info.output_height);
        if (cmyk)
            cmykRow.resize(static_cast<size_t>(info.output_width) * 4);
    } catch (const std::bad_alloc&) {
        throw TPictureDecodeError(TPictureDecodeError::TooLarge, "The JPEG is too large to decode.");
    }
    pixels.Width = static_cast<int>(info.output_width);
    pixels.Height = static_cast<int>(info.output_height);
    pixels.PictureWidth = width;
    pixels.PictureHeight = height;
    pixels.Scale = scale;
    TRows rows{pixels.Argb.data(), cmyk ? cmykRow.data() : nullptr};
    jpeg.Run(ReadRows, &rows);
    TurnUpright(pixels, orientation);
    return pixels;
}
