#pragma once

#include "gui/Handles.h"

#include <windows.h>

#include <stdexcept>
#include <utility>

// Pens, brushes, bitmaps, fonts and regions: whatever DeleteObject closes.
using UniquePen = UniqueHandle<HPEN, ::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, ::DeleteObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, ::DeleteObject>;
using UniqueFont = UniqueHandle<HFONT, ::DeleteObject>;
using UniqueRegion = UniqueHandle<HRGN, ::DeleteObject>;
// Device contexts made by CreateCompatibleDC.
using UniqueMemoryDc = UniqueHandle<HDC, ::DeleteDC>;
using UniqueEnhancedMetafile = UniqueHandle<HENHMETAFILE, ::DeleteEnhMetaFile>;

// Keeps an object selected into a device context and puts back what was
// selected before, so that the object can be deleted afterwards: an object
// still selected into a DC cannot be.
class ObjectSelection {
public:
    ObjectSelection() = default;
    ObjectSelection(HDC dc, HGDIOBJ object) : Dc(dc), Previous(SelectInto(dc, object)) {}
    ObjectSelection(ObjectSelection&& other) noexcept
        : Dc(std::exchange(other.Dc, nullptr)), Previous(std::exchange(other.Previous, nullptr))
    {
    }
    ObjectSelection& operator=(ObjectSelection&& other) noexcept
    {
        if (this != &other) {
            Restore();
            Dc = std::exchange(other.Dc, nullptr);
            Previous = std::exchange(other.Previous, nullptr);
        }
        return *this;
    }
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;
    ~ObjectSelection() { Restore(); }

    explicit operator bool() const { return Dc != nullptr; }

    // Selects another object in place of the current one; the object that was
    // there before the first selection is still the one put back at the end.
    void Select(HGDIOBJ object) { SelectInto(Dc, object); }

    // Puts the previous object back now.
    void Restore()
    {
        if (Dc)
            ::SelectObject(std::exchange(Dc, nullptr), std::exchange(Previous, nullptr));
    }

private:
    static HGDIOBJ SelectInto(HDC dc, HGDIOBJ object)
    {
        HGDIOBJ previous = ::SelectObject(dc, object);
        if (!previous || previous == HGDI_ERROR)
            throw std::runtime_error("A drawing object could not be selected into a device context.");
        return previous;
    }

    HDC Dc = nullptr;
    HGDIOBJ Previous = nullptr;
};

// The device context of a window from GetDC, released by ReleaseDC.
class WindowDc {
public:
    WindowDc() = default;
    // A null window gives the DC of the whole screen, as GetDC does.
    explicit WindowDc(HWND window) : Window(window), Dc(::GetDC(window))
    {
        if (!Dc)
            throw std::runtime_error("The device context of a window could not be got.");
    }
    WindowDc(WindowDc&& other) noexcept
        : Window(std::exchange(other.Window, nullptr)), Dc(std::exchange(other.Dc, nullptr))
    {
    }
    WindowDc& operator=(WindowDc&& other) noexcept
    {
        if (this != &other) {
            Release();
            Window = std::exchange(other.Window, nullptr);
            Dc = std::exchange(other.Dc, nullptr);
        }
        return *this;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { Release(); }

    HDC Get() const { return Dc; }
    explicit operator bool() const { return Dc != nullptr; }

    void Release()
    {
        if (Dc)
            ::ReleaseDC(std::exchange(Window, nullptr), std::exchange(Dc, nullptr));
    }

private:
    HWND Window = nullptr;
    HDC Dc = nullptr;
};

// The device context of a window's WM_PAINT, from BeginPaint to EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND window) : Window(window), Dc(::BeginPaint(window, &Paint))
    {
        if (!Dc) {
            // EndPaint shows the caret BeginPaint may have hidden; the window is
            // validated all the same, or the system would send WM_PAINT again at
            // once and the failure would be reported without end.
            ::EndPaint(window, &Paint);
            ::ValidateRect(window, nullptr);
            throw std::runtime_error("The device context to paint a window in could not be got.");
        }
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(Window, &Paint); }

    HDC Get() const { return Dc; }
    // The part of the window to paint.
    const RECT& Area() const { return Paint.rcPaint; }

private:
    HWND Window;
    PAINTSTRUCT Paint{};
    HDC Dc;
};
