// SPDX-License-Identifier: MIT
#pragma once

namespace tsc {

// The math library's report of an exponential that overflowed; a
// calculation hands it on through CurveSink::onExpOverflow.
inline constexpr const char* kExpOverflowReport = "exp: OVERFLOW error";

// e^x in extended precision with the math library's range rules: at or above
// 709.7822265625 (or +inf) it returns +inf and sets `overflowed`, which the
// caller reports; at or below -708.39599609375 (or -inf) it returns 0; for a
// zero or subnormal x it returns exactly 1. It never raises a fault itself.
long double guardedExp(double x, bool& overflowed);

}  // namespace tsc
