// A bitmap takes memory where it is drawn on, not for all its pixels at once:
// the views of a window that shows no picture yet cost next to nothing.
#include "gui/Graphics.h"

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

namespace {

double ResidentMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

} // namespace

TEST(BitmapMemory, IsTakenWhereTheBitmapIsDrawnOn)
{
    const double before = ResidentMegabytes();
    // 64 MB of pixels, made and made larger, all black and none drawn.
    TBitmap bitmap(4000, 4000);
    bitmap.SetSize(4096, 4096);
    EXPECT_LT(ResidentMegabytes() - before, 8.0);
    EXPECT_EQ(bitmap.Pixel(4095, 4095), clBlack);
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);

    // Drawn on, a quarter of it is taken; made larger, it keeps what was drawn.
    bitmap.Canvas().FillRect({0, 0, 4096, 1024}, clWhite);
    const double drawn = ResidentMegabytes() - before;
    EXPECT_GT(drawn, 12.0);
    bitmap.SetSize(4100, 4100);
    EXPECT_EQ(bitmap.Pixel(4095, 1023), clWhite);
    EXPECT_EQ(bitmap.Pixel(4095, 1024), clBlack);
    EXPECT_EQ(bitmap.Pixel(4099, 4099), clBlack);
}
