#pragma once

// JPEG and WebP files of known pixels for the tests, made in memory with the
// encoders of the libraries the program decodes with.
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
