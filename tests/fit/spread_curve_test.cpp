// SPDX-License-Identifier: MIT
// The fit's fixed rule for a spread depth against the kinetics' adaptive
// Gauss-Kronrod (kinetics/distributed_curve.h, itself held to an extended
// precision reference), over widths from far below kT to the fit's most;
// its width derivative against central differences of the adaptive curve.

#include "fit/spread_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kinetics/distributed_curve.h"

namespace tsc::fit {
namespace {

using kinetics::Order;
using kinetics::Spread;

struct Case {
    Spread spread;
    double energy;  // eV
    double width;   // eV
    Order order;
    double b;
    double start = 250;  // K, the heating's
};

kinetics::Trap trapOf(const Case& c)
{
    kinetics::Trap trap;
    trap.energy = c.energy;
    trap.frequency = 1e12;
    trap.filled = 1e10;
    trap.total = 1e10;
    trap.order = c.order;
    trap.b = c.b;
    trap.spread = c.spread;
    trap.width = c.width;
    return trap;
}

class SpreadCurveTest : public ::testing::TestWithParam<Case> {};

// The case's kind and place, so that ctest's names do not carry the
// struct's padding bytes.
template <class Param>
std::string caseName(const ::testing::TestParamInfo<Param>& info)
{
    return std::string(info.param.spread == Spread::Gauss ? "Gauss" : "Exponential") +
           (info.param.order == Order::General ? "General" : "First") + std::to_string(info.index);
}

// Within 1e-8 of the curve's maximum at every temperature over 400 K.
TEST_P(SpreadCurveTest, MatchesTheAdaptiveQuadrature)
{
    const kinetics::Trap trap = trapOf(GetParam());
    const kinetics::Heating heating{GetParam().start, 1};
    const kinetics::DistributedCurve adaptive(trap, heating, 1);
    const SpreadCurve rule(trap, heating, 1);
    double largest = 0;
    double worst = 0;
    for (double t = heating.startTemperature; t <= heating.startTemperature + 400; t += 2.5) {
        const double expected = adaptive.currentAt(t);
        largest = std::max(largest, expected);
        worst = std::max(worst, std::abs(rule.currentAt(t) - expected));
        EXPECT_DOUBLE_EQ(rule.gradientAt(t).current, rule.currentAt(t));
    }
    EXPECT_LT(worst, 1e-8 * largest);
}

// dI/dwidth and dI/dE0 within 1e-5 of the largest, by central differences
// of the adaptive curve (a step far above its 1e-11, far below kT).
TEST_P(SpreadCurveTest, DerivativesMatchDifferences)
{
    const Case c = GetParam();
    const kinetics::Heating heating{c.start, 1};
    const double step = std::min(1e-5, c.width / 2);
    const auto adaptiveAt = [&](double energy, double width, double t) {
        Case shifted = c;
        shifted.energy = energy;
        shifted.width = width;
        return kinetics::DistributedCurve(trapOf(shifted), heating, 1).currentAt(t);
    };
    const SpreadCurve rule(trapOf(c), heating, 1);
    double largestWidth = 0, worstWidth = 0, largestEnergy = 0, worstEnergy = 0;
    for (double t = c.start + 10; t <= c.start + 390; t += 20) {
        const SpreadGradient gradient = rule.gradientAt(t);
        const double byWidth =
            (adaptiveAt(c.energy, c.width + step, t) - adaptiveAt(c.energy, c.width - step, t)) / (2 * step);
        const double byEnergy =
            (adaptiveAt(c.energy + step, c.width, t) - adaptiveAt(c.energy - step, c.width, t)) / (2 * step);
        largestWidth = std::max(largestWidth, std::abs(byWidth));
        largestEnergy = std::max(largestEnergy, std::abs(byEnergy));
        worstWidth = std::max(worstWidth, std::abs(gradient.byWidth - byWidth));
        worstEnergy = std::max(worstEnergy, std::abs(gradient.byEnergy - byEnergy));
    }
    EXPECT_LT(worstWidth, 1e-5 * largestWidth);
    EXPECT_LT(worstEnergy, 1e-5 * largestEnergy);
}

INSTANTIATE_TEST_SUITE_P(Spreads, SpreadCurveTest,
                         ::testing::Values(Case{Spread::Gauss, 1.0, 1e-4, Order::First, 1},
                                           Case{Spread::Gauss, 1.0, 0.01, Order::First, 1},
                                           Case{Spread::Gauss, 1.0, 0.05, Order::First, 1},
                                           Case{Spread::Gauss, 1.2, 0.15, Order::First, 1},
                                           Case{Spread::Gauss, 1.0, 0.05, Order::General, 1.7},
                                           Case{Spread::Gauss, 0.3, 0.05, Order::First, 1, 40},  // cut at 1e-6 eV
                                           Case{Spread::Exponential, 0.9, 0.005, Order::First, 1},
                                           Case{Spread::Exponential, 0.9, 0.05, Order::First, 1},
                                           Case{Spread::Exponential, 0.9, 0.05, Order::General, 1.5}),
                         caseName<Case>);

}  // namespace
}  // namespace tsc::fit
