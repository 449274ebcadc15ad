// SPDX-License-Identifier: MIT
#pragma once
// Each curve's background in the covariance as the fit reports it: the
// solver moves a line as a' + s' (T - Tmid) / Tspan and an exponential's A
// and B in units of the residuals' scale (fit/curve_cost.h); the result
// gives intercept and slope in A and A/K, A and B in A and C in K, so their
// rows and columns are turned into those units, and their deviations read
// from the diagonal.

#include <cstddef>
#include <string>
#include <vector>

#include "fit/curve_cost.h"
#include "fit/glow_fit.h"

namespace tsc::fit {

// The reported coordinates of one curve's background, in the solver's
// order: "intercept", "slope" (linear) or "A", "B", "C" (exponential);
// none without a background.
std::vector<std::string> backgroundCoordinateNames(BackgroundKind kind);

// d(reported) / d(solver's coordinate) of one curve's background,
// row-major and square: intercept = scale (a' - s' Tmid / Tspan), slope =
// scale s' / Tspan; A = scale a', B = scale b', C = C.
std::vector<double> backgroundUnits(BackgroundKind kind, const BackgroundFrame& frame, double scale);

// `covariance` (n x n, row-major) as M C M^T, M the identity but for each
// curve's `units` on the diagonal from coordinate `first` on, curve after
// curve; symmetric to the last bit.
void toReportedUnits(std::vector<double>& covariance, std::size_t n, std::size_t first,
                     const std::vector<std::vector<double>>& units);

// One curve's deviations from the reported covariance, its coordinates
// from `first`: intercept and slope, or intercept (A), amplitude (B) and
// scale (C); reference 0. NaN where the covariance is.
CurveBackground backgroundDeviation(BackgroundKind kind, const std::vector<double>& covariance, std::size_t n,
                                    std::size_t first);

}  // namespace tsc::fit
