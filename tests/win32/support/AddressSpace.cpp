#include "AddressSpace.h"

#include <windows.h>

ScarceAddressSpace::ScarceAddressSpace(size_t leftFree)
{
    // The stretch to be left is taken first, so that the rest cannot take it;
    // then everything else the system hands out, in ever smaller pieces (under
    // Wine also its own reserved areas, which a look at the address space
    // does not show as free).
    void* kept = ::VirtualAlloc(nullptr, leftFree, MEM_RESERVE, PAGE_NOACCESS);
    if (!kept)
        return;
    for (size_t piece = size_t{256} << 20; piece >= 64 * 1024; piece /= 2)
        while (void* taken = ::VirtualAlloc(nullptr, piece, MEM_RESERVE, PAGE_NOACCESS))
            Reserved.push_back(taken);
    ::VirtualFree(kept, 0, MEM_RELEASE);
    Left = true;
}

ScarceAddressSpace::~ScarceAddressSpace()
{
    for (void* taken : Reserved)
        ::VirtualFree(taken, 0, MEM_RELEASE);
}
