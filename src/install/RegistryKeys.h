#pragma once

#include <windows.h>

#include <cstdint>

// 0 for a deletion done, or of something that was not there; otherwise the
// system's error code.
uint32_t DeletionOutcome(LONG result);

// Deletes the key when it holds neither keys nor values, as one that the
// install made for its own key or value alone: 0 when it is gone, was never
// there or holds something, otherwise the system's error code.
uint32_t DeleteKeyIfEmpty(HKEY root, const wchar_t* path);
