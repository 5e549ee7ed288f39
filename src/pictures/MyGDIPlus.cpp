#include "pictures/MyGDIPlus.h"

#include "system/ErrorPlatform.h"
#include "pictures/GdiplusHandles.h"
#include "pictures/PictureFitting.h"
#include "pictures/PictureHeaders.h"
#include "pictures/RowReducer.h"

#include "gui/ExtCtrls.h"
#include "text/WideText.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const char NotDecoded[] = "Picture cannot be decoded.";
const char TooLarge[] = "Picture is too large.";
// The patterns of the formats the program decodes itself, should GDI+ not list them.
const char* const OwnDecoderPatterns[] = {"*.webp"};

// A decoder's patterns in lower case; empty for none.
std::string LowerCasePatterns(const wchar_t* patterns)
{
    std::wstring lower = patterns ? patterns : L"";
    if (!lower.empty())
        ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return Utf8FromWide(lower);
}

bool ListsPattern(const std::string& list, const std::string& pattern)
{
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (list.compare(start, end - start, pattern) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TCodecService::TCodecService()
{
    GdiplusStartupInput input; // version 1, no debug callback, nothing suppressed
    const Status status = GdiplusStartup(&GdiplusToken, &input, nullptr);
    if (status != Ok)
        RaiseError("TCodecService::TCodecService", "The picture codec service cannot be started.",
                   std::to_string(static_cast<int>(status)));
}

TCodecService::~TCodecService()
{
    GdiplusShutdown(GdiplusToken);
}

std::string GetPictureExtensionsAsFilter()
{
    std::string list;
    TrapErrors("GetPictureExtensionsAsFilter", [&list] {
        UINT count = 0;
        UINT size = 0;
        Status status = GdipGetImageDecodersSize(&count, &size);
        if (status != Ok)
            RaiseError("GetPictureExtensionsAsFilter", "The picture decoders cannot be listed.",
                       std::to_string(static_cast<int>(status)));
        if (size == 0 || count == 0)
            return;
        // The descriptions are followed by the texts they point to, in the same buffer.
        std::vector<uint64_t> buffer((size + sizeof(uint64_t) - 1) / sizeof(uint64_t));
        auto* decoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
        status = GdipGetImageDecoders(count, size, decoders);
        if (status != Ok)
            RaiseError("GetPictureExtensionsAsFilter", "The picture decoders cannot be listed.",
                       std::to_string(static_cast<int>(status)));
        for (UINT i = 0; i < count; ++i) {
            if (i > 0)
                list += ';';
            list += LowerCasePatterns(decoders[i].FilenameExtension);
        }
    });
    Err.Raised = false;
    // An empty list lets every name through to the decoders; it stays empty.
    if (!list.empty())
        for (const char* pattern : OwnDecoderPatterns)
            if (!ListsPattern(list, pattern))
                list += ";" + std::string(pattern);
    return list;
}

namespace {

// The bytes of a picture file, read through a buffer from its start; the
// first ones are those read already to tell its format.
class TFileBytes : public TByteSource {
public:
    TFileBytes(HANDLE file, const std::string& fileName, const uint8_t* head, size_t headSize)
        : File(file), FileName(fileName), Buffer(head, head + headSize)
    {
    }

    size_t Read(uint8_t* buffer, size_t size) override
    {
        if (Next == Buffer.size()) {
            Buffer.resize(BufferBytes);
            DWORD read = 0;
            if (!::ReadFile(File, Buffer.data(), BufferBytes, &read, nullptr))
                RaiseLastError("DecodePicture", NotDecoded, FileName);
            Buffer.resize(read);
            Next = 0;
        }
        const size_t count = std::min(size, Buffer.size() - Next);
        std::copy_n(Buffer.data() + Next, count, buffer);
        Next += count;
        return count;
    }

private:
    static constexpr DWORD BufferBytes = 256 * 1024;
    HANDLE File;
    const std::string& FileName;
    std::vector<uint8_t> Buffer;
    size_t Next = 0;
};

// The rest of the file after its first bytes, all of it in memory.
std::vector<uint8_t> WholeFile(HANDLE file, const std::string& fileName, const uint8_t* head, size_t headSize)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    // A picture file of a gigabyte is no photograph a 32-bit process could show.
    if (size.QuadPart > (LONGLONG{1} << 30))
        RaiseError("DecodePicture", TooLarge, fileName);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(std::max(static_cast<size_t>(size.QuadPart), headSize));
    } catch (const std::bad_alloc&) {
        RaiseError("DecodePicture", TooLarge, fileName);
    }
    std::copy(head, head + headSize, bytes.begin());
    size_t done = headSize;
    while (done < bytes.size()) {
        DWORD part = 0;
        const auto wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
        if (!::ReadFile(file, bytes.data() + done, wanted, &part, nullptr))
            RaiseLastError("DecodePicture", NotDecoded, fileName);
        if (part == 0)
            break; // shorter than it was: what there is goes to the decoder, which says whether it is whole
        done += part;
    }
    bytes.resize(done);
    return bytes;
}

// GDI+ keeps much of what it took for a picture it had no memory for (Wine's
// about 512 MB): one whose header says it is too large never reaches it.
void RefuseWhatGdiplusCannotHold(HANDLE file, const std::string& fileName)
{
    const THeaderSize size = PictureSizeFromHeader([file, &fileName](uint64_t offset, uint8_t* buffer, size_t count) {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD read = 0;
        if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
            !::ReadFile(file, buffer, static_cast<DWORD>(count), &read, nullptr))
            RaiseLastError("DecodePicture", NotDecoded, fileName);
        return static_cast<size_t>(read);
    });
    if (size.Known && (size.Width * size.Height > MaxPicturePixels || size.Width > INT32_MAX / 4 ||
                       size.Height > INT32_MAX / 4))
        RaiseError("DecodePicture", TooLarge, fileName);
}

