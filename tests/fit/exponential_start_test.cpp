// SPDX-License-Identifier: MIT
// Where the exponential background starts: C from the high-temperature
// end's rise, B its last current, and the fallbacks where the end does not
// rise.

#include "fit/exponential_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fit/glow_fit.h"

namespace tsc::fit {
namespace {

struct StartCase {
    std::string name;
    std::function<double(double)> current;  // A at T, K
    double amplitude;                       // B expected, A
    double scale;                           // C expected, K
    double tolerance;                       // of C, relative
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

analysis::MeasuredCurve curveOf(const StartCase& c)
{
    analysis::MeasuredCurve curve;
    for (int i = 0; i <= 200; ++i) {
        const double t = 250 + i;
        curve.temperatures.push_back(t);
        curve.currents.push_back(c.current(t));
    }
    return curve;
}

class ExponentialStartFrom : public ::testing::TestWithParam<StartCase> {};

TEST_P(ExponentialStartFrom, TheHighTemperatureEnd)
{
    const StartCase& c = GetParam();
    const ExponentialStart start = exponentialStart(curveOf(c));
    EXPECT_DOUBLE_EQ(start.amplitude, c.amplitude);
    EXPECT_NEAR(start.scale, c.scale, c.tolerance * c.scale);
}

// A pure rise of C = 20 K over the last 20 points: ln(y - m) is nearly
// straight, m the curve's least current, far below the tail.
INSTANTIATE_TEST_SUITE_P(
    Curves, ExponentialStartFrom,
    ::testing::Values(
        StartCase{"Rising", [](double kelvin) { return 1e-9 * std::exp((kelvin - 450) / 20); }, 1e-9, 20, 0.1},
        StartCase{"Flat", [](double) { return 3e-12; }, 3e-12, 100, 0},
        StartCase{"Falling", [](double kelvin) { return 1e-9 * std::exp(-(kelvin - 250) / 30); },
                  1e-9 * std::exp(-200.0 / 30), 100, 0},
        StartCase{"SteepBelowTheLeastScale", [](double kelvin) { return std::exp((kelvin - 450) / 0.2); }, 1,
                  kExponentialScaleLower, 0},
        StartCase{"NegativeEnd", [](double kelvin) { return -1e-12 - 1e-14 * (kelvin - 250); }, 0, 100, 0}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tsc::fit
