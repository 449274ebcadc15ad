// SPDX-License-Identifier: MIT
// Each fitted peak's maximum and charge against the reference's curve on a
// grid a hundred times finer, its maximum by a parabola through the
// highest three points and its charge by Simpson's rule.

#include "fit/component_peak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/peak_block.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using kinetics::Order;
using namespace testing_reference;

struct Reference {
    double temperature;
    double current;
    double charge;
};

Reference referencePeak(const TruePeak& peak, double first, double last, double rate)
{
    constexpr double kStep = 0.01;  // K
    const std::vector<double> temperatures = grid(first, last, kStep);
    const std::vector<double> currents = referenceCurrents(peak, temperatures, rate);
    std::size_t top = 0;
    for (std::size_t i = 0; i < currents.size(); ++i)
        if (currents[i] > currents[top])
            top = i;
    Reference reference{temperatures[top], currents[top], 0};
    if (top > 0 && top + 1 < currents.size()) {
        const double low = currents[top - 1], mid = currents[top], high = currents[top + 1];
        const double shift = (low - high) / (2 * (low - 2 * mid + high));
        reference.temperature += shift * kStep;
        reference.current = mid - (low - high) * shift / 4;
    }
    double sum = 0;  // Simpson's rule: an even number of intervals
    const std::size_t intervals = (currents.size() - 1) / 2 * 2;
    for (std::size_t i = 0; i <= intervals; ++i)
        sum += currents[i] * (i == 0 || i == intervals ? 1 : i % 2 == 1 ? 4 : 2);
    reference.charge = sum * kStep / 3 / rate;
    return reference;
}

TEST(ComponentPeak, MaximumAndChargeBetweenThePoints)
{
    struct Case {
        const char* what;
        Order order;
        TruePeak peak;
        double rate;
    };
    const Case cases[] = {
        {"first order", Order::First, kTwoPeaks[0], 0.1},
        {"first order, fast", Order::First, kTwoPeaks[1], 1},
        {"general order b 1.6", Order::General, {1.0L, 1e11L, 2e12L, 1.6L}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> temperatures = grid(250, 470, 1);
        const ComponentPeak peak = componentPeak(trapOf(c.order, trueValues(c.peak)), {250, c.rate}, 1, temperatures);
        const Reference reference = referencePeak(c.peak, 250, 470, c.rate);
        EXPECT_NEAR(peak.temperature, reference.temperature, 2e-3);
        EXPECT_NEAR(peak.current / reference.current, 1, 1e-6);
        EXPECT_NEAR(peak.charge / reference.charge, 1, 1e-6);
    }
}

// A curve that ends on the rising side: the maximum lies beyond it, and
// the charge is what was released up to its end.
TEST(ComponentPeak, FollowsAPeakBeyondTheLastPoint)
{
    const TruePeak truth = kTwoPeaks[1];
    const std::vector<double> temperatures = grid(250, 350, 1);
    const ComponentPeak peak = componentPeak(trapOf(Order::First, trueValues(truth)), {250, 0.1}, 1, temperatures);
    const Reference full = referencePeak(truth, 250, 470, 0.1);
    const Reference cut = referencePeak(truth, 250, 350, 0.1);
    EXPECT_NEAR(peak.temperature, full.temperature, 2e-3);
    EXPECT_NEAR(peak.current / full.current, 1, 1e-6);
    EXPECT_NEAR(peak.charge / cut.charge, 1, 1e-6);
}

// A charge of 6e-23 C from a full trap of 3e12 cm^-2: n(first) - n(last)
// would be rounding alone.
TEST(ComponentPeak, ATinyChargeKeepsItsDigits)
{
    struct Case {
        const char* what;
        Order order;
        TruePeak peak;
    };
    const Case cases[] = {
        {"first order", Order::First, kTwoPeaks[1]},
        {"general order b 1.6", Order::General, {1.05L, 1e12L, 3e12L, 1.6L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> temperatures = grid(180, 182, 0.5);
        const ComponentPeak peak = componentPeak(trapOf(c.order, trueValues(c.peak)), {180, 0.1}, 1, temperatures);
        const Reference reference = referencePeak(c.peak, 180, 182, 0.1);
        ASSERT_GT(reference.charge, 0);
        EXPECT_LT(reference.charge, 1e-21);
        EXPECT_NEAR(peak.charge / reference.charge, 1, 1e-6);
    }
}

// Twelve points within 2.2e-4 K at 359 K: the section's relative tolerance
// is below the doubles' spacing there. It ends: at a maximum no lower than
// the highest point, or, still rising 2048 ranges on, at none.
TEST(ComponentPeak, ARangeOfAFewDoublesEnds)
{
    struct Case {
        const char* what;
        TruePeak peak;
        double start;  // K
        bool withinReach;
    };
    const Case cases[] = {
        {"falling", kTwoPeaks[0], 250, true},
        {"rising", kTwoPeaks[1], 250, false},
        {"heated from the first point", kTwoPeaks[0], 358.827, true},
        {"heated from the first point, rising", kTwoPeaks[1], 358.827, false},
    };
    std::vector<double> temperatures;
    for (int i = 0; i < 12; ++i)
        temperatures.push_back(358.827 + i * 2e-5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ComponentPeak peak =
            componentPeak(trapOf(Order::First, trueValues(c.peak)), {c.start, 0.1}, 1, temperatures);
        if (!c.withinReach) {
            EXPECT_TRUE(std::isnan(peak.temperature));
            continue;
        }
        std::vector<double> heated = c.start < 358 ? grid(c.start, 358.5, 0.5) : std::vector<double>{};
        heated.insert(heated.end(), temperatures.begin(), temperatures.end());
        const std::vector<double> currents = referenceCurrents(c.peak, heated, 0.1);
        const double highest = *std::max_element(currents.end() - 12, currents.end());
        EXPECT_GE(peak.current / highest, 1 - 1e-6);
        EXPECT_GE(peak.temperature, temperatures.front());
    }
}

// A peak still rising 2048 ranges past a range of 0.01 K has no maximum
// within reach: no made-up one at the end of the search.
TEST(ComponentPeak, AMaximumOutOfReachIsNaN)
{
    const std::vector<double> temperatures = {250, 250.005, 250.01};
    const ComponentPeak peak =
        componentPeak(trapOf(Order::First, trueValues(kTwoPeaks[1])), {250, 0.1}, 1, temperatures);
    EXPECT_TRUE(std::isnan(peak.temperature));
    EXPECT_TRUE(std::isnan(peak.current));
    EXPECT_GT(peak.charge, 0);
}

}  // namespace
}  // namespace tsc::fit
