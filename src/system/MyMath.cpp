#include "system/MyMath.h"

#include <cmath>
#include <ctime>
#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace

TMathUnitLoader MathUnitLoader;

TMathUnitLoader::TMathUnitLoader()
{
    Generator().seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

int Random(int n)
{
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

double PositiveFrac(double value)
{
    double fraction = value - std::trunc(value);
    if (fraction < 0) {
        fraction += 1.0;
        // A tiny negative fraction would round up to a whole 1.
        if (fraction >= 1.0)
            fraction = std::nextafter(1.0, 0.0);
    }
    return fraction;
}
