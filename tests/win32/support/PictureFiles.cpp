#include "PictureFiles.h"

#include "units/GdiplusHandles.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

std::wstring WideText(const std::string& text)
{
    return std::wstring(text.begin(), text.end()); // test paths and MIME types are ASCII
}

CLSID EncoderFor(const std::string& mimeType)
{
    UINT count = 0;
    UINT size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Ok || size == 0)
        throw std::runtime_error("GDI+ lists no picture encoders.");
    std::vector<uint64_t> buffer((size + sizeof(uint64_t) - 1) / sizeof(uint64_t));
    auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, size, encoders) != Ok)
        throw std::runtime_error("GDI+ cannot list its picture encoders.");
    const std::wstring wanted = WideText(mimeType);
    for (UINT i = 0; i < count; ++i)
        if (encoders[i].MimeType && wanted == encoders[i].MimeType)
            return encoders[i].Clsid;
    throw std::runtime_error("GDI+ has no encoder for " + mimeType + ".");
}

} // namespace

void SavePicture(const TPixels& picture, const std::string& fileName, const std::string& mimeType)
{
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Argb.size() != static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height))
        throw std::invalid_argument("No picture to save.");
    const CLSID encoder = EncoderFor(mimeType);
    // GDI+ reads the pixels where they are; the bitmap must not outlive them.
    std::vector<uint32_t> pixels = picture.Argb;
    GpBitmap* made = nullptr;
    const Status status =
        GdipCreateBitmapFromScan0(picture.Width, picture.Height, picture.Width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(pixels.data()), &made);
    UniqueGdiplusImage bitmap(made);
    if (status != Ok || !bitmap)
        throw std::runtime_error("GDI+ cannot make a bitmap to save.");
    if (GdipSaveImageToFile(bitmap.Get(), WideText(fileName).c_str(), &encoder, nullptr) != Ok)
        throw std::runtime_error("GDI+ cannot save " + fileName + " as " + mimeType + ".");
}

void WriteFileBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("Cannot write " + fileName + ".");
}
