// SPDX-License-Identifier: MIT
#pragma once
// Where a glow curve has peaks: the maxima of its smoothed curve that stand
// out from the rest of the curve.

#include <cstddef>
#include <vector>

#include "model/interruption.h"

namespace tsc::analysis {

// How far values[index] stands above the higher of the two lowest values
// that separate it from higher terrain, one on each side: from the point on
// that side with a strictly higher value, or from the curve's end where
// there is none.
double peakProminence(const std::vector<double>& values, std::size_t index);

// peakProminence at every index, in time linear in the points.
std::vector<double> peakProminences(const std::vector<double>& values);

// The local maxima of `values`, in increasing order, that reach `minHeight`
// of the largest value and have a prominence of at least `prominence` of
// their value.
// A run of equal values higher than the values on either side is one
// maximum, at its middle point (the lower of the two middle ones); the
// first and last points are never maxima. Nothing when no value is positive.
// Asks `interruption` every so many runs (SilentAbort when it says stop).
std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight, double prominence,
                                   Interruption* interruption = nullptr);

}  // namespace tsc::analysis
