// SPDX-License-Identifier: MIT
// A peak's area in counts, the photons it gave where a curve holds the
// counts of each channel: analyze's (the trapezoid over the peak's span) and
// the fit's (a fitted peak's exact charge times the rate) over the mean
// channel width, against the sum of the counts of glow peaks of the
// analysis' reference (tests/analysis/glow_peak_reference.h) drawn at the
// channels' temperatures. On an even grid the two agree to the accuracy of
// the integral, but for half of the first and the last channel.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/peak_analysis.h"
#include "analysis/signal_kind.h"
#include "fit/component_peak.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

struct CountsCase {
    const char* name;
    double order;      // b
    double energy;     // eV
    double frequency;  // 1/s
    double rate;       // K/s
    double width;      // K, of a channel
};

// Channels every `width` K from the heating's start until the trap is
// all but empty (1e-9 of it left), so that the sum holds the whole peak.
std::vector<double> channelsOf(GlowPeak& peak, double width)
{
    peak.start = std::floor(0.75 * testing::roughPeak(peak));
    std::vector<double> t;
    for (int k = 1; t.empty() || testing::remainingShare(peak, t.back()) > 1e-9; ++k)
        t.push_back(static_cast<double>(peak.start) + k * width);
    return t;
}

class CountsArea : public ::testing::TestWithParam<CountsCase> {};

TEST_P(CountsArea, IsTheSumOfTheChannels)
{
    const CountsCase& c = GetParam();
    // About 1e4 counts in the highest channel: a file of counts read as A.
    GlowPeak peak{c.energy, c.frequency, c.order, 1e23, c.rate};
    const std::vector<double> t = channelsOf(peak, c.width);
    const std::vector<double> counts = testing::glowCurrents(peak, t);
    // The range from the first channel's temperature to the last's holds
    // half of each of those two channels.
    const double photons = std::accumulate(counts.begin(), counts.end(), 0.0) - (counts.front() + counts.back()) / 2;

    const CurveAnalysis analysed = analyzeCurve({t, counts}, {});
    ASSERT_EQ(analysed.peaks.size(), 1u);
    EXPECT_NEAR(countsOfIntegral(analysed.peaks.front().integral, t), photons, 1e-7 * photons) << c.name;

    if (c.order == 1) {
        const kinetics::Trap trap{c.energy, c.frequency, 1e23, 1e23};
        const kinetics::Heating heating{static_cast<double>(peak.start), c.rate};
        const fit::ComponentPeak fitted = fit::componentPeak(trap, heating, 1.0, t);
        EXPECT_NEAR(countsOfIntegral(fitted.charge * c.rate, t), photons, 1e-7 * photons) << c.name;
    }
}

std::string caseName(const ::testing::TestParamInfo<CountsCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Peaks, CountsArea,
                         ::testing::Values(CountsCase{"FirstOrderOneKelvin", 1, 1.0, 1e12, 1, 1},
                                           CountsCase{"FirstOrderSlowFineChannels", 1, 0.8, 1e10, 0.1, 0.2},
                                           CountsCase{"FirstOrderTwoKelvin", 1, 1.2, 1e13, 2, 2},
                                           CountsCase{"SecondOrderHalfKelvin", 2, 1.0, 1e12, 1, 0.5},
                                           CountsCase{"GeneralOrderOneKelvin", 1.5, 0.9, 1e11, 0.5, 1}),
                         caseName);

TEST(CountsArea, NeedsTwoAscendingTemperatures)
{
    EXPECT_THROW(countsOfIntegral(1, std::vector<double>{300}), std::invalid_argument);
    EXPECT_THROW(countsOfIntegral(1, std::vector<double>{300, 300}), std::invalid_argument);
    EXPECT_DOUBLE_EQ(countsOfIntegral(10, std::vector<double>{300, 301, 302, 305}), 6);
}

TEST(SignalKind, Named)
{
    EXPECT_EQ(signalKindNamed("current"), SignalKind::Current);
    EXPECT_EQ(signalKindNamed("counts"), SignalKind::Counts);
    EXPECT_EQ(signalKindNamed("Counts"), std::nullopt);
    EXPECT_EQ(signalKindNamed(""), std::nullopt);
}

}  // namespace
}  // namespace tsc::analysis
