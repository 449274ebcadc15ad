// SPDX-License-Identifier: MIT
// The traps a level has emptied, n0 - n, for every order: against the
// reference's filled density where much is released, and where almost
// nothing is against the reference's current held at its start value,
// times the integral of the escape rate (the release's first term, exact
// to a relative P).
#include "kinetics/trap_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinetics/physical_constants.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::kinetics {
namespace {

struct Case {
    const char* what;
    Trap trap;
};

Trap level(Order order, double total, double b, double alpha, double r)
{
    return {1.05, 1e12, 3e12, total, order, b, alpha, r};
}

const Case kCases[] = {
    {"first", level(Order::First, 3e12, 1, 0, 0)},
    {"second", level(Order::Second, 6e12, 1, 0, 0)},
    {"general b 1.6", level(Order::General, 6e12, 1.6, 0, 0)},
    {"general b 0.7", level(Order::General, 6e12, 0.7, 0, 0)},
    {"mixed alpha 0.3", level(Order::Mixed, 3e12, 1, 0.3, 0)},
    {"otor R 2", level(Order::Otor, 9e12, 1, 0, 2)},
};

TEST(TrapCurveRelease, MuchReleasedAsTheFilledDensity)
{
    const Heating heating{250, 0.1};
    const std::vector<double> temperatures = {330, 380, 420};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const TrapCurve curve(c.trap, heating, 1);
        const std::vector<testing::ReferencePoint> reference =
            testing::referenceCurve(c.trap, heating, 1, temperatures);
        EXPECT_EQ(curve.releasedAt(heating.startTemperature), 0);
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            const long double released = c.trap.filled - reference[i].filled;
            EXPECT_NEAR(curve.releasedAt(temperatures[i]) / static_cast<double>(released), 1, 1e-9) << temperatures[i];
        }
    }
}

// 1e-16 of the traps, where n0 - n(T) would be rounding alone.
TEST(TrapCurveRelease, AlmostNothingKeepsItsDigits)
{
    const Heating heating{180, 0.1};
    const double last = 182;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const TrapCurve curve(c.trap, heating, 1);
        const long double a = c.trap.energy / static_cast<long double>(kBoltzmannEv);
        const auto escape = [&](long double t) { return std::exp(-a / t); };
        const long double integral = testing::integrate(escape, heating.startTemperature, last, 1e-12L);
        const std::vector<double> at = {heating.startTemperature};
        // g(n0) = I / (q S p) at the start, where n is n0.
        const long double start =
            testing::referenceCurve(c.trap, heating, 1, at).front().current /
            (static_cast<long double>(kElementaryCharge) * c.trap.frequency * escape(heating.startTemperature));
        const long double released = start * c.trap.frequency / heating.rate * integral;
        ASSERT_LT(released / c.trap.filled, 1e-14L);
        EXPECT_NEAR(curve.releasedAt(last) / static_cast<double>(released), 1, 1e-9);
    }
}

}  // namespace
}  // namespace tsc::kinetics
