#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

// Runs an action when it leaves its scope, on every way out, a throw's too,
// unless it was dismissed first. A move hands the action on: it runs once, at
// the end of the guard that holds it last. The action must not throw, as a
// destructor must not.
template <std::invocable Action>
class ScopeGuard {
public:
    explicit ScopeGuard(Action action) noexcept(std::is_nothrow_move_constructible_v<Action>)
        : Exit(std::move(action))
    {
    }
    ScopeGuard(ScopeGuard&& other) noexcept(std::is_nothrow_move_constructible_v<Action>)
        : Exit(std::move(other.Exit)), Armed(std::exchange(other.Armed, false))
    {
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ScopeGuard& operator=(ScopeGuard&&) = delete;
    ~ScopeGuard()
    {
        if (Armed)
            Exit();
    }

    // The action will not run.
    void Dismiss() noexcept { Armed = false; }

private:
    Action Exit;
    bool Armed = true;
};
