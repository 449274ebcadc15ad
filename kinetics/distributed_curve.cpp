// SPDX-License-Identifier: MIT
#include "kinetics/distributed_curve.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <vector>

#include "kinetics/depth_distribution.h"
#include "kinetics/physical_constants.h"

namespace tsc::kinetics {
namespace {

constexpr double kTolerance = 1e-11;  // the error estimates' sum over the current
constexpr double kWidestPanel = 3;    // kT
constexpr int kMostPanels = 4096;     // a bound on the work no smooth integrand nears

struct Panel {
    double least;
    double most;
    double value;
    double error;
    bool operator<(const Panel& other) const { return error < other.error; }
};

// The 15-point Kronrod rule and the 7-point Gauss rule within it on one
// panel, from Boost's nodes: the Gauss nodes are the Kronrod ones of even
// index, the centre among them.
template <class Integrand>
Panel panelOf(const Integrand& integrand, double least, double most)
{
    using Kronrod = boost::math::quadrature::gauss_kronrod<double, 15>;
    using Gauss = boost::math::quadrature::gauss<double, 7>;
    const double centre = (least + most) / 2;
    const double half = (most - least) / 2;
    const double middle = integrand(centre);
    double kronrod = middle * Kronrod::weights()[0];
    double gauss = middle * Gauss::weights()[0];
    for (std::size_t i = 1; i < Kronrod::abscissa().size(); ++i) {
        const double offset = half * Kronrod::abscissa()[i];
        const double pair = integrand(centre - offset) + integrand(centre + offset);
        kronrod += pair * Kronrod::weights()[i];
        if (i % 2 == 0)
            gauss += pair * Gauss::weights()[i / 2];
    }
    return {least, most, half * kronrod, half * std::abs(kronrod - gauss)};
}

}  // namespace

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

double DistributedCurve::spreadCurrentAt(double temperature) const
{
    const auto integrand = [&](double energy) {
        Trap depth = trap_;
        depth.energy = energy;
        return depthDensity(trap_, energy) * TrapCurve(depth, heating_, area_).currentAt(temperature);
    };
    const DepthRange range = depthRangeOf(trap_);
    const double span = range.most - range.least;
    const int first =
        std::clamp(static_cast<int>(std::ceil(span / (kWidestPanel * kBoltzmannEv * temperature))), 1, kMostPanels / 4);
    std::priority_queue<Panel> panels;
    double value = 0;
    double error = 0;
    for (int k = 0; k < first; ++k) {
        const Panel panel = panelOf(integrand, range.least + span * k / first, range.least + span * (k + 1) / first);
        value += panel.value;
        error += panel.error;
        panels.push(panel);
    }
    while (error > kTolerance * value && static_cast<int>(panels.size()) < kMostPanels) {
        const Panel worst = panels.top();
        panels.pop();
        const double middle = (worst.least + worst.most) / 2;
        const Panel lower = panelOf(integrand, worst.least, middle);
        const Panel upper = panelOf(integrand, middle, worst.most);
        value += lower.value + upper.value - worst.value;
        error += lower.error + upper.error - worst.error;
        panels.push(lower);
        panels.push(upper);
    }
    return value;
}

}  // namespace tsc::kinetics
