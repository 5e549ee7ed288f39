#include "gui/Input.h"

#include <gtest/gtest.h>

namespace {

const int Shift = ShiftMemberNumber(TShiftMember::Shift);
const int Alt = ShiftMemberNumber(TShiftMember::Alt);
const int Ctrl = ShiftMemberNumber(TShiftMember::Ctrl);
const int Left = ShiftMemberNumber(TShiftMember::Left);

} // namespace

TEST(ShiftStates, AreComparedMemberForMember)
{
    const TShiftState ctrl{TShiftMember::Ctrl};
    const TShiftState ctrlAlt{TShiftMember::Ctrl, TShiftMember::Alt};
    EXPECT_TRUE(SameShiftState(ctrlAlt, TShiftState{TShiftMember::Alt, TShiftMember::Ctrl}));
    EXPECT_FALSE(SameShiftState(ctrl, ctrlAlt));

    EXPECT_TRUE(IsOnlyKey(ctrl, Ctrl));
    EXPECT_FALSE(IsOnlyKey(ctrlAlt, Ctrl));
    EXPECT_FALSE(IsOnlyKey(TShiftState{}, Ctrl));
    EXPECT_FALSE(IsOnlyKey(TShiftState{TShiftMember::Ctrl, TShiftMember::Left}, Ctrl));

    EXPECT_TRUE(IsOnlyKeys(ctrlAlt, Ctrl, Alt));
    EXPECT_TRUE(IsOnlyKeys(ctrlAlt, Alt, Ctrl));
    EXPECT_FALSE(IsOnlyKeys(TShiftState{TShiftMember::Ctrl, TShiftMember::Alt, TShiftMember::Left}, Ctrl, Alt));
    EXPECT_TRUE(IsOnlyKeys(ctrl, Ctrl, Ctrl));

    EXPECT_TRUE(IsNoKey(TShiftState{}));
    EXPECT_FALSE(IsNoKey(TShiftState{TShiftMember::Double}));
    EXPECT_FALSE(IsNoKey(TShiftState{TShiftMember::Shift}));
    (void)Shift;
    (void)Left;
}

TEST(ShiftStates, AMemberNumberOutsideTheSetStandsForNoMember)
{
    EXPECT_TRUE(IsOnlyKey(TShiftState{}, 7));
    EXPECT_TRUE(IsOnlyKey(TShiftState{}, -1));
    EXPECT_FALSE(IsOnlyKey(TShiftState{TShiftMember::Ctrl}, 99));
    EXPECT_TRUE(IsOnlyKeys(TShiftState{TShiftMember::Shift}, Shift, 42));
    EXPECT_TRUE(IsOnlyKeys(TShiftState{TShiftMember::Left}, -5, Left));
}
