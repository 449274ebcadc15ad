// SPDX-License-Identifier: MIT
#pragma once
// The background under a glow curve, fitted by least squares to its first
// and last 5 % of the points (at least 2 at each end).

#include <cstddef>
#include <vector>

#include "analysis/peak_analysis.h"

namespace tsc::analysis {

// How many points at each end of a curve of `points` points the background
// is fitted to: 5 % of them, rounded, and at least 2.
std::size_t backgroundEndPoints(std::size_t points);

// The background at each temperature: zeros for None; for Linear the
// straight line a + c T; for Exponential A + B exp((T - Tref) / C), a dark
// level under incandescence rising at the hot end or a background decaying
// from the cold end (analysis/exponential_background.h). The temperatures
// must be strictly increasing, with at least 4 points.
std::vector<double> fitBackground(const std::vector<double>& temperatures, const std::vector<double>& currents,
                                  Background form);

}  // namespace tsc::analysis
