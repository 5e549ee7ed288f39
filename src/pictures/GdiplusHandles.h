#pragma once

#include "gui/Handles.h"

#include <windows.h>

#include <gdiplus.h>

// Owners of GDI+ objects made through the flat API.
using UniqueGdiplusImage = UniqueHandle<Gdiplus::GpImage*, Gdiplus::DllExports::GdipDisposeImage>;
using UniqueGdiplusBitmap = UniqueHandle<Gdiplus::GpBitmap*, Gdiplus::DllExports::GdipDisposeImage>;
using UniqueGdiplusGraphics = UniqueHandle<Gdiplus::GpGraphics*, Gdiplus::DllExports::GdipDeleteGraphics>;

// Keeps the pixels of a bitmap locked; unlocks them when it goes.
class GdiplusBitsLock {
public:
    GdiplusBitsLock() = default;
    GdiplusBitsLock(const GdiplusBitsLock&) = delete;
    GdiplusBitsLock& operator=(const GdiplusBitsLock&) = delete;
    ~GdiplusBitsLock()
    {
        if (Bitmap)
            Gdiplus::DllExports::GdipBitmapUnlockBits(Bitmap, &Data);
    }

    // Data is filled in beforehand for ImageLockModeUserInputBuf.
    Gdiplus::Status Lock(Gdiplus::GpBitmap* bitmap, const Gdiplus::GpRect& rect, UINT mode, Gdiplus::PixelFormat format)
    {
        const Gdiplus::Status status = Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, mode, format, &Data);
        if (status == Gdiplus::Ok)
            Bitmap = bitmap;
        return status;
    }

    Gdiplus::BitmapData Data{};

private:
    Gdiplus::GpBitmap* Bitmap = nullptr;
};
