// SPDX-License-Identifier: MIT
#pragma once
// How much of the curves' spread a fit explains: R^2 = 1 - sum w (y - f)^2 /
// sum w (y - ybar_w)^2, w = 1 / sigma^2, ybar_w each curve's own weighted
// mean (curves at other rates differ manyfold in current: one pooled mean
// would count their differences as spread the peaks explain).

#include <span>

namespace tsc::fit {

// One curve's measured and fitted currents and each point's sigma, all of
// one length.
struct WeightedCurve {
    std::span<const double> measured;
    std::span<const double> fitted;
    std::span<const double> sigmas;
};

// 1 for a perfect model, 0 for each curve's weighted mean, below 0 for worse;
// NaN where the curves have no spread. Throws std::invalid_argument for
// spans of unequal lengths.
double coefficientOfDetermination(std::span<const WeightedCurve> curves);

}  // namespace tsc::fit
