// SPDX-License-Identifier: MIT
#pragma once
// A measured curve whose points came in any order, in the order of
// temperature: what analyze and fit take with --sort.

#include "analysis/measured_curve.h"

namespace tsc::analysis {

// The points sorted by temperature, those of equal temperature made one
// point with the mean of their currents, or with `Sum` the sum of their
// counts; the temperatures finite (NaN has no place in an order), as many
// currents as temperatures.
MeasuredCurve sortedByTemperature(const MeasuredCurve& curve, EqualTemperatures equal = EqualTemperatures::Mean);

}  // namespace tsc::analysis
