/*
 * Compares shift states as a whole, by building a state from the wanted members and testing the
 * two for equality.
 */
#include "gui/Input.h"

namespace {

TShiftState StateOf(std::initializer_list<int> members)
{
    TShiftState state;
    // Numbers out of range are skipped, so IsOnlyKey(state, -1) asks the same as IsNoKey(state).
    for (int member : members)
        if (member >= 0 && member < ShiftMemberCount)
            state.Add(static_cast<TShiftMember>(member));
    return state;
}

} // namespace

bool SameShiftState(TShiftState first, TShiftState second)
{
    return first == second;
}

bool IsOnlyKey(TShiftState state, int member)
{
    return SameShiftState(state, StateOf({member}));
}

bool IsOnlyKeys(TShiftState state, int member1, int member2)
{
    return SameShiftState(state, StateOf({member1, member2}));
}

bool IsNoKey(TShiftState state)
{
    return SameShiftState(state, TShiftState{});
}
