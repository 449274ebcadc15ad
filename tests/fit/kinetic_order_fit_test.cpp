// SPDX-License-Identifier: MIT
// Fits of every kinetic order without start values, against curves made by
// the reference of tests/kinetics (quadrature of exp(-E/kT) and bisection
// on the integrated rate equation, none of the engine's methods), with 1 %
// seeded noise: each order's E, nu and own parameter come back, the fit
// says it converged, and its deviations cover the truth.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "fit/glow_fit.h"
#include "fit/unaided_fit.h"
#include "tests/fit/fit_reference.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::fit {
namespace {

using kinetics::Order;

using testing_reference::Noise;

struct Case {
    const char* name;
    Order order;
    double energy;     // eV
    double frequency;  // 1/s
    double parameter;  // b, alpha or R; unused for first and second order
    double rate;       // K/s
    double first;      // K
    double last;       // K
    // How close the order's own parameter must come, relatively.
    double parameterTolerance;
};

kinetics::Trap trapOf(const Case& c)
{
    kinetics::Trap trap;
    trap.energy = c.energy;
    trap.frequency = c.frequency;
    trap.filled = 1e12;
    trap.total = 1e12;  // full at the start, as the fit assumes
    trap.order = c.order;
    trap.b = c.order == Order::Second ? 2 : c.parameter;
    trap.alpha = c.parameter;
    trap.r = c.parameter;
    return trap;
}

analysis::MeasuredCurve noisyCurve(const Case& c, std::uint64_t seed)
{
    analysis::MeasuredCurve curve;
    curve.temperatures =
        tsc::testing::evenTemperatures(c.first, c.last, static_cast<int>(std::lround(c.last - c.first)) + 1);
    const std::vector<tsc::testing::ReferencePoint> reference =
        tsc::testing::referenceCurve(trapOf(c), {c.first, c.rate}, 1, curve.temperatures);
    Noise noise(seed);
    for (const tsc::testing::ReferencePoint& point : reference)
        curve.currents.push_back(static_cast<double>(point.current) * (1 + 0.01 * noise.next()));
    return curve;
}

const Case kCases[] = {
    {"second order", Order::Second, 1.0, 1e12, 0, 1, 250, 600, 0},
    {"general order, b 1.5", Order::General, 1.0, 1e12, 1.5, 1, 250, 600, 0.03},
    {"general order, b 0.7", Order::General, 0.9, 1e10, 0.7, 1, 250, 600, 0.05},
    {"mixed order, alpha 0.3", Order::Mixed, 1.0, 1e12, 0.3, 1, 250, 600, 0.1},
    {"mixed order, alpha 0.8", Order::Mixed, 1.0, 1e12, 0.8, 1, 250, 600, 0.05},
    {"OTOR, R 0.1", Order::Otor, 1.0, 1e12, 0.1, 1, 250, 600, 0.2},
    {"OTOR, R 1", Order::Otor, 1.0, 1e12, 1, 1, 250, 600, 0.05},
    {"OTOR, R 10", Order::Otor, 1.05, 1e12, 10, 0.1, 250, 470, 0.05},
    {"OTOR, R 100", Order::Otor, 1.0, 1e12, 100, 1, 250, 600, 0.1},
};

TEST(KineticOrderFit, EachOrderRecoveredUnaided)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed);
            const analysis::MeasuredCurve curve = noisyCurve(c, seed);
            const RatedCurve curves[] = {{&curve, c.rate}};
            FitOptions options;
            options.order = c.order;
            const FitResult result = fitUnaided(curves, options, UnaidedOptions{}).result;
            ASSERT_EQ(result.peaks.size(), 1u);
            const PeakEstimate& peak = result.peaks[0];
            EXPECT_TRUE(result.converged) << result.solverMessage;
            EXPECT_LT(result.fomPercent, 1.5);
            EXPECT_NEAR(peak.value.energy / c.energy, 1, 0.015);
            EXPECT_NEAR(peak.value.log10Frequency, std::log10(c.frequency), 0.2);
            EXPECT_NEAR(peak.value.filled / 1e12, 1, 0.02);
            if (c.parameterTolerance > 0) {
                EXPECT_NEAR(peak.value.orderParameter / c.parameter, 1, c.parameterTolerance);
            }
            // The deviations hold the error (a loose bound: one curve).
            EXPECT_LT(std::abs(peak.value.energy - c.energy), 5 * peak.sd.energy);
        }
    }
}

}  // namespace
}  // namespace tsc::fit