// The program's own decoders, for the formats they read: their pixels, or
// nothing for a file that GDI+ is to decode.
std::optional<TPixels> DecodeOwnFormat(const std::wstring& wide, const std::string& fileName, TFitBox box)
{
    const UniqueFileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    // Enough to tell a BMP the program reads from one it leaves to GDI+.
    uint8_t head[80] = {};
    DWORD read = 0;
    if (!::ReadFile(file.Get(), head, sizeof head, &read, nullptr))
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    if (read == 0)
        RaiseError("DecodePicture", NotDecoded, fileName);
    const TPictureFormat format = PictureFormatOf(head, read);
    if (format == TPictureFormat::Other) {
        RefuseWhatGdiplusCannotHold(file.Get(), fileName);
        return std::nullopt;
    }
    try {
        if (ReadsAsItGoes(format)) {
            TFileBytes bytes(file.Get(), fileName, head, read);
            return DecodePictureFrom(format, bytes, box);
        }
        const std::vector<uint8_t> bytes = WholeFile(file.Get(), fileName, head, read);
        return DecodePictureData(bytes.data(), bytes.size(), box);
    } catch (const TPictureDecodeError& error) {
        RaiseError("DecodePicture", error.Reason == TPictureDecodeError::TooLarge ? TooLarge : NotDecoded, fileName);
    }
}

// A bitmap's pixels, band by band into its reduction for the box: the
// picture is never held twice at full size.
TPixels ReducedBitmap(GpBitmap* bitmap, int width, int height, TFitBox box, const std::string& fileName)
{
    const bool forViews = box.Width > 0 && box.Height > 0;
    const int scale = ReductionScaleFor(width, height, box.Width, box.Height,
                                        forViews ? MaxReducedPixels : MaxPicturePixels);
    if (scale == 0)
        RaiseError("DecodePicture", TooLarge, fileName);
    const int bandRows = std::clamp((1 << 20) / width, 1, height);
    try {
        TRowReducer reducer(width, height, scale, TRowLayout::Bgra, false);
        std::vector<uint32_t> band(static_cast<size_t>(width) * static_cast<size_t>(bandRows));
        for (int top = 0; top < height; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            // GDI+ converts straight into the band.
            GdiplusBitsLock lock;
            lock.Data.Width = static_cast<UINT>(width);
            lock.Data.Height = static_cast<UINT>(rows);
            lock.Data.Stride = static_cast<INT>(width * sizeof(uint32_t));
            lock.Data.PixelFormat = PixelFormat32bppARGB;
            lock.Data.Scan0 = band.data();
            const GpRect part(0, top, width, rows);
            if (lock.Lock(bitmap, part, ImageLockModeRead | ImageLockModeUserInputBuf, PixelFormat32bppARGB) != Ok)
                RaiseError("DecodePicture", NotDecoded, fileName);
            for (int row = 0; row < rows; ++row)
                reducer.AddRow(top + row,
                               reinterpret_cast<const uint8_t*>(band.data() + static_cast<size_t>(row) * width));
        }
        return reducer.Finish();
    } catch (const std::bad_alloc&) {
        RaiseError("DecodePicture", TooLarge, fileName);
    }
}

} // namespace

