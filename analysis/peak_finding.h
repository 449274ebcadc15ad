// SPDX-License-Identifier: MIT
#pragma once
// Where a glow curve has peaks: the maxima of its moving average that stand
// out from the rest of the curve.

#include <cstddef>
#include <vector>

#include "model/interruption.h"

namespace tsc::analysis {

// Both ask `interruption` every so many points (SilentAbort when it says
// stop).
//
// The moving average over a window of `window` kelvin centred on each
// point: the mean over the window of the straight lines joining the points,
// so an uneven grid weighs each kelvin alike. The window is cut at the
// curve's ends; a window of 0 leaves the values as they are, and a window
// over equal values gives exactly that value. Time linear in the points,
// whatever the window holds.
std::vector<double> smoothByTemperature(const std::vector<double>& temperatures, const std::vector<double>& values,
                                        double window, Interruption* interruption = nullptr);

// How far values[index] stands above the higher of the two lowest values
// that separate it from higher terrain, one on each side: from the point on
// that side with a strictly higher value, or from the curve's end where
// there is none.
double peakProminence(const std::vector<double>& values, std::size_t index);

// peakProminence at every index, in time linear in the points.
std::vector<double> peakProminences(const std::vector<double>& values);

// The local maxima of `values`, in increasing order, that reach `minHeight`
// of the largest value and have a prominence of at least half their value.
// A run of equal values higher than the values on either side is one
// maximum, at its middle point (the lower of the two middle ones); the
// first and last points are never maxima. Nothing when no value is positive.
std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight,
                                   Interruption* interruption = nullptr);

}  // namespace tsc::analysis
