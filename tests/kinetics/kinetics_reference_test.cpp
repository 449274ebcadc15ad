// SPDX-License-Identifier: MIT
// The reference checked on its own, before it judges the engine.
#include "tests/kinetics/kinetics_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace tsc::testing {
namespace {

using kinetics::Heating;
using kinetics::Order;
using kinetics::Trap;

// Gauss with 7 points is exact to degree 13 and Kronrod with 15 to degree
// 22: a wrong digit in any node or weight shows as an error far above
// rounding.
TEST(KineticsReference, KronrodRulesAreExactForPolynomials)
{
    for (int degree = 0; degree <= 22; ++degree) {
        const auto power = [degree](long double x) { return std::pow(x, static_cast<long double>(degree)); };
        const long double exact = (std::pow(5.0L, degree + 1) - std::pow(2.0L, degree + 1)) / (degree + 1);
        const KronrodPanel panel = kronrodPanel(power, 2, 5);
        EXPECT_LT(std::fabs(panel.kronrod / exact - 1), 1e-17L) << "degree " << degree;
        if (degree <= 13) {
            EXPECT_LT(std::fabs(panel.gauss / exact - 1), 1e-17L) << "degree " << degree;
        }
    }
    // And not beyond: the pair's difference is the adaptive error estimate.
    const auto power = [](long double x) { return std::pow(x, 14.0L); };
    const KronrodPanel panel = kronrodPanel(power, 2, 5);
    EXPECT_GT(std::fabs(panel.kronrod - panel.gauss) / panel.kronrod, 1e-12L);
}

struct SteppedCase {
    const char* name;
    Trap trap;
    double rate;
};

// Two moderate levels per order, at b >= 1 (below, the rate equation is
// singular as n runs out and stepping it says little).
const SteppedCase kSteppedCases[] = {
    {"FirstMiddle", {1.0, 1e12, 1e10, 0, Order::First}, 1},
    {"FirstShallowFast", {0.4, 1e7, 5e9, 0, Order::First}, 20},
    {"SecondThreeTimesFilled", {1.0, 1e12, 1e10, 3e10, Order::Second}, 1},
    {"SecondFull", {1.5, 1e14, 1e10, 1e10, Order::Second}, 0.1},
    {"GeneralB1p5", {1.0, 1e12, 1e10, 1e10, Order::General, 1.5}, 1},
    {"GeneralB2p5", {0.7, 1e9, 1e10, 3e10, Order::General, 2.5}, 5},
    {"MixedHalf", {1.0, 1e12, 1e10, 0, Order::Mixed, 1, 0.5}, 1},
    {"MixedMostlySecond", {1.2, 1e13, 1e10, 0, Order::Mixed, 1, 0.9}, 2},
    {"OtorHalf", {1.0, 1e12, 1e10, 3e10, Order::Otor, 1, 0, 0.5}, 1},
    {"OtorTen", {1.0, 1e12, 1e10, 1e10, Order::Otor, 1, 0, 10}, 1},
};

void PrintTo(const SteppedCase& c, std::ostream* out) { *out << c.name; }

class SteppedAgainstBisection : public ::testing::TestWithParam<SteppedCase> {};

// The integrated rate equations against the rate equation itself: RK4 has
// no knowledge of the antiderivatives, the bisection none of the stepping.
// Both in extended precision; 1e-10 leaves room for RK4's truncation, which
// is near 1e-12 here.
TEST_P(SteppedAgainstBisection, AgreeWithin1e10)
{
    const SteppedCase& c = GetParam();
    const double a = c.trap.energy / kinetics::kBoltzmannEv;
    const double peakLog = a / firstOrderPeak(c.trap.energy, c.trap.frequency, c.rate);
    const Heating heating{a / (peakLog + 20), c.rate};
    const std::vector<double> temperatures = evenTemperatures(heating.startTemperature, a / (peakLog - 8), 200);

    const std::vector<ReferencePoint> bisected = referenceCurve(c.trap, heating, 1, temperatures);
    const std::vector<ReferencePoint> stepped = steppedCurve(c.trap, heating, 1, temperatures, 50);
    std::vector<long double> bisectedCurrent, steppedCurrent, bisectedFilled, steppedFilled;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        bisectedCurrent.push_back(bisected[i].current);
        steppedCurrent.push_back(stepped[i].current);
        bisectedFilled.push_back(bisected[i].filled);
        steppedFilled.push_back(stepped[i].filled);
    }
    const ColumnCheck current = checkColumn(steppedCurrent, bisectedCurrent, 1e-10, 1e-6, 1e-16);
    EXPECT_EQ(current.failures, 0) << "current: " << describe(current, temperatures);
    const ColumnCheck filled = checkColumn(steppedFilled, bisectedFilled, 1e-10, 1e-6, 1e-16);
    EXPECT_EQ(filled.failures, 0) << "filled: " << describe(filled, temperatures);
}

INSTANTIATE_TEST_SUITE_P(Orders, SteppedAgainstBisection, ::testing::ValuesIn(kSteppedCases),
                         [](const auto& stepped) { return std::string(stepped.param.name); });

}  // namespace
}  // namespace tsc::testing
