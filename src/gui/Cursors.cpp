#include "gui/Cursors.h"

#include <array>
#include <cstdint>

namespace {

// The drag pointer: an arrow carrying a small box. 'X' black, '.' white, ' ' transparent.
const char* const DragShape[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX   XXXXXXXXXXXX",
    "           X..........X",
    "           X..........X",
    "           X..........X",
    "           X..........X",
    "           X..........X",
    "           X..........X",
    "           XXXXXXXXXXXX",
};

HCURSOR MakeDragCursor()
{
    constexpr int Size = 32;
    constexpr int RowBytes = Size / 8;
    std::array<uint8_t, Size * RowBytes> andMask{};
    std::array<uint8_t, Size * RowBytes> xorMask{};
    andMask.fill(0xFF);
    for (int y = 0; y < static_cast<int>(sizeof DragShape / sizeof DragShape[0]); ++y)
        for (int x = 0; DragShape[y][x] != '\0' && x < Size; ++x) {
            const char c = DragShape[y][x];
            if (c == ' ')
                continue;
            const size_t index = static_cast<size_t>(y * RowBytes + x / 8);
            const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
            andMask[index] = static_cast<uint8_t>(andMask[index] & ~bit);
            if (c == '.')
                xorMask[index] = static_cast<uint8_t>(xorMask[index] | bit);
        }
    return ::CreateCursor(::GetModuleHandleW(nullptr), 0, 0, Size, Size, andMask.data(), xorMask.data());
}

} // namespace

HCURSOR CursorHandle(TCursor cursor)
{
    switch (cursor) {
    case TCursor::HandPoint:
        return ::LoadCursorW(nullptr, IDC_HAND);
    case TCursor::NoDrop:
        return ::LoadCursorW(nullptr, IDC_NO);
    case TCursor::Drag: {
        // Made once; the system frees it with the process.
        static const HCURSOR drag = MakeDragCursor();
        return drag ? drag : ::LoadCursorW(nullptr, IDC_ARROW);
    }
    case TCursor::Default:
        break;
    }
    return ::LoadCursorW(nullptr, IDC_ARROW);
}
