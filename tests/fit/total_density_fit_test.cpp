// SPDX-License-Identifier: MIT
// Fits with a peak's N other than its n0, against curves of traps with
// N = 3 n0 made by the reference of tests/kinetics (quadrature and
// bisection on the integrated rate equation): N held at its truth gives
// back E, nu and the order's parameter; N = n0 gives back the same curve
// through the effective parameters of a trap with N = n0, which the
// reference's curve of those parameters confirms; a free N is found where
// nu is known, and is reported undetermined where it is not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fit/glow_fit.h"
#include "fit/peak_block.h"
#include "tests/fit/fit_reference.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::fit {
namespace {

using kinetics::Order;
using testing_reference::Noise;

constexpr double kFilled = 1e12;  // cm^-2
constexpr double kRatio = 3;      // N / n0
constexpr double kRate = 1;       // K/s

struct Case {
    const char* name;
    Order order;
    double energy;     // eV
    double frequency;  // 1/s
    double parameter;  // b (2 for second order) or R
    // The trap with N = n0 that gives the same curve: its nu and parameter.
    double equivalentFrequency;
    double equivalentParameter;
};

// General order: dn/dt = -s n^b / N^(b-1) is, with N = n0, the curve of
// s (n0/N)^(b-1). OTOR: with u = n / n0 and c = N / n0,
// du/dt = -s u^2 / ((1 - R) u + R c), so the trap with c = 1 has
// R' = R c / (R c + 1 - R) and s' = s / (R c + 1 - R).
const Case kCases[] = {
    {"second order", Order::Second, 1.0, 1e12, 2, 1e12 / kRatio, 2},
    {"general order, b 1.5", Order::General, 1.0, 1e12, 1.5, 1e12 * std::pow(kRatio, -0.5), 1.5},
    {"OTOR, R 0.5", Order::Otor, 1.0, 1e12, 0.5, 1e12 / (0.5 * kRatio + 0.5), 1.5 / 2},
};

kinetics::Trap trapOf(Order order, double energy, double frequency, double parameter, double ratio)
{
    kinetics::Trap trap;
    trap.energy = energy;
    trap.frequency = frequency;
    trap.filled = kFilled;
    trap.total = kFilled * ratio;
    trap.order = order;
    trap.b = parameter;
    trap.r = parameter;
    return trap;
}

std::vector<double> referenceOf(const kinetics::Trap& trap, const std::vector<double>& temperatures)
{
    std::vector<double> currents;
    for (const tsc::testing::ReferencePoint& point :
         tsc::testing::referenceCurve(trap, {temperatures.front(), kRate}, 1, temperatures))
        currents.push_back(static_cast<double>(point.current));
    return currents;
}

analysis::MeasuredCurve noisyCurve(const Case& c, std::uint64_t seed)
{
    analysis::MeasuredCurve curve;
    curve.temperatures = tsc::testing::evenTemperatures(250, 600, 351);
    Noise noise(seed);
    for (const double current :
         referenceOf(trapOf(c.order, c.energy, c.frequency, c.parameter, kRatio), curve.temperatures))
        curve.currents.push_back(current * (1 + 0.005 * noise.next()));
    return curve;
}

FitOptions optionsFor(const Case& c)
{
    FitOptions options;
    options.order = c.order;
    options.weighting = Weighting::Relative;  // as the noise is, so that the deviations hold
    PeakValues start;
    start.energy = c.energy * 0.97;
    start.log10Frequency = std::log10(c.frequency) - 0.4;
    start.filled = kFilled * 1.3;
    start.orderParameter = c.order == Order::Second ? 0 : c.parameter * 1.1;
    options.start = {start};
    return options;
}

TEST(TotalDensityFit, HeldAtItsTruthRecoversTheTrap)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const analysis::MeasuredCurve curve = noisyCurve(c, 1);
        const RatedCurve curves[] = {{&curve, kRate}};
        FitOptions options = optionsFor(c);
        options.fixed = {{0, Parameter::Total, kRatio * kFilled}};
        const FitResult result = fitGlowCurves(curves, options);
        const PeakEstimate& peak = result.peaks[0];
        EXPECT_TRUE(result.converged) << result.reason;
        EXPECT_EQ(peak.value.total, kRatio * kFilled);
        EXPECT_EQ(peak.sd.total, 0);
        EXPECT_NEAR(peak.value.energy, c.energy, 3 * peak.sd.energy);
        EXPECT_NEAR(peak.value.log10Frequency, std::log10(c.frequency), 3 * peak.sd.log10Frequency);
        EXPECT_NEAR(peak.value.filled, kFilled, 3 * peak.sd.filled);
        if (c.order != Order::Second) {
            EXPECT_NEAR(peak.value.orderParameter, c.parameter, 3 * peak.sd.orderParameter);
        }
    }
}

