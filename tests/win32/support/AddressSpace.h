#pragma once

#include <cstddef>
#include <vector>

// Takes the process's free address space while it lives but for one stretch
// of about the given size, as a 32-bit process finds it once its memory has
// run out: an allocation larger than what is left of that stretch fails.
class ScarceAddressSpace {
public:
    explicit ScarceAddressSpace(size_t leftFree);
    ~ScarceAddressSpace();
    ScarceAddressSpace(const ScarceAddressSpace&) = delete;
    ScarceAddressSpace& operator=(const ScarceAddressSpace&) = delete;

    // False when there was no free stretch of the size to leave.
    bool Made() const { return Left; }

private:
    std::vector<void*> Reserved;
    bool Left = false;
};