TPixels DecodePicture(const std::string& fileName, TFitBox box)
{
    const std::wstring wide = WideFromUtf8(fileName);
    if (wide.empty())
        RaiseError("DecodePicture", NotDecoded, fileName);
    if (std::optional<TPixels> pixels = DecodeOwnFormat(wide, fileName, box))
        return std::move(*pixels);
    UniqueGdiplusImage image;
    const Status loadStatus = GdipLoadImageFromFile(wide.c_str(), image.Put());
    if (loadStatus == OutOfMemory)
        RaiseError("DecodePicture", TooLarge, fileName);
    if (loadStatus != Ok || !image)
        RaiseError("DecodePicture", NotDecoded, fileName);

    UINT width = 0;
    UINT height = 0;
    ImageType type = ImageTypeUnknown;
    if (GdipGetImageWidth(image.Get(), &width) != Ok || GdipGetImageHeight(image.Get(), &height) != Ok ||
        GdipGetImageType(image.Get(), &type) != Ok || width == 0 || height == 0)
        RaiseError("DecodePicture", NotDecoded, fileName);
    if (static_cast<uint64_t>(width) * height > MaxPicturePixels || width > INT32_MAX / 4)
        RaiseError("DecodePicture", TooLarge, fileName);
    if (type == ImageTypeBitmap)
        return ReducedBitmap(static_cast<GpBitmap*>(image.Get()), static_cast<int>(width), static_cast<int>(height),
                             box, fileName);

    // A metafile has no pixels of its own: it is drawn at its size onto transparency.
    TPixels pixels;
    try {
        pixels.Argb.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        RaiseError("DecodePicture", TooLarge, fileName);
    }
    pixels.Width = static_cast<int>(width);
    pixels.Height = static_cast<int>(height);
    const INT stride = static_cast<INT>(width * sizeof(uint32_t));
    UniqueGdiplusBitmap target;
    const Status made = GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), stride,
                                                  PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.Argb.data()),
                                                  target.Put());
    UniqueGdiplusGraphics graphics;
    if (made != Ok || !target || GdipGetImageGraphicsContext(target.Get(), graphics.Put()) != Ok)
        RaiseError("DecodePicture", NotDecoded, fileName);
    if (GdipGraphicsClear(graphics.Get(), 0) != Ok ||
        GdipDrawImageRectI(graphics.Get(), image.Get(), 0, 0, static_cast<INT>(width), static_cast<INT>(height)) !=
            Ok ||
        GdipFlush(graphics.Get(), FlushIntentionSync) != Ok)
        RaiseError("DecodePicture", NotDecoded, fileName);
    return pixels;
}

void WithinPictureMemory(ErrorPlace place, const std::string& fileName, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        RaiseError(place, TooLarge, fileName);
    }
}

std::unique_ptr<TBitmap> ResampledPicture(const TPixels& picture, int width, int height)
{
    if (picture.Width > 0 && picture.Height > 0 &&
        static_cast<uint64_t>(picture.Width) * static_cast<uint64_t>(picture.Height) != picture.Argb.size())
        throw std::invalid_argument("The picture's pixels do not match its size.");
    auto bitmap = std::make_unique<TBitmap>(width, height);
    if (width > 0 && height > 0)
        ResampleOverBlack(picture, bitmap->ScanLine(0), width, height, static_cast<size_t>(width));
    return bitmap;
}

namespace {

// The common steps of both loads: the cut is worked out before anything
// changes, so a bad argument leaves the old control in place.
TPictureCut LoadFittedPicture(TWinControl* parent, int left, int top, TImage*& image, const TPixels& picture,
                              bool enlarge, int maxWidth, int maxHeight,
                              const std::function<TPictureCut(int, int)>& cutFitted)
{
    if (!parent)
        throw std::invalid_argument("A picture needs a parent control.");
    int fittedWidth = 0;
    int fittedHeight = 0;
    FitPictureSize(FittingWidth(picture), FittingHeight(picture), maxWidth, maxHeight, enlarge, fittedWidth,
                   fittedHeight);
    const TPictureCut cut = cutFitted(fittedWidth, fittedHeight);
    std::unique_ptr<TBitmap> pixels = ResampledPicture(picture, cut.Width, cut.Height);

    if (image) {
        parent->DestroyChild(image);
        image = nullptr;
    }
    // New controls are hidden until they show the picture.
    // The place and size are pixels: the cut is of the screen's, not of the design.
    image = parent->Add<TImage>(0, 0, 0, 0);
    image->SetBounds(left, top, cut.Width, cut.Height);
    image->TakePicture(std::move(pixels));
    image->SetVisible(true);
    return cut;
}

} // namespace

void LoadPictureByPieceSize(TWinControl* parent, int left, int top, TImage*& image, const TPixels& picture,
                            bool enlarge, int maxWidth, int maxHeight, int pieceWidth, int pieceHeight, int maxColumns,
                            int maxRows, int& columns, int& rows)
{
    Err.Raised = false;
    const TPictureCut cut =
        LoadFittedPicture(parent, left, top, image, picture, enlarge, maxWidth, maxHeight,
                          [&](int fittedWidth, int fittedHeight) {
                              return CutToPieceSize(fittedWidth, fittedHeight, pieceWidth, pieceHeight, maxColumns,
                                                    maxRows);
                          });
    columns = cut.Columns;
    rows = cut.Rows;
}

void LoadPictureByGridSize(TWinControl* parent, int left, int top, TImage*& image, const TPixels& picture,
                           bool enlarge, int maxWidth, int maxHeight, int columns, int rows)
{
    Err.Raised = false;
    LoadFittedPicture(parent, left, top, image, picture, enlarge, maxWidth, maxHeight,
                      [&](int fittedWidth, int fittedHeight) {
                          return CutToGridSize(fittedWidth, fittedHeight, columns, rows);
                      });
}
