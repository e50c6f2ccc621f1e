#pragma once
// The one rounding of the game's percentages and scaled amounts: half to even (2.5 -> 2,
// 3.5 -> 4), computed in floating point.
#include <cmath>

struct RoundUtil {
    static int HalfToEven(double v) { return static_cast<int>(std::nearbyint(v)); }
};
