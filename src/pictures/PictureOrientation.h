#pragma once

#include "pictures/Resample.h"

#include <cstddef>
#include <cstdint>

// The eight ways a camera may have stored a photo, as the orientation tag of
// its Exif data names them: 1 stored upright, 2 mirrored left to right, 3 turned
// half round, 4 mirrored top to bottom, 5 mirrored along the diagonal from the
// top left, 6 to be turned a quarter clockwise, 7 mirrored along the other
// diagonal, 8 to be turned a quarter anticlockwise.
constexpr int UprightOrientation = 1;

// Whether an APP1 segment's content is Exif data.
bool IsExifData(const uint8_t* data, size_t size);

// The orientation tag of Exif data (an APP1 segment's content, beginning
// "Exif\0\0"); 1 when there is none, it is damaged or out of range.
int ExifOrientation(const uint8_t* data, size_t size);

// Orientations 5 to 8 swap width and height.
bool SwapsSides(int orientation);

// The stored pixels turned and mirrored as the orientation says, so that they
// show the picture upright. An orientation outside 1 to 8 leaves them as they are.
void TurnUpright(TPixels& pixels, int orientation);
