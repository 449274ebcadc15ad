#pragma once

#include <string>

namespace tsc {

inline constexpr const char* kExpOverflowReport = "exp: OVERFLOW error";

// e^x in extended precision with the math library's range rules: at or above
// 709.7822265625 (or +inf) it reports "exp: OVERFLOW error" and returns +inf;
// at or below -708.39599609375 (or -inf) it returns 0; for a zero or
// subnormal x it returns exactly 1. It never raises a fault itself.
long double guardedExp(double x);

// The report text, built once (reports can come by the billion).
const std::string& expOverflowReport();

// guardedExp without the report: `overflowed` tells whether it would have made one.
long double guardedExpSilent(double x, bool& overflowed);

}  // namespace tsc
