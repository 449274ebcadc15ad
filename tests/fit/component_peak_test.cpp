// SPDX-License-Identifier: MIT
// Each fitted peak's maximum and charge against the reference's curve on a
// grid a hundred times finer, its maximum by a parabola through the
// highest three points and its charge by Simpson's rule.

#include "fit/component_peak.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tsc::fit
