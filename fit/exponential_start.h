// SPDX-License-Identifier: MIT
#pragma once
// Where an exponential background A + B exp((T - Tlast) / C) starts, from
// the high-temperature end of its curve, where incandescence rises: A = 0,
// B the last point's current (0 if negative), and C the inverse slope of a
// straight line through ln(y - m) against T over the last 10 % of the points
// (at least 3) that lie above m, the curve's least current. C is kept within
// kExponentialScaleLower and kExponentialScaleUpper, and is 100 K where the
// end does not rise.

#include "analysis/measured_curve.h"

namespace tsc::fit {

struct ExponentialStart {
    double amplitude;  // B, A
    double scale;      // C, K
};

ExponentialStart exponentialStart(const analysis::MeasuredCurve& curve);

}  // namespace tsc::fit
