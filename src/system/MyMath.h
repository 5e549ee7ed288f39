#pragma once

// Seeds the process's pseudo-random generator from the clock, once, when the
// unit is loaded; nothing reseeds it later.
class TMathUnitLoader {
public:
    TMathUnitLoader();
};

extern TMathUnitLoader MathUnitLoader;

// 0 when n is 0 (or less); otherwise a value drawn evenly from 0 to n - 1.
int Random(int n);

// The fractional part, always in [0, 1): that of a negative value is counted up from the whole below it.
double PositiveFrac(double value);
