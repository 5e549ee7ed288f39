#pragma once

// The benchmarks' photos: detail everywhere, as in a photograph, so that a
// decoder has real work. Each is made in a process of its own, so that its
// memory does not count in the figures of the process that loads it.
#include "pictures/Resample.h"

#include <string>

// The switch a benchmark program takes to make a photo: FILE MEGAPIXELS KIND.
inline const char MakeSwitch[] = "--make-picture";

// 12 megapixels are 4000 x 3000, 48 are 8000 x 6000.
int PhotoWidth(int megapixels);
int PhotoHeight(int megapixels);

// Fine stripes, rings and grain over smooth colour.
TPixels DetailedPattern(int width, int height);

// In the process started with MakeSwitch: writes the photo as the kind says.
// A MIME type ("image/jpeg", "image/bmp", "image/gif", "image/tiff", ...) has
// GDI+'s encoder write it; "png" is a PNG at zlib's default level, "png-9"
// one at level 9 with Paeth filters only, "png-rgba" one with alpha,
// "png-palette" one of 216 colours, "webp-lossless" and "jpeg-progressive"
// what they say, by the encoders of the libraries the program decodes with.
// The exit code.
int MakeBenchPicture(const std::string& file, int megapixels, const std::string& kind);

// Starts this program with MakeSwitch and waits for the photo.
void MakePictureAside(const std::string& file, int megapixels, const std::string& kind);
