#include "gui/Cursors.h"

#include "gui/Dpi.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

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

// The shape's grid: the pointer's size at 96 dots per inch.
const int DesignCursorSize = 32;

// The shape scaled to the dots per inch, each of its pixels a block of them.
HCURSOR MakeDragCursor(int dpi)
{
    const int size = ScaledToDpi(DesignCursorSize, dpi);
    // The masks' rows are whole 16-bit words.
    const int rowBytes = (size + 15) / 16 * 2;
    std::vector<uint8_t> andMask(static_cast<size_t>(size * rowBytes), 0xFF);
    std::vector<uint8_t> xorMask(static_cast<size_t>(size * rowBytes), 0);
    const int rows = static_cast<int>(sizeof DragShape / sizeof DragShape[0]);
    for (int y = 0; y < size; ++y) {
        const int shapeRow = y * DesignCursorSize / size;
        if (shapeRow >= rows)
            break;
        const std::string_view row = DragShape[shapeRow];
        for (int x = 0; x < size; ++x) {
            const size_t shapeColumn = static_cast<size_t>(x * DesignCursorSize / size);
            const char c = shapeColumn < row.size() ? row[shapeColumn] : ' ';
            if (c == ' ')
                continue;
            const size_t index = static_cast<size_t>(y * rowBytes + x / 8);
            const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
            andMask[index] = static_cast<uint8_t>(andMask[index] & ~bit);
            if (c == '.')
                xorMask[index] = static_cast<uint8_t>(xorMask[index] | bit);
        }
    }
    return ::CreateCursor(::GetModuleHandleW(nullptr), 0, 0, size, size, andMask.data(), xorMask.data());
}

} // namespace

HCURSOR CursorHandle(TCursor cursor, int dpi)
{
    switch (cursor) {
    case TCursor::HandPoint:
        return ::LoadCursorW(nullptr, IDC_HAND);
    case TCursor::NoDrop:
        return ::LoadCursorW(nullptr, IDC_NO);
    case TCursor::Drag: {
        // Made once for each scale; the system frees them with the process.
        static std::map<int, HCURSOR> made;
        auto found = made.find(dpi);
        if (found == made.end())
            found = made.emplace(dpi, MakeDragCursor(dpi)).first;
        return found->second ? found->second : ::LoadCursorW(nullptr, IDC_ARROW);
    }
    case TCursor::Default:
        break;
    }
    return ::LoadCursorW(nullptr, IDC_ARROW);
}
