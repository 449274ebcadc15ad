// SPDX-License-Identifier: MIT
// The Bucci-Fieschi method on peaks of the reference: a dipole's
// depolarisation peak is a first-order peak with nu = 1/tau0, so the
// reference's first-order peaks stand for both a dipole and a trap.
#include "analysis/bucci_fieschi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/peak_analysis.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

struct Case {
    const char* what;
    testing::GlowPeak peak;
    double end;  // K, where the peak is over
};

const Case kCases[] = {
    {"dipole E 0.8 eV, tau0 1e-12 s, 0.1 K/s", {0.8L, 1e12L, 1, 1e10L, 0.1L, 200}, 340},
    {"trap E 1.2 eV, nu 1e12 /s, 1 K/s", {1.2L, 1e12L, 1, 1e10L, 1, 300}, 520},
};

MeasuredCurve curveOf(const testing::GlowPeak& peak, double end)
{
    MeasuredCurve curve;
    for (double t = static_cast<double>(peak.start); t <= end; t += 0.1)
        curve.temperatures.push_back(t);
    curve.currents = testing::glowCurrents(peak, curve.temperatures);
    return curve;
}

TEST(BucciFieschi, RecoversEnergyAndTau0OfNoiselessPeaks)
{
    for (const Case& c : kCases) {
        AnalysisOptions options;
        options.rate = static_cast<double>(c.peak.rate);
        const CurveAnalysis analysis = analyzeCurve(curveOf(c.peak, c.end), options);
        ASSERT_EQ(analysis.peaks.size(), 1u) << c.what;
        const BucciFieschi& found = analysis.peaks[0].bucciFieschi;
        EXPECT_NEAR(found.energy, static_cast<double>(c.peak.energy), 2e-4 * static_cast<double>(c.peak.energy))
            << c.what;
        EXPECT_NEAR(std::log(found.tau0), -std::log(static_cast<double>(c.peak.frequency)), 0.01) << c.what;
        EXPECT_LT(found.energySd, 1e-4) << c.what;
        EXPECT_GE(found.inverseTemperatures.size(), kFewestRiseRows) << c.what;
    }
}

TEST(BucciFieschi, NoisyPeakWithinFourStandardDeviations)
{
    const Case& c = kCases[0];
    const MeasuredCurve clean = curveOf(c.peak, c.end);
    double top = 0;
    for (const double current : clean.currents)
        top = std::max(top, current);
    for (const unsigned seed : {3u, 5u, 8u}) {
        std::mt19937_64 random(seed);
        std::normal_distribution<double> noise(0, 0.01 * top);
        MeasuredCurve noisy = clean;
        for (double& current : noisy.currents)
            current += noise(random);
        AnalysisOptions options;
        options.rate = static_cast<double>(c.peak.rate);
        const CurveAnalysis analysis = analyzeCurve(noisy, options);
        ASSERT_EQ(analysis.peaks.size(), 1u) << seed;
        const BucciFieschi& found = analysis.peaks[0].bucciFieschi;
        ASSERT_GT(found.energySd, 0) << seed;
        EXPECT_LT(std::fabs(found.energy - static_cast<double>(c.peak.energy)), 4 * found.energySd) << seed;
    }
}

TEST(BucciFieschi, RangeChoosesThePointsOfTheLowSide)
{
    const Case& c = kCases[0];
    const MeasuredCurve curve = curveOf(c.peak, c.end);
    const BucciFieschiRange ranges[] = {{kBucciFieschiLowest, 1}, {0.2, 0.8}, {0.01, 0.3}, {0.5, 0.6}};
    std::vector<std::size_t> counts;
    for (const BucciFieschiRange& range : ranges) {
        AnalysisOptions options;
        options.rate = static_cast<double>(c.peak.rate);
        options.bucciFieschiRange = range;
        const CurveAnalysis analysis = analyzeCurve(curve, options);
        ASSERT_EQ(analysis.peaks.size(), 1u);
        const PeakReport& peak = analysis.peaks[0];
        const BucciFieschi& found = peak.bucciFieschi;
        // Each point's own current lies within the range (the top stands for Im).
        for (const double inverse : found.inverseTemperatures) {
            std::size_t k = 0;
            while (std::fabs(1 / curve.temperatures[k] - inverse) > 1e-12 / curve.temperatures[k])
                ++k;
            EXPECT_LT(curve.temperatures[k], peak.peakTemperature + 0.1) << range.lowest;
            EXPECT_GE(curve.currents[k], range.lowest * peak.peakCurrent) << range.lowest;
            if (range.highest < 1) {
                EXPECT_LE(curve.currents[k], range.highest * peak.peakCurrent) << range.lowest;
            }
        }
        EXPECT_NEAR(found.energy, static_cast<double>(c.peak.energy), 2e-4 * static_cast<double>(c.peak.energy))
            << range.lowest;
        counts.push_back(found.inverseTemperatures.size());
    }
    // A 0.1 K grid over a peak some 20 K wide: each range its own points.
    EXPECT_GT(counts[0], counts[1]);
    EXPECT_GT(counts[1], counts[3]);
    EXPECT_NE(counts[0], counts[2]);
}

TEST(BucciFieschi, WithoutRateEnergyAloneAndTooFewPointsNothing)
{
    const Case& c = kCases[0];
    const CurveAnalysis analysis = analyzeCurve(curveOf(c.peak, c.end), AnalysisOptions{});
    const BucciFieschi& found = analysis.peaks[0].bucciFieschi;
    EXPECT_NEAR(found.energy, static_cast<double>(c.peak.energy), 2e-4 * static_cast<double>(c.peak.energy));
    EXPECT_TRUE(std::isnan(found.tau0));
    const std::vector<double> t{1, 2, 3, 4, 5, 6}, y{0.01, 0.5, 1, 0.5, 0.2, 0.1};
    EXPECT_TRUE(std::isnan(bucciFieschi(t, y, 2, 0, 5, 1, 1.0).energy));
}

}  // namespace
}  // namespace tsc::analysis
