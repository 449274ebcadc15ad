// SPDX-License-Identifier: MIT
// A peak's maximum and its parameters, each way, against the maximum of
// the reference's curve (tests/kinetics/kinetics_reference.h: quadrature
// and bisection in extended precision, none of the engine).

#include "fit/peak_maximum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/kinetics/kinetics_reference.h"

namespace tsc::fit {
namespace {

struct MaximumCase {
    double energy;     // eV
    double frequency;  // 1/s
    double rate;       // K/s
    double start;      // K
};

// The vertex of the parabola through the reference's highest point on a
// 0.01 K grid and its neighbours.
PeakMaximum referenceMaximum(const MaximumCase& c, double filled, double area)
{
    const double tm = testing::firstOrderPeak(c.energy, c.frequency, c.rate);
    const std::vector<double> temperatures = testing::evenTemperatures(tm - 2, tm + 2, 401);
    kinetics::Trap trap;
    trap.energy = c.energy;
    trap.frequency = c.frequency;
    trap.filled = trap.total = filled;
    const std::vector<testing::ReferencePoint> points =
        testing::referenceCurve(trap, {c.start, c.rate}, area, temperatures);
    std::size_t top = 1;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].current > points[top].current)
            top = i;
    const long double left = points[top - 1].current, middle = points[top].current, right = points[top + 1].current;
    const long double h = temperatures[top + 1] - temperatures[top];
    const long double curvature = left - 2 * middle + right;
    const long double offset = h * (left - right) / (2 * curvature);
    const long double height = middle - (left - right) * (left - right) / (8 * curvature);
    return {static_cast<double>(temperatures[top] + offset), static_cast<double>(height), c.energy};
}

TEST(PeakMaximum, MatchesTheReferenceCurvesMaximumBothWays)
{
    const MaximumCase cases[] = {
        {1.25, 1e15, 1, 330},   // LiF:Mg,Ti's peak 2
        {2.17, 2e21, 1, 330},   // its peak 5
        {0.70, 1e9, 0.1, 250},  // a shallow trap, heated slowly
        {1.0, 1e12, 5, 300},    // fast heating, its maximum 80 K above the start
        {0.40, 1e6, 1, 100},    // E/kTm near 20, where D is far from 1
    };
    const double filled = 3e11;
    const double area = 0.5;
    for (const MaximumCase& c : cases) {
        const PeakMaximum reference = referenceMaximum(c, filled, area);
        const MaximumFrame frame{c.rate, c.start, area};
        const PeakValues values{c.energy, std::log10(c.frequency), filled, 0};
        const PeakMaximum maximum = peakMaximumOf(values, frame);
        EXPECT_NEAR(maximum.temperature, reference.temperature, 1e-3) << c.energy;
        EXPECT_NEAR(maximum.current / reference.current, 1, 1e-6) << c.energy;
        const PeakValues back = peakValuesOf(reference, frame);
        EXPECT_NEAR(back.log10Frequency, values.log10Frequency, 1e-4) << c.energy;
        EXPECT_NEAR(back.filled / filled, 1, 1e-5) << c.energy;
    }
}

TEST(PeakMaximum, RefusesWhatHasNoMaximumOnTheCurve)
{
    const MaximumFrame frame{1, 300, 1};
    EXPECT_THROW(peakValuesOf({290, 1e-9, 1}, frame), std::invalid_argument);
    EXPECT_THROW(peakValuesOf({350, 0, 1}, frame), std::invalid_argument);
    EXPECT_THROW(peakMaximumOf({1.0, 12, 0, 0}, frame), std::invalid_argument);
    EXPECT_THROW(peakMaximumOf({1.0, 25, 1e10, 0}, frame), std::domain_error);  // far below 300 K
}

TEST(PeakMaximum, WidthAndEnergyInvertEachOther)
{
    for (const double energy : {0.5, 1.0, 2.2})
        EXPECT_NEAR(firstOrderEnergy(firstOrderWidth(energy, 400), 400), energy, 1e-12);
}

}  // namespace
}  // namespace tsc::fit
