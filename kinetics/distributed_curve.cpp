// SPDX-License-Identifier: MIT
#include "kinetics/distributed_curve.h"

#include <stdexcept>

#include "kinetics/depth_quadrature.h"

namespace tsc::kinetics {

DistributedCurve::DistributedCurve(const Trap& trap, const Heating& heating, double area)
    : trap_(trap), heating_(heating), area_(area), single_(trap, heating, area)
{
}

double DistributedCurve::currentAt(double temperature) const
{
    return trap_.spread == Spread::None ? single_.currentAt(temperature) : spreadCurrentAt(temperature);
}

void DistributedCurve::currentsAt(std::span<const double> temperatures, std::span<double> currents) const
{
    if (trap_.spread == Spread::None) {
        single_.currentsAt(temperatures, currents);
        return;
    }
    if (temperatures.size() != currents.size())
        throw std::invalid_argument("a trap's currents need one place per temperature");
    for (std::size_t i = 0; i < temperatures.size(); ++i)
        currents[i] = spreadCurrentAt(temperatures[i]);
}

TrapCurve DistributedCurve::depthCurve(double energy) const
{
    Trap depth = trap_;
    depth.energy = energy;
    return TrapCurve(depth, heating_, area_);
}

std::optional<double> DistributedCurve::emptyingDepthAt(double temperature) const
{
    return emptyingDepth(trap_, [&](double energy) { return depthCurve(energy).filledAt(temperature) == 0; });
}

double DistributedCurve::spreadCurrentAt(double temperature) const
{
    return integrateOverDepths(
        trap_, temperature, [&](double energy) { return depthCurve(energy).currentAt(temperature); },
        emptyingDepthAt(temperature));
}

double DistributedCurve::filledAt(double temperature) const
{
    if (trap_.spread == Spread::None)
        return single_.filledAt(temperature);
    return integrateOverDepths(
        trap_, temperature, [&](double energy) { return depthCurve(energy).filledAt(temperature); },
        emptyingDepthAt(temperature));
}

}  // namespace tsc::kinetics
