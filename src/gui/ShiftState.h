#pragma once

#include <cstdint>
#include <initializer_list>

// The modifiers and buttons that go with a pointer or key event.
enum class TShiftMember : uint8_t { Shift = 0, Alt = 1, Ctrl = 2, Left = 3, Right = 4, Middle = 5, Double = 6 };

constexpr int ShiftMemberCount = 7;

// A set of shift members.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftMember> members)
    {
        for (TShiftMember member : members)
            Bits = static_cast<uint8_t>(Bits | Bit(member));
    }

    constexpr bool Contains(TShiftMember member) const { return (Bits & Bit(member)) != 0; }
    constexpr TShiftState& Add(TShiftMember member)
    {
        Bits = static_cast<uint8_t>(Bits | Bit(member));
        return *this;
    }
    constexpr TShiftState& Remove(TShiftMember member)
    {
        Bits = static_cast<uint8_t>(Bits & ~Bit(member));
        return *this;
    }
    constexpr TShiftState Without(TShiftMember member) const { return TShiftState(*this).Remove(member); }
    constexpr bool Empty() const { return Bits == 0; }
    constexpr uint8_t Mask() const { return Bits; }

    friend constexpr bool operator==(TShiftState a, TShiftState b) { return a.Bits == b.Bits; }

private:
    static constexpr uint8_t Bit(TShiftMember member) { return static_cast<uint8_t>(1u << static_cast<int>(member)); }
    uint8_t Bits = 0;
};

enum class TMouseButton { Left, Right, Middle };
