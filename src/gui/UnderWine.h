#pragma once

// Whether the program runs under Wine, which differs from Windows in a few
// places the program mends: only there.
bool RunsUnderWine();
