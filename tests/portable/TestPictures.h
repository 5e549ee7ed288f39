#pragma once

// Pictures of known pixels for the tests, made in memory.
#include "pictures/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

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

constexpr uint32_t OpaqueRed = 0xFFFF0000u;
constexpr uint32_t OpaqueGreen = 0xFF00FF00u;
constexpr uint32_t OpaqueBlue = 0xFF0000FFu;
constexpr uint32_t OpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t OpaqueBlack = 0xFF000000u;

// Red, green (top), white and blue (bottom) quadrants: a picture turned,
// mirrored or with its channels swapped shows at once. Marked, its top-left
// eighth is black, so that even a turn that keeps the colours in place moves it.
inline TPixels Quadrants(int width, int height, bool marked = false)
{
    return MakePicture(width, height, [=](int x, int y) {
        if (marked && x < width / 8 && y < height / 8)
            return OpaqueBlack;
        const bool right = x >= width / 2;
        const bool bottom = y >= height / 2;
        return bottom ? (right ? OpaqueBlue : OpaqueWhite) : (right ? OpaqueGreen : OpaqueRed);
    });
}

// Each of the four channels within the tolerance.
inline bool Near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

inline std::string Hex(uint32_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// A photograph's kind of picture: smooth colour, rings, stripes and grain, as
// fine as asked.
struct TPhotoDetail {
    double RingFrequency = 0.05; // radians per pixel
    int StripeWidth = 16;
    int StripeHeight = 26;
    int StripeContrast = 30;
    uint32_t GrainMask = 15; // of the noise added to each pixel
};

inline TPixels PhotoLike(int width, int height, const TPhotoDetail& detail = {})
{
    TPixels picture;
    picture.Width = width;
    picture.Height = height;
    picture.Argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t noise = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const double dx = x - width / 2.0;
            const double dy = y - height / 2.0;
            const double ring = std::sin(std::sqrt(dx * dx + dy * dy) * detail.RingFrequency);
            const int stripes = ((x / detail.StripeWidth + y / detail.StripeHeight) % 2) * detail.StripeContrast;
            const auto grain = static_cast<int>(noise & detail.GrainMask);
            const auto red = static_cast<uint32_t>(std::clamp(x * 160 / width + stripes + grain, 0, 255));
            const auto green = static_cast<uint32_t>(std::clamp(static_cast<int>(110 + 90 * ring) + grain, 0, 255));
            const auto blue = static_cast<uint32_t>(std::clamp(y * 200 / height + 40 - stripes, 0, 255));
            picture.Argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    return picture;
}
