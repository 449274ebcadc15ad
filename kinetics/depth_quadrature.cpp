// SPDX-License-Identifier: MIT
#include "kinetics/depth_quadrature.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <queue>
#include <vector>

#include "kinetics/depth_distribution.h"
#include "kinetics/physical_constants.h"

namespace tsc::kinetics {
namespace {

constexpr double kTolerance = 1e-11;  // the error estimates' sum over the integral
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

double integrateOverDepths(const Trap& trap, double temperature, const std::function<double(double energy)>& quantity,
                           std::optional<double> kink)
{
    const auto integrand = [&](double energy) { return depthDensity(trap, energy) * quantity(energy); };
    const DepthRange range = depthRangeOf(trap);
    std::vector<double> edges{range.least, range.most};
    if (kink && *kink > range.least && *kink < range.most)
        edges.insert(edges.begin() + 1, *kink);
    const double span = range.most - range.least;
    const int first =
        std::clamp(static_cast<int>(std::ceil(span / (kWidestPanel * kBoltzmannEv * temperature))), 1, kMostPanels / 4);
    std::priority_queue<Panel> panels;
    double value = 0;
    double error = 0;
    for (std::size_t piece = 0; piece + 1 < edges.size(); ++piece) {
        const double least = edges[piece], width = edges[piece + 1] - least;
        const int count = std::max(1, static_cast<int>(std::ceil(first * width / span)));
        for (int k = 0; k < count; ++k) {
            const Panel panel = panelOf(integrand, least + width * k / count, least + width * (k + 1) / count);
            value += panel.value;
            error += panel.error;
            panels.push(panel);
        }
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

std::optional<double> emptyingDepth(const Trap& trap, const std::function<bool(double energy)>& emptied)
{
    if (trap.order != Order::General || !(trap.b < 1))
        return std::nullopt;
    const DepthRange range = depthRangeOf(trap);
    double shallow = range.least, deep = range.most;  // empty, not yet
    if (!emptied(shallow) || emptied(deep))
        return std::nullopt;
    for (;;) {
        const double middle = shallow + (deep - shallow) / 2;
        if (middle <= shallow || middle >= deep)
            return deep;
        (emptied(middle) ? shallow : deep) = middle;
    }
}

}  // namespace tsc::kinetics