TEST(TotalDensityFit, AsFilledGivesTheEquivalentTrap)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const analysis::MeasuredCurve curve = noisyCurve(c, 2);
        const RatedCurve curves[] = {{&curve, kRate}};
        const FitResult result = fitGlowCurves(curves, optionsFor(c));
        const PeakEstimate& peak = result.peaks[0];
        EXPECT_TRUE(result.converged) << result.reason;
        EXPECT_EQ(peak.value.total, 0);  // N = n0
        EXPECT_NEAR(peak.value.energy, c.energy, 3 * peak.sd.energy);
        EXPECT_NEAR(peak.value.log10Frequency, std::log10(c.equivalentFrequency), 3 * peak.sd.log10Frequency);
        if (c.order != Order::Second) {
            EXPECT_NEAR(peak.value.orderParameter, c.equivalentParameter, 3 * peak.sd.orderParameter);
        }
        // The equivalence itself: the reference's trap with N = n0 and the
        // effective parameters draws the curve of N = 3 n0.
        const std::vector<double> truth =
            referenceOf(trapOf(c.order, c.energy, c.frequency, c.parameter, kRatio), curve.temperatures);
        const std::vector<double> equivalent =
            referenceOf(trapOf(c.order, c.energy, c.equivalentFrequency, c.equivalentParameter, 1), curve.temperatures);
        for (std::size_t i = 0; i < truth.size(); ++i)
            EXPECT_NEAR(equivalent[i], truth[i], 1e-9 * truth[i] + 1e-30) << curve.temperatures[i];
    }
}

// nu known, N is what the curve's shape tells: OTOR's R and N/n0 come from
// (1 - R) / (R c) and s / (R c).
TEST(TotalDensityFit, FreeWithNuHeldRecoversIt)
{
    const Case& c = kCases[2];
    const analysis::MeasuredCurve curve = noisyCurve(c, 3);
    const RatedCurve curves[] = {{&curve, kRate}};
    FitOptions options = optionsFor(c);
    options.freeTotal = true;
    options.fixed = {{0, Parameter::Log10Frequency, std::log10(c.frequency)}};
    const FitResult result = fitGlowCurves(curves, options);
    const PeakEstimate& peak = result.peaks[0];
    EXPECT_TRUE(result.converged) << result.reason;
    EXPECT_GT(peak.sd.total, 0);
    EXPECT_NEAR(peak.value.total, kRatio * kFilled, 3 * peak.sd.total);
    EXPECT_NEAR(peak.value.orderParameter, c.parameter, 3 * peak.sd.orderParameter);
    EXPECT_EQ(result.freeParameters, 4);  // E, n0, R, N
}

// With nu free too, one curve of one filling determines only the
// combinations above: the fit says so instead of reporting a number.
TEST(TotalDensityFit, FreeWithNuFreeIsUndetermined)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const analysis::MeasuredCurve curve = noisyCurve(c, 4);
        const RatedCurve curves[] = {{&curve, kRate}};
        FitOptions options = optionsFor(c);
        options.freeTotal = true;
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_FALSE(result.converged);
        EXPECT_FALSE(result.deviationsKnown) << result.reason;
    }
}

}  // namespace
}  // namespace tsc::fit
