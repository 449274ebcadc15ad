// SPDX-License-Identifier: MIT
#include "fit/spread_curve.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <cmath>

#include "kinetics/depth_distribution.h"
#include "kinetics/physical_constants.h"

namespace tsc::fit {
namespace {

constexpr double kWidestPanel = 3;         // kT0
constexpr double kWidestDensityPanel = 2;  // widths: the density's own scale
// Bounds the cost: at 10 nodes a panel, a curve never holds more than 10240 single-depth curves.
// Where the cap applies, panels grow wider than the two limits above.
constexpr int kMostPanels = 1024;
// The cut Gaussian's differences: a step of this share of the width.
constexpr double kRelativeStep = 1e-5;

using Rule = boost::math::quadrature::gauss<double, 10>;

}  // namespace

// Does the work that doesn't depend on temperature once: each node gets its own single-depth curve
// and a fixed weight, so that the evaluations below are plain weighted sums over nodes_.
SpreadCurve::SpreadCurve(const kinetics::Trap& trap, const kinetics::Heating& heating, double area)
    : trap_(trap), heating_(heating), area_(area)
{
    const kinetics::DepthRange range = kinetics::depthRangeOf(trap);
    const double span = range.most - range.least;
    // Decides how gradientAt gets its derivatives. With energy 0.5 and width 0.1, eight widths
    // down would be -0.3 eV, so the range has to begin higher and the flag is set.
    cut_ = trap.spread == kinetics::Spread::Gauss && range.least > trap.energy - 8 * trap.width;
    const double widest =
        std::min(kWidestPanel * kinetics::kBoltzmannEv * heating.startTemperature, kWidestDensityPanel * trap.width);
    // A span of 0.8 eV at width 0.05 eV and a start of 300 K: 3 kT0 is 0.0776 eV, below 2 widths
    // (0.1), so 10.3 rounds up to 11 panels and 110 nodes.
    const int panels = std::clamp(static_cast<int>(std::ceil(span / widest)), 1, kMostPanels);
    const double half = span / panels / 2;
    nodes_.reserve(static_cast<std::size_t>(panels) * 2 * Rule::abscissa().size());
    for (int p = 0; p < panels; ++p) {
        const double centre = range.least + (2 * p + 1) * half;
        // Boost stores only the non-negative half of the symmetric rule, five abscissas for 10
        // points, hence the two signs. A rule with an odd number of points has an abscissa of 0,
        // which this loop would count twice.
        for (std::size_t i = 0; i < Rule::abscissa().size(); ++i)
            for (const double side : {-1.0, 1.0}) {
                const double energy = centre + side * half * Rule::abscissa()[i];
                kinetics::Trap depth = trap;
                depth.energy = energy;
                depth.spread = kinetics::Spread::None;
                nodes_.push_back({kinetics::TrapCurve(depth, heating, area),
                                  half * Rule::weights()[i] * kinetics::depthDensity(trap, energy),
                                  (energy - trap.energy) / trap.width});
            }
    }
}

double SpreadCurve::currentAt(double temperature) const
{
    double sum = 0;
    for (const Node& node : nodes_)
        sum += node.weight * node.curve.currentAt(temperature);
    return sum;
}

double SpreadCurve::releasedAt(double temperature) const
{
    double sum = 0;
    for (const Node& node : nodes_)
        sum += node.weight * node.curve.releasedAt(temperature);
    return sum;
}

SpreadGradient SpreadCurve::gradientAt(double temperature) const
{
    SpreadGradient sum{0, 0, 0, 0};
    for (const Node& node : nodes_) {
        const kinetics::CurrentGradient gradient = node.curve.currentGradientAt(temperature);
        sum.current += node.weight * gradient.current;
        sum.byEnergy += node.weight * gradient.byEnergy;
        sum.byLogFrequency += node.weight * gradient.byLogFrequency;
        // A node lies at E0 + width u, so widening by dw moves its energy by u dw: the energy
        // derivative is scaled by the offset.
        sum.byWidth += node.weight * node.offset * gradient.byEnergy;
    }
    if (!cut_)
        return sum;
    // Rebuilds the whole rule on either side, four curves in all for the two calls, so a cut
    // gradient costs far more than an uncut one. It calls currentAt only, so it can't recurse into
    // gradientAt.
    const auto difference = [&](double kinetics::Trap::*field) {
        const double step = kRelativeStep * trap_.width;
        kinetics::Trap high = trap_;
        kinetics::Trap low = trap_;
        high.*field += step;
        low.*field -= step;
        return (SpreadCurve(high, heating_, area_).currentAt(temperature) -
                SpreadCurve(low, heating_, area_).currentAt(temperature)) /
               (2 * step);
    };
    sum.byEnergy = difference(&kinetics::Trap::energy);
    sum.byWidth = difference(&kinetics::Trap::width);
    return sum;
}

}  // namespace tsc::fit
