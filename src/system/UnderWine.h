#pragma once

// Whether the program runs under Wine, which exports its own entry points
// from ntdll; Windows has none of them. Only where Wine's behaviour differs
// from Windows' does the program ask.
bool RunsUnderWine();
