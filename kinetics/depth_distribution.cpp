// SPDX-License-Identifier: MIT
#include "kinetics/depth_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsc::kinetics {
namespace {

constexpr double kGaussianReach = 8;      // sigmas each side
constexpr double kExponentialReach = 40;  // widths above the edge
constexpr double kLeastDepth = 1e-6;      // eV, as a trap's E

// The Gaussian's share between its cuts, by erfc so that a cut far in a
// tail keeps its digits.
double gaussianShare(const Trap& trap, const DepthRange& range)
{
    const double scale = std::numbers::sqrt2 * trap.width;
    const double below = std::erfc((trap.energy - range.least) / scale) / 2;
    const double above = std::erfc((range.most - trap.energy) / scale) / 2;
    return 1 - below - above;
}

}  // namespace

DepthRange depthRangeOf(const Trap& trap)
{
    if (trap.spread == Spread::Exponential)
        return {trap.energy, trap.energy + kExponentialReach * trap.width};
    return {std::max(kLeastDepth, trap.energy - kGaussianReach * trap.width),
            trap.energy + kGaussianReach * trap.width};
}

double depthDensity(const Trap& trap, double energy)
{
    const DepthRange range = depthRangeOf(trap);
    const double offset = (energy - trap.energy) / trap.width;
    if (trap.spread == Spread::Exponential)
        return std::exp(-offset) / (trap.width * -std::expm1(-kExponentialReach));
    const double normal = std::exp(-offset * offset / 2) / (std::sqrt(2 * std::numbers::pi) * trap.width);
    return normal / gaussianShare(trap, range);
}

}  // namespace tsc::kinetics
