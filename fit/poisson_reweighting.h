// SPDX-License-Identifier: MIT
#pragma once
// Counts fitted by Poisson maximum likelihood through iteratively
// reweighted least squares (Weighting::PoissonLikelihood). The first round
// weighs as Poisson does, sigma^2 = max(y, 1); each further round holds
// sigma^2 = max(f, 1) at the previous round's model f and solves again from
// its optimum. Where f >= 1 the fixed point satisfies
// sum (y - f) / f df/dtheta = 0, the score equation of the Poisson
// log-likelihood sum (y ln f - f): the maximum-likelihood estimate. Neyman's
// weights 1 / y favour the points that fell low, and so pull a level of a
// few counts per point down by about one count.

#include <span>
#include <vector>

#include "fit/glow_fit.h"

namespace tsc::fit {

// The rounds after the first at most. Three or four settle two peaks of 1e4
// counts over 15 dark ones per point; 20 leave room for fewer counts and
// larger models and still bound the cost to that of a few fits. One that has
// not settled by then says so in its verdict.
inline constexpr int kMostReweightings = 20;

// A coordinate has settled when a round moves it by less than this fraction
// of itself or of its standard deviation.
inline constexpr double kSettledRelative = 1e-8;
inline constexpr double kSettledDeviations = 1e-6;

// sqrt(max(f, 1)) for each point's model f.
std::vector<double> likelihoodSigmas(const std::vector<double>& model);

// Whether no coordinate moved from `before` to `after` by kSettledRelative
// of itself or kSettledDeviations of its `deviations` (one per coordinate;
// NaN where not known: the relative test alone).
bool reweightingSettled(std::span<const double> before, std::span<const double> after,
                        std::span<const double> deviations);

// `options` as their first round weighs: Weighting::PoissonLikelihood as
// Weighting::Poisson, any other as it is. For fits that only find or compare
// starts, whose valleys the rounds do not change.
FitOptions firstRoundOptions(FitOptions options);

}  // namespace tsc::fit
