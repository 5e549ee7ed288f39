#include "support/WindowPixels.h"

#include "gui/GdiHandles.h"

WindowPixels PixelsOf(HWND window)
{
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    WindowPixels shot;
    shot.Width = bounds.right - bounds.left;
    shot.Height = bounds.bottom - bounds.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.Width;
    info.bmiHeader.biHeight = -shot.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!bitmap || !bits || !dc)
        return shot;
    {
        ObjectSelection selected(dc.Get(), bitmap.Get());
        ::PrintWindow(window, dc.Get(), 0);
    }
    const auto* pixels = static_cast<const uint32_t*>(bits);
    shot.Pixels.assign(pixels, pixels + shot.Width * shot.Height);
    for (uint32_t& pixel : shot.Pixels)
        pixel &= 0xFFFFFF;
    return shot;
}
