#include "PictureFiles.h"

#include "text/WideText.h"
#include "pictures/GdiplusHandles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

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
    const std::wstring wanted = WideFromUtf8(mimeType);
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
    UniqueGdiplusBitmap bitmap;
    const Status status =
        GdipCreateBitmapFromScan0(picture.Width, picture.Height, picture.Width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(pixels.data()), bitmap.Put());
    if (status != Ok || !bitmap)
        throw std::runtime_error("GDI+ cannot make a bitmap to save.");
    if (GdipSaveImageToFile(bitmap.Get(), WideFromUtf8(fileName).c_str(), &encoder, nullptr) != Ok)
        throw std::runtime_error("GDI+ cannot save " + fileName + " as " + mimeType + ".");
}

void WriteFileBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream file(std::filesystem::path(WideFromUtf8(fileName)), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("Cannot write " + fileName + ".");
}

namespace {

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

void WriteBmpFile(const std::string& path, int width, int height, const TPictureColor& color)
{
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes;
    bytes.reserve(54 + pixelBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    PutLittleEndian(bytes, 54 + pixelBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<uint32_t>(height), 4); // bottom-up rows
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, pixelBytes, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = bytes.size();
        for (int x = 0; x < width; ++x) {
            const uint32_t c = color(x, y);
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
            bytes.push_back(static_cast<uint8_t>(c >> 16));
        }
        while (bytes.size() - rowStart < rowBytes)
            bytes.push_back(0);
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(WideFromUtf8(path).c_str(), L"wb"), &std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw std::runtime_error("The test picture " + path + " could not be written.");
}

uint32_t PatternColor(int x, int y)
{
    const uint32_t red = static_cast<uint32_t>(x * 7 + y * 3) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(x * 13 + y * 29) & 0xFF;
    const uint32_t blue = static_cast<uint32_t>((x * y) ^ (x + y * 5)) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}
