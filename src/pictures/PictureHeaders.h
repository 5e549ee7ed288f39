#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Reads up to size bytes of a file from offset into buffer: how many there were.
using TReadAt = std::function<size_t(uint64_t offset, uint8_t* buffer, size_t size)>;

struct THeaderSize {
    bool Known = false;
    uint64_t Width = 0;
    uint64_t Height = 0;
};

// The size that a GIF (its logical screen), TIFF (its first image), ICO or CUR
// (its largest image, a PNG inside it by the PNG's own header) or BMP file's
// header gives, before anything is decoded; unknown for any other file and
// for a header that is cut short.
THeaderSize PictureSizeFromHeader(const TReadAt& readAt);
