#include "gui/GdiHandles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

TEST(GdiObjectOwner, DeletesItsObjectOnceWhoeverHoldsIt)
{
    UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const HPEN handle = pen.Get();
    ASSERT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_PEN));
    {
        UniquePen moved(std::move(pen));
        EXPECT_FALSE(pen);
        EXPECT_EQ(moved.Get(), handle);
    }
    EXPECT_EQ(::GetObjectType(handle), 0u);
}

TEST(GdiObjectOwner, DeletesTheObjectItHeldWhenGivenAnother)
{
    UniqueBrush brush(::CreateSolidBrush(RGB(0, 0, 255)));
    const HBRUSH first = brush.Get();
    brush.Reset(::CreateSolidBrush(RGB(0, 255, 0)));
    EXPECT_EQ(::GetObjectType(first), 0u);
    EXPECT_EQ(::GetObjectType(brush.Get()), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(MemoryDcOwner, DeletesTheDc)
{
    HDC handle = nullptr;
    {
        UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
        handle = dc.Get();
        ASSERT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(::GetObjectType(handle), 0u);
}

TEST(ObjectSelection, PutsBackWhatWasSelectedBeforeItsFirstSelection)
{
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    UniquePen red(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    UniquePen blue(::CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    const HGDIOBJ original = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    {
        ObjectSelection selection(dc.Get(), red.Get());
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), red.Get());
        selection.Select(blue.Get());
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), blue.Get());
        ObjectSelection moved(std::move(selection));
        EXPECT_FALSE(selection);
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), blue.Get());
    }
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), original);
}

TEST(ObjectSelection, FailsClearlyForWhatCannotBeSelected)
{
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    HPEN deleted = nullptr;
    {
        UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        deleted = pen.Get();
    }
    const HGDIOBJ original = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    EXPECT_THROW(ObjectSelection(dc.Get(), deleted), std::runtime_error);
    EXPECT_THROW(ObjectSelection(dc.Get(), nullptr), std::runtime_error);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), original);
}

TEST(WindowDc, HoldsTheScreensDcUntilReleased)
{
    WindowDc screen(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(::GetObjectType(screen.Get()), static_cast<DWORD>(OBJ_DC));
    WindowDc moved(std::move(screen));
    EXPECT_FALSE(screen);
    EXPECT_TRUE(moved);
    moved.Release();
    EXPECT_FALSE(moved);
}

namespace {

UniqueWindow ShownWindow()
{
    UniqueWindow window(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr));
    if (window)
        ::ValidateRect(window.Get(), nullptr);
    return window;
}

} // namespace

TEST(PaintDc, PaintsTheInvalidAreaAndLeavesTheWindowValid)
{
    const UniqueWindow window = ShownWindow();
    ASSERT_TRUE(window);
    const RECT invalid{10, 20, 30, 40};
    ::InvalidateRect(window.Get(), &invalid, FALSE);
    ASSERT_TRUE(::GetUpdateRect(window.Get(), nullptr, FALSE));
    {
        const PaintDc dc(window.Get());
        EXPECT_EQ(::GetObjectType(dc.Get()), static_cast<DWORD>(OBJ_DC));
        EXPECT_TRUE(::EqualRect(&dc.Area(), &invalid));
    }
    EXPECT_FALSE(::GetUpdateRect(window.Get(), nullptr, FALSE));
}

TEST(PaintDc, FailsClearlyForAWindowThatIsGone)
{
    HWND gone = nullptr;
    {
        const UniqueWindow window = ShownWindow();
        ASSERT_TRUE(window);
        gone = window.Get();
    }
    ASSERT_FALSE(::IsWindow(gone));
    EXPECT_THROW(PaintDc{gone}, std::runtime_error);
}
