#pragma once
// Whole numbers from reals: every count and kWh figure rounds to the nearest, ties to even.

#include <cmath>
#include <limits>

namespace soffiora {

// Ties to even (std::nearbyint in the default rounding mode), saturated to the range of int so
// that no real, however large, turns into undefined behaviour; a missing number gives 0.
inline int round_to_int(double value) {
    const double r = std::nearbyint(value);
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

} // namespace soffiora
