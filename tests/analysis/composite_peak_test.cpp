// SPDX-License-Identifier: MIT
// Which peaks are more than one: the range of symmetry factors single
// peaks have, from glow peaks computed here by quadrature
// (tests/analysis/glow_peak_reference.h), and the analysis' verdict on
// single peaks, on two peaks that merge into one maximum and on a shoulder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/composite_peak.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

// mu_g of the reference peak: Tm where d ln I / dT = 0, T1 and T2 by
// bisection on ln I at half its top.
double referenceSymmetry(GlowPeak peak)
{
    const double rough = testing::roughPeak(peak);
    peak.start = 0.5 * rough;
    const double tm = testing::exactPeak(peak, 0.8 * rough, 1.2 * rough);
    const long double half = testing::logCurrent(peak, tm) - std::log(2.0L);
    const auto crossing = [&](long double lo, long double hi, bool rising) {
        for (int i = 0; i < 80; ++i) {
            const long double mid = (lo + hi) / 2;
            ((testing::logCurrent(peak, mid) < half) == rising ? lo : hi) = mid;
        }
        return static_cast<double>((lo + hi) / 2);
    };
    const double t1 = crossing(peak.start, tm, true);
    const double t2 = crossing(tm, 1.5 * tm, false);
    return (t2 - tm) / (t2 - t1);
}

TEST(SingleSymmetry, BoundsTheReferencePeaksOfTheFitsOrders)
{
    double least = 1, most = 0;
    for (const double order : {0.5, 1.0, 2.0, 3.0})
        for (const double energy : {0.6, 1.6})
            for (const double frequency : {1e8, 1e16})
                for (const double rate : {0.1, 10.0}) {
                    const double mu = referenceSymmetry({energy, frequency, order, 1e10, rate});
                    least = std::min(least, mu);
                    most = std::max(most, mu);
                }
    // The bounds hold every single peak with 0.01 to spare, and no more.
    EXPECT_NEAR(kSingleSymmetryLeast, least - 0.01, 0.003) << least;
    EXPECT_NEAR(kSingleSymmetryMost, most + 0.01, 0.003) << most;
    EXPECT_FALSE(outsideSinglePeaks(least));
    EXPECT_FALSE(outsideSinglePeaks(most));
    EXPECT_TRUE(outsideSinglePeaks(least - 0.02));
    EXPECT_TRUE(outsideSinglePeaks(most + 0.02));
    EXPECT_FALSE(outsideSinglePeaks(std::nan("")));
}

struct Component {
    GlowPeak peak;
    double height;  // of the component's own maximum, A
};

// The sum of the components every `step` K from `from` to `to`, each heated
// from 300 K, each point times 1 + 0.005 N(0, 1) with the seed.
MeasuredCurve sumOf(std::vector<Component> components, double from, double to, double step, unsigned seed)
{
    MeasuredCurve curve;
    for (double at = from; at <= to; at += step)
        curve.temperatures.push_back(at);
    curve.currents.assign(curve.temperatures.size(), 0.0);
    for (Component& c : components) {
        c.peak.start = 300;
        const double tm = testing::exactPeak(c.peak, 300, 700);
        const double top = std::exp(static_cast<double>(testing::logCurrent(c.peak, tm)));
        const std::vector<double> current = testing::glowCurrents(c.peak, curve.temperatures);
        for (std::size_t i = 0; i < current.size(); ++i)
            curve.currents[i] += current[i] / top * c.height;
    }
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise;
    for (double& current : curve.currents)
        current *= 1 + 0.005 * noise(random);
    return curve;
}

struct CompositeCase {
    const char* name;
    std::vector<Component> components;
    std::vector<bool> composite;  // of each peak found, in order
};

class CompositeVerdict : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeVerdict, NamesEachPeakFound)
{
    const CompositeCase& c = GetParam();
    for (unsigned seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const CurveAnalysis analysis = analyzeCurve(sumOf(c.components, 310, 520, 0.5, seed), {});
        ASSERT_EQ(analysis.peaks.size(), c.composite.size());
        for (std::size_t k = 0; k < c.composite.size(); ++k) {
            const PeakReport& peak = analysis.peaks[k];
            EXPECT_EQ(peak.composite, c.composite[k]) << "peak " << k + 1 << " mu_g " << peak.symmetryFactor;
            if (peak.kind == PeakKind::Shoulder) {
                EXPECT_TRUE(std::isnan(peak.energyInitialRiseSd) && std::isnan(peak.energyPeakShapeSd));
            }
        }
    }
}

GlowPeak order(double b, double energy, double frequency) { return {energy, frequency, b, 1e10, 1}; }

INSTANTIATE_TEST_SUITE_P(
    Curves, CompositeVerdict,
    ::testing::Values(
        CompositeCase{"FirstOrder", {{order(1, 1.0, 1e12), 1e-9}}, {false}},
        CompositeCase{"FirstOrderNarrow", {{order(1, 1.6, 1e19), 1e-9}}, {false}},
        CompositeCase{"SecondOrder", {{order(2, 1.0, 1e12), 1e-9}}, {false}},
        CompositeCase{"GeneralOrderLow", {{order(0.7, 1.2, 1e14), 1e-9}}, {false}},
        CompositeCase{"GeneralOrderHigh", {{order(2.8, 0.9, 1e10), 1e-9}}, {false}},
        // About 15 K apart: one maximum, its upper side too long for one peak.
        CompositeCase{"TwoMergedPeaksLowerTaller", {{order(1, 1.0, 5e12), 1e-9}, {order(1, 1.06, 5e12), 1e-9}}, {true}},
        // About 20 K apart: one maximum, its lower side too long.
        CompositeCase{
            "TwoMergedPeaksUpperTaller", {{order(1, 1.0, 5e12), 1e-9}, {order(1, 1.08, 5e12), 1.5e-9}}, {true}},
        // A tall peak with a smaller one on its high side, showing as a bend.
        CompositeCase{"Shoulder", {{order(1, 1.2, 1e14), 1e-9}, {order(1, 1.3, 1e14), 0.4e-9}}, {true, true}},
        // Two peaks each with its own maximum: two single peaks.
        CompositeCase{"TwoSeparatePeaks", {{order(1, 0.9, 1e12), 1e-9}, {order(1, 1.3, 1e14), 1e-9}}, {false, false}}),
    [](const ::testing::TestParamInfo<CompositeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tsc::analysis
