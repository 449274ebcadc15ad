// SPDX-License-Identifier: MIT
// Fits of spread levels: curves of the kinetics' adaptive DistributedCurve
// with seeded Gaussian noise, fitted by the fit's fixed rule. Each
// parameter's truth lies within one deviation in about 68 % of the draws;
// a width held far below kT fits as a single depth does.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "fit/glow_fit.h"
#include "kinetics/distributed_curve.h"

namespace tsc::fit {
namespace {

using kinetics::Order;
using kinetics::Spread;

constexpr double kRate = 0.5;  // K/s

struct Case {
    Spread spread;
    Order order;
    PeakValues truth;  // orderParameter b for the general order
};

analysis::MeasuredCurve noisyCurve(const kinetics::Trap& trap, std::mt19937_64& engine, double relativeNoise)
{
    const kinetics::Heating heating{300, kRate};
    const kinetics::DistributedCurve curve(trap, heating, 1);
    analysis::MeasuredCurve measured;
    for (double t = 300; t <= 500; t += 1) {
        measured.temperatures.push_back(t);
        measured.currents.push_back(curve.currentAt(t));
    }
    double largest = 0;
    for (const double current : measured.currents)
        largest = std::max(largest, current);
    std::normal_distribution<double> noise(0, relativeNoise * largest);
    for (double& current : measured.currents)
        current += noise(engine);
    return measured;
}

kinetics::Trap trapOf(const Case& c)
{
    kinetics::Trap trap;
    trap.energy = c.truth.energy;
    trap.frequency = std::pow(10.0, c.truth.log10Frequency);
    trap.filled = trap.total = c.truth.filled;
    trap.order = c.order;
    trap.b = c.order == Order::General ? c.truth.orderParameter : 1;
    trap.spread = c.spread;
    trap.width = c.truth.width;
    return trap;
}

FitOptions optionsOf(const Case& c)
{
    FitOptions options;
    options.order = c.order;
    options.spread = c.spread;
    PeakValues start = c.truth;
    start.energy *= 0.95;
    start.log10Frequency -= 0.6;
    start.filled *= 0.8;
    start.width = 0;  // the fit's own start
    if (c.order == Order::General)
        start.orderParameter = 1.5;
    options.start = {start};
    return options;
}

class SpreadFitTest : public ::testing::TestWithParam<Case> {};

// 60 draws: a share covered p = 0.68 has a standard deviation of 0.06, so
// 0.45 to 0.9 is more than 3.5 of them either way.
TEST_P(SpreadFitTest, DeviationsCoverTheTruth)
{
    const Case c = GetParam();
    const kinetics::Trap trap = trapOf(c);
    const FitOptions options = optionsOf(c);
    std::mt19937_64 engine(25);
    constexpr int kDraws = 60;
    std::vector<Parameter> parameters = {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled,
                                         Parameter::Width};
    if (c.order == Order::General)
        parameters.push_back(Parameter::OrderParameter);
    std::vector<int> covered(parameters.size());
    for (int draw = 0; draw < kDraws; ++draw) {
        const analysis::MeasuredCurve curve = noisyCurve(trap, engine, 0.01);
        const std::vector<RatedCurve> curves = {{&curve, kRate}};
        const FitResult result = fitGlowCurves(curves, options);
        ASSERT_TRUE(result.converged) << result.reason;
        const PeakEstimate& peak = result.peaks.front();
        for (std::size_t j = 0; j < parameters.size(); ++j) {
            const auto value = [&](const PeakValues& values) {
                switch (parameters[j]) {
                case Parameter::Energy: return values.energy;
                case Parameter::Log10Frequency: return values.log10Frequency;
                case Parameter::Filled: return values.filled;
                case Parameter::Width: return values.width;
                case Parameter::OrderParameter: return values.orderParameter;
                case Parameter::Total: break;
                }
                return 0.0;
            };
            covered[j] += std::abs(value(peak.value) - value(c.truth)) <= value(peak.sd) ? 1 : 0;
        }
    }
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        const double share = static_cast<double>(covered[j]) / kDraws;
        EXPECT_GT(share, 0.45) << "parameter " << static_cast<int>(parameters[j]);
        EXPECT_LT(share, 0.9) << "parameter " << static_cast<int>(parameters[j]);
    }
}

INSTANTIATE_TEST_SUITE_P(Spreads, SpreadFitTest,
                         ::testing::Values(Case{Spread::Gauss, Order::First, {1.0, 12, 1e10, 0, 0, 0.05}},
                                           Case{Spread::Exponential, Order::First, {0.9, 11, 1e10, 0, 0, 0.03}},
                                           Case{Spread::Gauss, Order::General, {1.0, 12, 1e10, 1.6, 0, 0.04}}));

// A width held at 1e-4 eV, far below kT (0.03 eV): E, nu and n0 as the
// fit of a single depth gives them, within a small share of their
// deviations.
TEST(SpreadFit, NarrowWidthFitsAsASingleDepth)
{
    kinetics::Trap trap;
    trap.energy = 1.0;
    trap.frequency = 1e12;
    trap.filled = trap.total = 1e10;
    std::mt19937_64 engine(7);
    const analysis::MeasuredCurve curve = noisyCurve(trap, engine, 0.01);
    const std::vector<RatedCurve> curves = {{&curve, kRate}};
    FitOptions single;
    single.start = {{0.95, 11.4, 8e9, 0, 0, 0}};
    FitOptions spread = single;
    spread.spread = Spread::Gauss;
    spread.fixed = {{0, Parameter::Width, 1e-4}};
    const FitResult one = fitGlowCurves(curves, single);
    const FitResult narrow = fitGlowCurves(curves, spread);
    ASSERT_TRUE(one.converged && narrow.converged);
    const PeakEstimate& a = one.peaks.front();
    const PeakEstimate& b = narrow.peaks.front();
    EXPECT_LT(std::abs(a.value.energy - b.value.energy), 0.01 * a.sd.energy);
    EXPECT_LT(std::abs(a.value.log10Frequency - b.value.log10Frequency), 0.01 * a.sd.log10Frequency);
    EXPECT_LT(std::abs(a.value.filled - b.value.filled), 0.01 * a.sd.filled);
    EXPECT_EQ(b.value.width, 1e-4);
    EXPECT_EQ(b.sd.width, 0);
}

// A spread is for the first and general orders; a width needs a spread.
TEST(SpreadFit, RefusesWhatItCannotFit)
{
    FitOptions options;
    options.start = {{1.0, 12, 1e10, 0, 0, 0}};
    options.order = Order::Otor;
    options.spread = Spread::Gauss;
    EXPECT_THROW(fitGlowCurves({}, options), std::invalid_argument);
    options.order = Order::First;
    options.spread = Spread::None;
    options.fixed = {{0, Parameter::Width, 0.05}};
    EXPECT_THROW(fitGlowCurves({}, options), std::invalid_argument);
    options.spread = Spread::Gauss;
    options.fixed = {{0, Parameter::Width, 0.7}};  // above 0.5 eV
    EXPECT_THROW(fitGlowCurves({}, options), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::fit
