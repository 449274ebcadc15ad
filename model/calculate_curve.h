// SPDX-License-Identifier: MIT
#pragma once
#include "model/curve.h"

namespace tsc {

// Computes every row for the whole kelvins from the truncated start
// temperature up to the end temperature and hands each to `sink` at once.
// Ends normally or by InvalidOp, ZeroDivide or Overflow at the first
// fault; rows delivered before it stay delivered. Exponential overflows are
// reported to `sink` (onExpOverflow) and the computation goes on.
void calculateCurve(const CurveInputs& inputs, CurveSink& sink);

// Runs the calculation of `inputs` up to its first row or report and stops
// there: raises the fault the calculation raises before it delivers
// anything (in its constants or its first row), and nothing else.
void raiseFaultBeforeFirstOutput(const CurveInputs& inputs);

}  // namespace tsc
