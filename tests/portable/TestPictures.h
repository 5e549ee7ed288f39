#pragma once

// Pictures of known pixels for the tests, made in memory.
#include "units/Resample.h"

#include <cstdint>
#include <functional>

// A width x height picture whose pixel at (x, y) is pixel(x, y) (0xAARRGGBB).
inline TPixels MakePicture(int width, int height, const std::function<uint32_t(int x, int y)>& pixel)
{
    TPixels picture;
    picture.Width = width;
    picture.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Argb.push_back(pixel(x, y));
    return picture;
}
