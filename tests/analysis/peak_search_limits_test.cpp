// SPDX-License-Identifier: MIT
// Finding peaks where the curve makes it hard: noise of a share of the
// top added to every point, which would raise false maxima on the tails; a
// peak cut off by the end of the measurement; a shoulder beside the top,
// which would pull Tm its way. The curves are sums of glow peaks computed
// in the test by quadrature (tests/analysis/glow_peak_reference.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/peak_analysis.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

std::vector<double> gridOf(double from, double to, double step)
{
    std::vector<double> t;
    for (std::size_t i = 0; from + static_cast<double>(i) * step <= to + 1e-9; ++i)
        t.push_back(from + static_cast<double>(i) * step);
    return t;
}

// The peaks' currents summed, each heated from 250 K at 1 K/s.
std::vector<double> sumOf(std::vector<GlowPeak> peaks, const std::vector<double>& t)
{
    std::vector<double> sum(t.size(), 0.0);
    for (GlowPeak& peak : peaks) {
        peak.start = 250;
        const std::vector<double> current = testing::glowCurrents(peak, t);
        for (std::size_t i = 0; i < t.size(); ++i)
            sum[i] += current[i];
    }
    return sum;
}

TEST(PeakSearchLimits, NoFalseMaximaFromAddedNoise)
{
    // Peaks at 374 and 401 K, noise of 1 % of the top on every point: on a
    // 1 K grid the smoothing's 2 K would hold three points, on a 2 K grid
    // one, and either would leave the noise of the tails its bumps.
    const std::vector<GlowPeak> two{{0.9, 1e11, 1, 1e10, 1}, {1.2, 1e14, 1, 2e10, 1}};
    for (const double step : {1.0, 2.0}) {
        const std::vector<double> t = gridOf(250, 550, step);
        const std::vector<double> clean = sumOf(two, t);
        const double top = *std::max_element(clean.begin(), clean.end());
        for (unsigned seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE("step " + std::to_string(step) + " K, seed " + std::to_string(seed));
            std::mt19937_64 random(seed);
            std::normal_distribution<double> noise;
            std::vector<double> y = clean;
            for (double& value : y)
                value += 0.01 * top * noise(random);
            const CurveAnalysis analysis = analyzeCurve({t, y}, {});
            ASSERT_FALSE(analysis.peaks.empty());
            for (const PeakReport& peak : analysis.peaks)
                EXPECT_TRUE(std::abs(peak.peakTemperature - 374) < 10 || std::abs(peak.peakTemperature - 401) < 10)
                    << peakKindName(peak.kind) << " at " << peak.peakTemperature << " K";
        }
    }
}

TEST(PeakSearchLimits, ASmallPeakStandsOutOfTheNoise)
{
    // A third peak at 7 % of the top, near 470 K, under noise of 1 % of
    // the top: some ten standard deviations of the smoothed value, which a
    // bar of 4 keeps.
    const std::vector<GlowPeak> three{{0.9, 1e11, 1, 1e10, 1}, {1.2, 1e14, 1, 2e10, 1}, {1.5, 1e15, 1, 1.5e9, 1}};
    const std::vector<double> t = gridOf(250, 550, 1);
    const std::vector<double> clean = sumOf(three, t);
    const double top = *std::max_element(clean.begin(), clean.end());
    const double small = testing::exactPeak({1.5, 1e15, 1, 1.5e9, 1, 250}, 400, 550);
    for (unsigned seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 random(seed);
        std::normal_distribution<double> noise;
        std::vector<double> y = clean;
        for (double& value : y)
            value += 0.01 * top * noise(random);
        const CurveAnalysis analysis = analyzeCurve({t, y}, {});
        EXPECT_TRUE(std::any_of(analysis.peaks.begin(), analysis.peaks.end(), [&](const PeakReport& peak) {
            return peak.kind == PeakKind::Maximum && std::abs(peak.peakTemperature - small) < 5;
        }));
    }
}

struct CutCase {
    const char* name;
    double from;         // K
    double to;           // K
    double firstCharge;  // cm^-2, of the peak at 385 K; the other's 1e10
    std::size_t maxima;
};

class CutOffPeaks : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutOffPeaks, AreMaximaAndNoShoulderLiesAtAnEnd)
{
    // Peaks at 385 and 434 K; the measurement cut short just past the
    // second's top, or started just before the first's. Cut off, a peak
    // still counts where its other side falls to a valley before higher
    // ground; the curve's highest point where it falls on both sides.
    const CutCase& c = GetParam();
    const std::vector<double> t = gridOf(c.from, c.to, 1);
    const std::vector<double> y = sumOf({{1.0, 1e12, 1, c.firstCharge, 1}, {1.3, 1e14, 1, 1e10, 1}}, t);
    const CurveAnalysis analysis = analyzeCurve({t, y}, {});
    std::size_t maxima = 0;
    for (const PeakReport& peak : analysis.peaks) {
        SCOPED_TRACE(std::string(peakKindName(peak.kind)) + " at " + std::to_string(peak.peakTemperature) + " K");
        if (peak.kind == PeakKind::Maximum) {
            ++maxima;
            // The curve's own top near there, to its grid.
            const std::size_t at =
                static_cast<std::size_t>(std::lower_bound(t.begin(), t.end(), peak.peakTemperature - 0.5) - t.begin());
            EXPECT_TRUE(y[at] >= y[at - 1] && y[at] >= y[at + 1]);
        }
        // Not within the curvature's window (2 K) of an end.
        if (peak.kind == PeakKind::Shoulder) {
            EXPECT_GT(peak.peakTemperature - t.front(), 2.0);
            EXPECT_GT(t.back() - peak.peakTemperature, 2.0);
        }
    }
    EXPECT_EQ(maxima, c.maxima);
}

