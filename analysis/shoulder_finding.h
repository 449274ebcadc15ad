// SPDX-License-Identifier: MIT
#pragma once
// Shoulders: peaks that show no maximum of their own, only a bend of the
// curve downward where the neighbour's flank would otherwise go straight
// on.

#include <cstddef>
#include <vector>

#include "analysis/local_quadratic.h"
#include "model/interruption.h"

namespace tsc::analysis {

// How far the curvature must lie below 0, in its standard deviations.
inline constexpr double kShoulderSignificance = 6;

// A maximum found already: where it is and its half width (NaN where not
// known).
struct MaximumReach {
    double temperature;  // K
    double halfWidth;    // K
};

// The half width at half maximum of a Gaussian with the curve's value and
// curvature at its top, sqrt(2 ln 2) sqrt(-value / curvature): the width of
// the peak that makes a maximum even where its neighbours widen the whole
// bump. NaN where the curve does not bend down there.
double curvatureHalfWidth(double value, double curvature);

// The points where the curvature of `curve` is lowest within `separation`
// kelvin either side, below 0 by kShoulderSignificance of its standard
// deviation, where the curve reaches `minHeight` of its largest value,
// `separation` and more from either end, and no maximum lies within its
// half width (within `separation` where the
// width is not known). In increasing order; time linear in the
// points; asks `interruption` every so many points.
std::vector<std::size_t> findShoulders(const std::vector<double>& temperatures, const SmoothedCurve& curve,
                                       const std::vector<MaximumReach>& maxima, double minHeight, double separation,
                                       Interruption* interruption = nullptr);

// Where the bend of the shoulder found at point `at` is deepest between the
// points: the lowest point of the quadratic fitted to the curvature within
// half `separation` of it, else the point itself.
double shoulderTemperature(const std::vector<double>& temperatures, const SmoothedCurve& curve, std::size_t at,
                           double separation);

}  // namespace tsc::analysis
