// SPDX-License-Identifier: MIT
#pragma once
#include "model/curve.h"

namespace tsc::testing {

// The glow-curve computation done literally: every row sums again from the
// first temperature, evaluating both ends of every interval. Quadratic in the
// number of rows; kept as the reference the fast computation must match bit
// for bit, report for report.
void calculateCurveLiterally(const CurveInputs& inputs, CurveSink& sink);

}  // namespace tsc::testing