INSTANTIATE_TEST_SUITE_P(Ends, CutOffPeaks,
                         ::testing::Values(CutCase{"PastTheLastTop", 300, 436, 1e10, 2},
                                           CutCase{"AtTheLastTop", 300, 434, 1e10, 1},
                                           CutCase{"BeforeTheFirstTop", 382, 480, 0.8e10, 2},
                                           CutCase{"BeforeTheHighestTop", 382, 480, 1e10, 2}),
                         [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

struct CutHighestCase {
    const char* name;
    double from;  // K
    double to;    // K
    bool rises;   // the rising side is in the curve
};

class CutOffHighestPeak : public ::testing::TestWithParam<CutHighestCase> {};

TEST_P(CutOffHighestPeak, IsAMaximumMeasuredAgainstItsOtherValley)
{
    // One first-order peak (E 1 eV, top near 384.6 K) on a 0.5 K grid, its
    // measurement ended a few kelvin past its top or begun at it: a maximum,
    // its initial rise that of the whole curve where the rising side is in.
    const CutHighestCase& c = GetParam();
    const GlowPeak peak{1.0, 1e12, 1, 1e10, 1, 250};
    const double top = testing::exactPeak(peak, 370, 400);
    const std::vector<double> whole = gridOf(300, 470, 0.5);
    const CurveAnalysis reference = analyzeCurve({whole, sumOf({peak}, whole)}, {});
    ASSERT_EQ(reference.peaks.size(), 1U);
    const std::vector<double> t = gridOf(c.from, c.to, 0.5);
    const CurveAnalysis analysis = analyzeCurve({t, sumOf({peak}, t)}, {});
    ASSERT_EQ(analysis.peaks.size(), 1U);
    const PeakReport& found = analysis.peaks.front();
    EXPECT_EQ(found.kind, PeakKind::Maximum);
    EXPECT_NEAR(found.peakTemperature, top, 0.3);
    EXPECT_TRUE(std::isfinite(found.integral));
    if (c.rises) {
        EXPECT_NEAR(found.energyInitialRise, reference.peaks.front().energyInitialRise, 1e-6);
        EXPECT_NEAR(found.energyInitialRise, 1.0, 0.02);
    } else {
        EXPECT_TRUE(std::isnan(found.energyInitialRise));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, CutOffHighestPeak,
                         ::testing::Values(CutHighestCase{"TwoKelvinPastTheTop", 300, 386.5, true},
                                           CutHighestCase{"FourKelvinPastTheTop", 300, 388.5, true},
                                           CutHighestCase{"SixKelvinPastTheTop", 300, 390.5, true},
                                           CutHighestCase{"StartingAtTheTop", 384.5, 470, false},
                                           CutHighestCase{"StartingJustBeforeTheTop", 383, 470, false}),
                         [](const ::testing::TestParamInfo<CutHighestCase>& param) {
                             return std::string(param.param.name);
                         });

class ShoulderBesideTheTop : public ::testing::TestWithParam<double> {};

TEST_P(ShoulderBesideTheTop, LeavesTmAtTheCurvesOwnTop)
{
    // A peak three times the charge of its neighbour some 30 K above it,
    // which shows as a shoulder; no noise, 0.1 K apart. The curve's top from
    // a grid of 1 mK around it.
    const std::vector<GlowPeak> peaks{{1.0, 1e12, 1, 3e10, 1}, {GetParam(), 1e12, 1, 1e10, 1}};
    const std::vector<double> t = gridOf(300, 480, 0.1);
    const CurveAnalysis analysis = analyzeCurve({t, sumOf(peaks, t)}, {});
    const std::vector<double> fine = gridOf(375, 395, 0.001);
    const std::vector<double> fineY = sumOf(peaks, fine);
    const auto top = std::max_element(fineY.begin(), fineY.end());
    const double tm = fine[static_cast<std::size_t>(top - fineY.begin())];
    ASSERT_EQ(analysis.peaks.size(), 2u);
    EXPECT_EQ(analysis.peaks[1].kind, PeakKind::Shoulder);
    EXPECT_NEAR(analysis.peaks[0].peakTemperature, tm, 0.2);
    EXPECT_NEAR(analysis.peaks[0].peakCurrent, *top, 1e-3 * *top);
}

INSTANTIATE_TEST_SUITE_P(Energies, ShoulderBesideTheTop, ::testing::Values(1.06, 1.08, 1.09, 1.10));

}  // namespace
}  // namespace tsc::analysis
