#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Milliseconds on a clock that only goes forward.
using TTimeSource = std::function<int64_t()>;

// The playing time of a game: the time it ran, in milliseconds, counted only
// while it runs.
class TGameClock {
public:
    // Without a source of its own the clock reads the system's steady clock.
    explicit TGameClock(TTimeSource now = {});

    // Stopped, at the given time.
    void Reset(int64_t elapsed = 0);
    // Starts or pauses; the time run so far is kept.
    void SetRunning(bool running);
    // Pauses as of the given time ago: the time since is not counted (never
    // more than the clock ran since it last started).
    void PauseSince(int64_t milliseconds);
    bool Running() const { return IsRunning; }
    int64_t Elapsed() const;

private:
    TTimeSource Now;
    int64_t Banked = 0;
    int64_t Since = 0;
    bool IsRunning = false;
};

// A playing time as the player reads it: minutes and seconds ("7:05"), with
// hours past an hour ("1:02:09"). Parts of a second are not shown.
std::string PlayingTimeText(int64_t milliseconds);
