#pragma once

#include "units/Resample.h"

#include <string>

// Writes the pixels (0xAARRGGBB, straight alpha) to a file with GDI+'s own
// encoder for the MIME type: "image/bmp", "image/png", "image/jpeg" and the
// like. GDI+ must be running. std::runtime_error when it cannot.
void SavePicture(const TPixels& picture, const std::string& fileName, const std::string& mimeType);

// Writes bytes as they are, for files that are no pictures.
void WriteFileBytes(const std::string& fileName, const std::string& bytes);
