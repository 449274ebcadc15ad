// SPDX-License-Identifier: MIT
// Where a fit starts without start values: at analyze's maxima and
// shoulders alike, on a peak with a shoulder on each flank made by the
// test's own glow-peak reference (tests/analysis/glow_peak_reference.h).

#include "fit/start_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/analysis/glow_peak_reference.h"

namespace tsc::fit {
namespace {

using testing::GlowPeak;

struct Shouldered {
    analysis::MeasuredCurve curve;
    std::vector<double> peakTemperatures;
};

// Peaks at 366, 401 and 434 K at 1 K/s, the outer two shoulders of the
// middle one, every 0.5 K, times 1 + 0.01 N(0, 1).
Shouldered shoulderedCurve()
{
    std::vector<GlowPeak> peaks{{1.0, 5e12, 1, 0.4e10, 1}, {1.2, 1e14, 1, 1e10, 1}, {1.3, 1e14, 1, 0.4e10, 1}};
    Shouldered made;
    for (double at = 320; at <= 480; at += 0.5)
        made.curve.temperatures.push_back(at);
    made.curve.currents.assign(made.curve.temperatures.size(), 0.0);
    for (GlowPeak& peak : peaks) {
        peak.start = 300;
        made.peakTemperatures.push_back(testing::exactPeak(peak, 300, 700));
        const std::vector<double> current = testing::glowCurrents(peak, made.curve.temperatures);
        for (std::size_t i = 0; i < current.size(); ++i)
            made.curve.currents[i] += current[i];
    }
    std::mt19937_64 random(4);
    std::normal_distribution<double> noise;
    for (double& current : made.curve.currents)
        current *= 1 + 0.01 * noise(random);
    return made;
}

// Where a first-order peak of the start's E and nu lies at 1 K/s: where
// E / (k T^2) = nu exp(-E / k T), by bisection.
double firstOrderPeak(const PeakValues& start)
{
    const double k = 8.617333262e-5, nu = std::pow(10.0, start.log10Frequency);
    double low = 100, high = 1000;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (start.energy / (k * mid * mid) > nu * std::exp(-start.energy / (k * mid)) ? low : high) = mid;
    }
    return (low + high) / 2;
}

TEST(StartValues, StartAtTheMaximumAndBothShoulders)
{
    const Shouldered made = shoulderedCurve();
    const std::vector<PeakValues> starts =
        startValuesFromAnalysis(made.curve, 1, 1, 3, kinetics::Order::First, 2, 0.25);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(firstOrderPeak(starts[k]), made.peakTemperatures[k], 4) << "peak " << k + 1;
        EXPECT_GT(starts[k].filled, 0);
    }
    // The middle peak holds most of the charge, the shoulders less.
    EXPECT_GT(starts[1].filled, starts[0].filled);
    EXPECT_GT(starts[1].filled, starts[2].filled);
}

TEST(StartValues, MorePeaksThanFoundGoIntoTheGaps)
{
    const Shouldered made = shoulderedCurve();
    const std::vector<PeakValues> starts =
        startValuesFromAnalysis(made.curve, 1, 1, 4, kinetics::Order::First, 2, 0.25);
    ASSERT_EQ(starts.size(), 4u);
    // Three at the peaks found, one more in the middle of the widest gap
    // between them and the curve's ends (at 320 and 480 K).
    std::vector<double> found, extra;
    for (const PeakValues& start : starts) {
        const double at = firstOrderPeak(start);
        bool near = false;
        for (const double tm : made.peakTemperatures)
            near = near || std::abs(at - tm) < 4;
        (near ? found : extra).push_back(at);
    }
    ASSERT_EQ(found.size(), 3u);
    ASSERT_EQ(extra.size(), 1u);
    std::vector<double> edges{320, found[0], found[1], found[2], 480};
    std::size_t widest = 0;
    for (std::size_t k = 1; k + 1 < edges.size(); ++k)
        if (edges[k + 1] - edges[k] > edges[widest + 1] - edges[widest])
            widest = k;
    EXPECT_NEAR(extra[0], (edges[widest] + edges[widest + 1]) / 2, 4);
}

}  // namespace
}  // namespace tsc::fit
