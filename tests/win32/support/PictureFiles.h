#pragma once

#include "pictures/Resample.h"

#include <cstdint>
#include <functional>
#include <string>

// Writes the pixels (0xAARRGGBB, straight alpha) to a file with GDI+'s own
// encoder for the MIME type: "image/bmp", "image/png", "image/jpeg" and the
// like. GDI+ must be running. std::runtime_error when it cannot.
void SavePicture(const TPixels& picture, const std::string& fileName, const std::string& mimeType);

// Writes bytes as they are, for files that are no pictures.
void WriteFileBytes(const std::string& fileName, const std::string& bytes);

// The colour of a test picture at a point, as 0x00RRGGBB.
using TPictureColor = std::function<uint32_t(int x, int y)>;

// Writes a 24-bit BMP file of the given size and colours, byte by byte as any
// paint program would, without GDI+.
void WriteBmpFile(const std::string& path, int width, int height, const TPictureColor& color);

// A colour that differs from one pixel to the next in both directions, so a
// piece shown shifted or mirrored by a single pixel does not look the same.
uint32_t PatternColor(int x, int y);
