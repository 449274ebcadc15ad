// SPDX-License-Identifier: MIT
#pragma once
// The power-of-ten factors shared by reading and showing numbers. Any power
// up to 10^5119 is the product of at most three table entries, one from each
// table, and both conversions apply them in the same order so that they
// round identically.

#include <array>
#include <cstdint>

namespace tsc {

// Each entry is the extended value nearest (ties to even) to the exact power;
// entries up to 10^27 are exact.
struct PowersOfTen {
    std::array<long double, 32> units;   // Units[i] = 10^i, i = 0..31
    std::array<long double, 15> middle;  // Middle[k - 1] = 10^(32k), k = 1..15
    std::array<long double, 9> high;     // High[k - 1] = 10^(512k), k = 1..9
};

// Built once, on first use, from exact integer arithmetic.
const PowersOfTen& powersOfTen();

// value × 10^scale, or value / 10^-scale for a negative scale, with m = |scale|:
// the units entry for m mod 32, then the middle entry for (m div 32) mod 16
// if that is not 0, then the high entry for m div 512 if that is not 0, each
// operation rounded in the current precision. A scale of -5120 or less gives
// 0 without dividing. The scale must be below 5120 (std::outOfRange otherwise).
long double scaleByPowerOfTen(long double value, std::int64_t scale);

}  // namespace tsc
