// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

#include "model/number_format.h"

namespace tsc {

// Shows a number with at most 15 significant digits, in fixed-point form for
// magnitudes in [0.0001, 1e15) and scientific form otherwise ("1E-5",
// "9.99913414806675E-9"), with the format's decimal separator; "INF", "-INF",
// "NAN" for the special values.
std::string floatToStr(long double value, const NumberFormat& format);

// The intermediate result of showing a number: 0.d1 d2 d3 ... × 10^Exponent.
struct DecimalForm {
    std::int16_t exponent = 0;  // kInfinityExponent and kNanExponent mark the special values
    bool negative = false;      // false for zero and NaN
    std::string digits;         // 0 to 15 digits, no trailing zeros; empty for zero, INF, NAN
};

inline constexpr std::int16_t kInfinityExponent = 32767;
inline constexpr std::int16_t kNanExponent = -32768;

// The digits floatToStr shows, rounded to 15 significant digits.
DecimalForm toDecimalForm(long double value);

}  // namespace tsc
