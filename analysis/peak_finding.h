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
// that side with a strictly higher value (going left, one as high beyond
// the point's own run of equal values: of two equal maxima, the first
// bounds the second), or from the curve's end where there is none. A side
// that reaches the curve's end so does not count where the other meets
// higher terrain: the end of the measurement cut the peak off there. The
// curve's highest point, whose sides both reach an end, stands above the
// lower of the two.
double peakProminence(const std::vector<double>& values, std::size_t index);

// peakProminence at every index, in time linear in the points.
std::vector<double> peakProminences(const std::vector<double>& values);

// How far a maximum must stand out from the noise: in standard deviations
// of the smoothed value there. A bump that noise alone makes stands above
// its valley by the difference of two smoothed values a few points apart;
// seeded, 2 or 3 sd still let such bumps through on the tails of a curve
// with 1 % of its top added as noise, 4 none, and a peak of 7 % of the top
// (some ten sd) stays (tests/analysis/peak_search_limits_test.cpp).
inline constexpr double kPeakNoiseSignificance = 4;

// The local maxima of `values`, in increasing order, that reach `minHeight`
// of the largest value and have a prominence of at least `prominence` of
// their value and kPeakNoiseSignificance of their `valueSd` (none where it
// is empty).
// A run of equal values higher than the values on either side is one
// maximum, at its middle point (the lower of the two middle ones); the
// last point is never a maximum, the first one is where the values fall
// after it (the measurement started at a top). The curve's highest point
// must also fall by that many sd on each side that has points, so that a
// wiggle at the end of a rising curve is none. Nothing when no value is
// positive.
// Asks `interruption` every so many runs (SilentAbort when it says stop).
std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight, double prominence,
                                   const std::vector<double>& valueSd = {}, Interruption* interruption = nullptr);

}  // namespace tsc::analysis
