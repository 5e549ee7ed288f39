/*
 * Measures playing time as a sum of stretches. Banked holds the stretches already closed, and
 * Since is the source's reading when the open one began. Stopping folds the open stretch into
 * Banked, so nothing has to tick in between.
 */
#include "game/core/GameClock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string TwoDigits(int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

TGameClock::TGameClock(TTimeSource now) : Now(now ? std::move(now) : TTimeSource(&SteadyMilliseconds)) {}

void TGameClock::Reset(int64_t elapsed)
{
    Banked = elapsed < 0 ? 0 : elapsed;
    IsRunning = false;
}

void TGameClock::SetRunning(bool running)
{
    // A second start would move Since forward and lose the stretch already running.
    if (running == IsRunning)
        return;
    if (running) {
        Since = Now();
    } else {
        // Elapsed counts the open stretch only while IsRunning is still set, so the flag changes
        // last.
        Banked = Elapsed();
    }
    IsRunning = running;
}

void TGameClock::PauseSince(int64_t milliseconds)
{
    if (!IsRunning)
        return;
    const int64_t stopped = Now() - std::max<int64_t>(milliseconds, 0);
    // Started at 1000 and paused at 5000 as of 9000 ago, the stop falls at -4000, before Since,
    // and adds nothing.
    Banked += std::max<int64_t>(stopped - Since, 0);
    IsRunning = false;
}

int64_t TGameClock::Elapsed() const
{
    if (!IsRunning)
        return Banked;
    // A source that went back (it should not) adds nothing.
    const int64_t ran = Now() - Since;
    return Banked + (ran > 0 ? ran : 0);
}

std::string PlayingTimeText(int64_t milliseconds)
{
    const int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    if (hours == 0)
        return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
    return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
}
