#pragma once
#include "curve.h"

namespace tsc {

// Computes every row for the whole kelvins from the truncated start
// temperature up to the end temperature and hands each to `sink` at once.
// Ends normally or by EInvalidOp, EZeroDivide or EOverflow at the first
// fault; rows delivered before it stay delivered. Exponential overflows are
// reported through ReportMathError and the computation goes on.
void CalculateCurve(const TCurveInputs& inputs, TCurveSink& sink);

}  // namespace tsc
