// SPDX-License-Identifier: MIT
#pragma once
// A Savitzky-Golay filter for uneven grids: at each point, the least-squares
// quadratic through the points within a window of temperature centred on it,
// read for its value, slope and curvature, with the curvature's standard
// deviation from the fits' own residuals.

#include <cstddef>
#include <vector>

#include "model/interruption.h"

namespace tsc::analysis {

struct SmoothedCurve {
    std::vector<double> value;      // the local quadratic at each point
    std::vector<double> slope;      // its first derivative, per K
    std::vector<double> curvature;  // its second derivative, per K^2
    // The curvature's standard deviation: the residuals' variance, averaged
    // over the fits whose windows hold the point, through the fit's
    // covariance. Infinite where a window holds fewer than four points.
    std::vector<double> curvatureSd;
    // The value's standard deviation from the same residuals: how far the
    // smoothed curve's noise alone moves it.
    std::vector<double> valueSd;
};

// A quadratic through three points passes through them and smooths
// nothing: every window holds at least this many.
inline constexpr std::size_t kFewestWindowPoints = 5;

// The window holds the points within `window` / 2 kelvin of each point
// (fewer at the curve's ends, where the fit is one-sided), widened where
// need be to the kFewestWindowPoints points nearest it. Where the curve has
// fewer than three points the value is the point's own, slope and curvature
// 0. A quadratic comes back as it is, to rounding. Time linear in the
// points, whatever the window holds; asks `interruption` every so many
// points (SilentAbort when it says stop).
SmoothedCurve smoothByLocalQuadratic(const std::vector<double>& temperatures, const std::vector<double>& values,
                                     double window, Interruption* interruption = nullptr);

}  // namespace tsc::analysis
