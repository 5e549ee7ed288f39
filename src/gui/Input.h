#pragma once

#include "gui/ShiftState.h"

// Comparisons of shift states. Members are numbered 0 to 6 (Shift, Alt, Ctrl,
// Left, Right, Middle, Double); a number outside that adds no member.
bool SameShiftState(TShiftState first, TShiftState second);
bool IsOnlyKey(TShiftState state, int member);
bool IsOnlyKeys(TShiftState state, int member1, int member2);
bool IsNoKey(TShiftState state);

constexpr int ShiftMemberNumber(TShiftMember member)
{
    return static_cast<int>(member);
}
