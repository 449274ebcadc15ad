// SPDX-License-Identifier: MIT
// Finding every peak of a noisy curve on its own: overlapping peaks,
// shoulders without a maximum, no false shoulder on a lone peak, and the
// peak-shape energy of a lone peak on noise. The curves are sums of glow
// peaks computed in the test by quadrature
// (tests/analysis/glow_peak_reference.h), each point times 1 + 0.01 N(0, 1)
// with a fixed seed.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/peak_analysis.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

struct Component {
    GlowPeak peak;
    double height;  // of the component's own maximum, A
};

struct NoisyCurve {
    MeasuredCurve curve;
    std::vector<double> peakTemperatures;  // each component's exact Tm
};

// The components from `from` to `to` K every `step`, each heated from 300 K.
NoisyCurve curveOf(std::vector<Component> components, double from, double to, double step, unsigned seed)
{
    NoisyCurve made;
    for (double at = from; at <= to; at += step)
        made.curve.temperatures.push_back(at);
    const std::vector<double>& t = made.curve.temperatures;
    made.curve.currents.assign(t.size(), 0.0);
    for (Component& c : components) {
        c.peak.start = 300;
        const double tm = testing::exactPeak(c.peak, 300, 700);
        made.peakTemperatures.push_back(tm);
        const double top = std::exp(static_cast<double>(testing::logCurrent(c.peak, tm)));
        const std::vector<double> current = testing::glowCurrents(c.peak, t);
        for (std::size_t i = 0; i < t.size(); ++i)
            made.curve.currents[i] += current[i] / top * c.height;
    }
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise;
    for (double& current : made.curve.currents)
        current *= 1 + 0.01 * noise(random);
    return made;
}

// First order at 1 K/s.
GlowPeak firstOrder(double energy, double frequency) { return {energy, frequency, 1, 1e10, 1}; }

void expectEnclosed(const PeakReport& peak)
{
    if (peak.kind == PeakKind::Maximum) {
        EXPECT_LE(peak.halfMaxLow, peak.peakTemperature);
        EXPECT_LE(peak.peakTemperature, peak.halfMaxHigh);
    }
}

// Each found peak near its own component, in order, and nothing else.
void expectPeaksAt(const CurveAnalysis& analysis, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(analysis.peaks.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(analysis.peaks[k].peakTemperature, expected[k], tolerance) << "peak " << k + 1;
        expectEnclosed(analysis.peaks[k]);
    }
}

TEST(PeakSearch, FindsTheFourOverlappingPeaksOfLiF)
{
    // Peaks 2 to 5 of LiF:Mg,Ti at 1 K/s, of comparable heights, every
    // 0.5 K: at about 393, 439, 466 and 491 K, the last three a width apart.
    const std::vector<Component> lif{{firstOrder(1.25, 1e15), 1e-9},
                                     {firstOrder(1.40, 1e15), 0.8e-9},
                                     {firstOrder(1.85, 1e19), 1.2e-9},
                                     {firstOrder(2.17, 2e21), 1e-9}};
    for (unsigned seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const NoisyCurve made = curveOf(lif, 330, 540, 0.5, seed);
        expectPeaksAt(analyzeCurve(made.curve, {}), made.peakTemperatures, 3);
    }
}

TEST(PeakSearch, FindsBothShouldersOfAPeak)
{
    // A tall peak at 401 K with a smaller one on each flank, at 366 and
    // 434 K, neither with a maximum of its own. A shoulder's bend lies a
    // little beyond its peak, away from the neighbour that hides it: here
    // by up to 3 K.
    const std::vector<Component> shouldered{
        {firstOrder(1.0, 5e12), 0.4e-9}, {firstOrder(1.2, 1e14), 1e-9}, {firstOrder(1.3, 1e14), 0.4e-9}};
    for (unsigned seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const NoisyCurve made = curveOf(shouldered, 320, 480, 0.5, seed);
        const CurveAnalysis analysis = analyzeCurve(made.curve, {});
        expectPeaksAt(analysis, made.peakTemperatures, 3.5);
        if (analysis.peaks.size() == 3) {
            EXPECT_EQ(analysis.peaks[0].kind, PeakKind::Shoulder);
            EXPECT_EQ(analysis.peaks[1].kind, PeakKind::Maximum);
            EXPECT_EQ(analysis.peaks[2].kind, PeakKind::Shoulder);
        }
    }
}

struct LonePeak {
    const char* name;
    GlowPeak peak;
    double step;  // K
};

class LonePeaks : public ::testing::TestWithParam<LonePeak> {};

TEST_P(LonePeaks, ShowNoShoulder)
{
    const LonePeak& c = GetParam();
    for (unsigned seed = 0; seed < 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const NoisyCurve made = curveOf({{c.peak, 1e-9}}, 310, 480, c.step, seed);
        expectPeaksAt(analyzeCurve(made.curve, {}), made.peakTemperatures, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(NoisyPeaks, LonePeaks,
                         ::testing::Values(LonePeak{"FirstOrder", firstOrder(1.0, 1e12), 1},
                                           LonePeak{"FirstOrderFine", firstOrder(1.0, 1e12), 0.2},
                                           LonePeak{"Narrow", firstOrder(1.6, 1e19), 1},
                                           LonePeak{"SecondOrder", {1.0, 1e12, 2, 1e10, 1}, 0.5},
                                           LonePeak{"GeneralOrder", {1.0, 1e12, 1.5, 1e10, 1}, 1}),
                         [](const ::testing::TestParamInfo<LonePeak>& param) { return std::string(param.param.name); });

TEST(PeakSearch, PeakShapeEnergyOfALonePeakWithinThreePercentOnNoise)
{
    // Chen's energy turns on mu_g, which a tenth of a kelvin in Tm moves by
    // a third of a percent: the top is set by the whole upper peak.
    for (unsigned seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const NoisyCurve made = curveOf({{firstOrder(1.0, 1e12), 1e-9}}, 310, 460, 1, seed);
        const CurveAnalysis analysis = analyzeCurve(made.curve, {});
        ASSERT_EQ(analysis.peaks.size(), 1u);
        EXPECT_NEAR(analysis.peaks[0].energyPeakShape.omega, 1.0, 0.03);
        expectEnclosed(analysis.peaks[0]);
    }
}

}  // namespace
}  // namespace tsc::analysis
