#include "pictures/MyGDIPlus.h"

#include "system/ErrorPlatform.h"
#include "pictures/GdiplusHandles.h"
#include "pictures/PictureFitting.h"

#include "gui/ExtCtrls.h"
#include "text/WideText.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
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

// The whole file when its first bytes are those of a format the program
// decodes itself; nothing for any other file, which GDI+ reads from its name.
std::vector<uint8_t> OwnFormatBytes(const std::wstring& wide, const std::string& fileName)
{
    const UniqueFileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size))
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    uint8_t head[16] = {};
    DWORD read = 0;
    if (!::ReadFile(file.Get(), head, sizeof head, &read, nullptr))
        RaiseLastError("DecodePicture", NotDecoded, fileName);
    if (read == 0)
        RaiseError("DecodePicture", NotDecoded, fileName);
    if (PictureFormatOf(head, read) == TPictureFormat::Other)
        return {};
    // A picture file of a gigabyte is no photograph a 32-bit process could show.
    if (size.QuadPart > (LONGLONG{1} << 30))
        RaiseError("DecodePicture", TooLarge, fileName);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        RaiseError("DecodePicture", TooLarge, fileName);
    }
    std::copy(head, head + read, bytes.begin());
    size_t done = read;
    while (done < bytes.size()) {
        DWORD part = 0;
        const auto wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
        if (!::ReadFile(file.Get(), bytes.data() + done, wanted, &part, nullptr))
            RaiseLastError("DecodePicture", NotDecoded, fileName);
        if (part == 0)
            break; // shorter than it was: what there is goes to the decoder, which says whether it is whole
        done += part;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

TPixels DecodePicture(const std::string& fileName, TFitBox box)
{
    const std::wstring wide = WideFromUtf8(fileName);
    if (wide.empty())
        RaiseError("DecodePicture", NotDecoded, fileName);
    {
        const std::vector<uint8_t> bytes = OwnFormatBytes(wide, fileName);
        if (!bytes.empty()) {
            try {
                return DecodePictureData(bytes.data(), bytes.size(), box);
            } catch (const TPictureDecodeError& error) {
                RaiseError("DecodePicture", error.Reason == TPictureDecodeError::TooLarge ? TooLarge : NotDecoded,
                           fileName);
            }
        }
    }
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

    TPixels pixels;
    try {
        pixels.Argb.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        RaiseError("DecodePicture", TooLarge, fileName);
    }
    pixels.Width = static_cast<int>(width);
    pixels.Height = static_cast<int>(height);
    const INT stride = static_cast<INT>(width * sizeof(uint32_t));

    if (type == ImageTypeBitmap) {
        // GDI+ converts straight into our pixels.
        GdiplusBitsLock lock;
        lock.Data.Width = width;
        lock.Data.Height = height;
        lock.Data.Stride = stride;
        lock.Data.PixelFormat = PixelFormat32bppARGB;
        lock.Data.Scan0 = pixels.Argb.data();
        const GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        if (lock.Lock(static_cast<GpBitmap*>(image.Get()), all, ImageLockModeRead | ImageLockModeUserInputBuf,
                      PixelFormat32bppARGB) != Ok)
            RaiseError("DecodePicture", NotDecoded, fileName);
    } else {
        // A metafile has no pixels of its own: it is drawn at its size onto transparency.
        UniqueGdiplusBitmap target;
        const Status made = GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), stride,
                                                      PixelFormat32bppARGB,
                                                      reinterpret_cast<BYTE*>(pixels.Argb.data()), target.Put());
        UniqueGdiplusGraphics graphics;
        if (made != Ok || !target || GdipGetImageGraphicsContext(target.Get(), graphics.Put()) != Ok)
            RaiseError("DecodePicture", NotDecoded, fileName);
        if (GdipGraphicsClear(graphics.Get(), 0) != Ok ||
            GdipDrawImageRectI(graphics.Get(), image.Get(), 0, 0, static_cast<INT>(width),
                               static_cast<INT>(height)) != Ok ||
            GdipFlush(graphics.Get(), FlushIntentionSync) != Ok)
            RaiseError("DecodePicture", NotDecoded, fileName);
    }
    return pixels;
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
