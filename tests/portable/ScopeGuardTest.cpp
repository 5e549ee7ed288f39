/*
 * Checks that a ScopeGuard runs its action exactly once when its scope ends, normally or by a
 * throw, and not at all once dismissed, with a counter that outlives the guard.
 */
#include "gui/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace {

// A guard that counts its runs in the given counter.
auto CountingGuard(int& runs)
{
    return ScopeGuard([&runs] { ++runs; });
}

using CountingGuardType = decltype(CountingGuard(std::declval<int&>()));
// A copy would leave two guards for one action, and it would run twice.
static_assert(!std::is_copy_constructible_v<CountingGuardType> && !std::is_copy_assignable_v<CountingGuardType>);
static_assert(std::is_nothrow_move_constructible_v<CountingGuardType>);

} // namespace

TEST(ScopeGuard, RunsItsActionOnceWhenItLeavesItsScope)
{
    int runs = 0;
    {
        const auto guard = CountingGuard(runs);
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ScopeGuard, RunsItsActionWhenAThrowLeavesTheScope)
{
    int runs = 0;
    EXPECT_THROW(
        {
            const auto guard = CountingGuard(runs);
            throw std::runtime_error("Failed.");
        },
        std::runtime_error);
    // Unwinding destroys the guard before the exception is caught, so the count is final here.
    EXPECT_EQ(runs, 1);
}

TEST(ScopeGuard, DismissedRunsNothing)
{
    int runs = 0;
    {
        auto guard = CountingGuard(runs);
        guard.Dismiss();
    }
    EXPECT_EQ(runs, 0);
}

TEST(ScopeGuard, MovedRunsOnceAtTheEndOfItsLastHolder)
{
    int runs = 0;
    {
        auto first = CountingGuard(runs);
        {
            auto second = std::move(first);
            EXPECT_EQ(runs, 0);
        }
        EXPECT_EQ(runs, 1);
    }
    // The first guard has ended too by now, and having been moved from, it added no run.
    EXPECT_EQ(runs, 1);

    // A dismissed guard hands on its dismissal.
    {
        auto first = CountingGuard(runs);
        first.Dismiss();
        auto second = std::move(first);
    }
    EXPECT_EQ(runs, 1);
}
