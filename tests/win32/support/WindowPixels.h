#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// A window's pixels as it paints itself (PrintWindow), 0xRRGGBB, row by row.
struct WindowPixels {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y * Width + x)]; }
};

WindowPixels PixelsOf(HWND window);
