#pragma once

// JPEG, WebP, PNG and BMP files of known pixels for the tests, made in memory with
// the encoders of the libraries the program decodes with.
#include "pictures/Resample.h"

#include <cstdint>
#include <functional>
#include <string>

struct TJpegOptions {
    int Quality = 95;
    bool Progressive = false;
    bool Arithmetic = false;
    // Stored as one grey channel, or as Adobe's inverted CMYK.
    bool Grey = false;
    bool Cmyk = false;
    // Chroma at full resolution (4:4:4) rather than halved both ways (4:2:0).
    bool FullChroma = false;
    // A restart marker after every so many rows of blocks; 0 for none.
    int RestartRows = 0;
    // The orientation tag of an Exif segment; 0 for no Exif segment.
    int Orientation = 0;
    bool BigEndianExif = false;
};

// The picture's pixels (their alpha ignored) as a JPEG file's bytes.
std::string EncodeJpeg(const TPixels& picture, const TJpegOptions& options = {});

// A width x height picture whose pixel (x, y) is pixel(x, y), made row by row
// as it is encoded: pictures too large to hold whole.
std::string EncodeJpeg(int width, int height, const std::function<uint32_t(int x, int y)>& pixel,
                       const TJpegOptions& options = {});

// The picture, alpha included, as a WebP file's bytes: lossless, or lossy at the quality.
std::string EncodeWebp(const TPixels& picture, bool lossless, float quality = 90);

// The pixels stored as a camera held at the orientation would store them:
// what TurnUpright with that orientation makes upright again.
TPixels StoredAs(const TPixels& upright, int orientation);

// Exif data (an APP1 segment's content) holding the orientation tag alone.
std::string ExifWithOrientation(int orientation, bool bigEndian);

// The JPEG with its frame header claiming width x height, its data still
// that of the picture encoded; empty for bytes with no frame header.
std::string JpegClaimingSize(std::string jpeg, int width, int height);

// The JPEG with its entropy-coded data overwritten with noise.
std::string JpegWithDamagedData(std::string jpeg);

// A lossless WebP of a small picture whose header claims width x height (up to 16384 each).
std::string WebpClaimingSize(int width, int height);

// How a PNG stores its pixels.
struct TPngOptions {
    // 0 grey, 2 colour, 3 palette, 4 grey with alpha, 6 colour with alpha.
    int ColourType = 2;
    // 1, 2, 4 or 8 for grey and palette, 8 or 16 for the others and grey.
    int BitDepth = 8;
    bool Interlaced = false;
    // zlib's level (-1 its default) and the only row filter used (0 to 4:
    // none, sub, up, average, Paeth), or each row's best (-1).
    int CompressionLevel = -1;
    int Filter = -1;
    // A tRNS chunk: the palette's alphas, or for grey and colour the colour
    // of the first fully transparent pixel, which all of them are then given.
    bool Transparency = false;
    // A gAMA chunk with this gamma (0 for none), an sRGB chunk.
    double Gamma = 0;
    bool Srgb = false;
};

// The picture as a PNG's bytes: grey from its colours, a palette of its
// colours (at most 2^BitDepth of them), alpha without tRNS only where the
// colour type has it. Samples of fewer bits are the 8-bit ones' top bits, of
// 16 bits the 8-bit ones times 257.
std::string EncodePng(const TPixels& picture, const TPngOptions& options = {});

// A width x height picture whose pixel (x, y) is pixel(x, y), made row by row
// as it is encoded (colour and grey types only, no tRNS): pictures too large
// to hold whole.
std::string EncodePng(int width, int height, const std::function<uint32_t(int x, int y)>& pixel,
                      const TPngOptions& options = {});

// What the PNG of the picture decodes to at full size: the picture's pixels as
// the options store them.
TPixels AsStoredInPng(const TPixels& picture, const TPngOptions& options);

// How a BMP stores its pixels.
struct TBmpOptions {
    // 1, 4 or 8 (a palette of the picture's colours), 16 (5-5-5, or with
    // Fields 5-6-5), 24 or 32 (its fourth byte the alpha, which GDI+ ignores).
    int Bits = 24;
    bool Fields = false;
    bool TopDown = false;
    // 12 (OS/2 1.x), 40, 108 or 124.
    int HeaderBytes = 40;
};

// The picture as a BMP file's bytes, written by hand as paint programs write them.
std::string EncodeBmp(const TPixels& picture, const TBmpOptions& options = {});

// What the BMP of the picture decodes to: opaque, the colours as the bits keep them.
TPixels AsStoredInBmp(const TPixels& picture, const TBmpOptions& options);
