// SPDX-License-Identifier: MIT
// analyze's area in counts: the photons of each peak, summed over its
// channels less the background, on grids whose channels widen. The counts
// of a channel are the photons its trap gave between the channel's edges,
// from the trap's remaining share in the reference's integrated form
// (tests/analysis/glow_peak_reference.h), not from a current.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/peak_analysis.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

struct ChannelCase {
    const char* name;
    double firstWidth;  // K, of the first channel; the widths grow linearly
    double lastWidth;   // K, of the last
    double level;       // counts a channel of background at 300 K
    double slope;       // counts per K of it
    std::vector<GlowPeak> peaks;
};

struct Channels {
    std::vector<double> middles;  // K
    std::vector<double> counts;
    std::vector<double> edges;  // K, one more than the channels
};

// The photons all the traps gave from one edge to another.
double photonsBetween(const std::vector<GlowPeak>& peaks, double from, double to)
{
    long double photons = 0;
    for (const GlowPeak& peak : peaks)
        photons += peak.filled * (testing::remainingShare(peak, from) - testing::remainingShare(peak, to));
    return static_cast<double>(photons);
}

// Channels from 300 to 520 K; each holds the photons its traps gave
// between its edges, and the background at its middle.
Channels channelsOf(const ChannelCase& c)
{
    std::vector<double> edges{300};
    const double span = 220;
    while (edges.back() < 300 + span) {
        const double along = (edges.back() - 300) / span;
        edges.push_back(edges.back() + c.firstWidth + along * (c.lastWidth - c.firstWidth));
    }
    Channels channels;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const double middle = (edges[k] + edges[k + 1]) / 2;
        double count = c.level + c.slope * (middle - 300);
        for (const GlowPeak& peak : c.peaks)
            count += static_cast<double>(
                peak.filled * (testing::remainingShare(peak, edges[k]) - testing::remainingShare(peak, edges[k + 1])));
        channels.middles.push_back(middle);
        channels.counts.push_back(count);
    }
    channels.edges = edges;
    return channels;
}

class ChannelSum : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelSum, IsEachPeaksPhotons)
{
    const ChannelCase& c = GetParam();
    const Channels channels = channelsOf(c);
    AnalysisOptions options;
    options.background = c.level != 0 || c.slope != 0 ? Background::Linear : Background::None;
    const CurveAnalysis analysed = analyzeCurve({channels.middles, channels.counts}, options);
    ASSERT_EQ(analysed.peaks.size(), c.peaks.size());
    // A peak owns the channels from its span's first to the one before its
    // last, the last peak the curve's last channel too.
    const auto channelAt = [&](double middle) {
        return static_cast<std::size_t>(std::find(channels.middles.begin(), channels.middles.end(), middle) -
                                        channels.middles.begin());
    };
    for (std::size_t p = 0; p < c.peaks.size(); ++p) {
        const PeakReport& peak = analysed.peaks[p];
        const std::size_t first = channelAt(peak.spanLow);
        const std::size_t last = p + 1 == c.peaks.size() ? channels.middles.size() : channelAt(peak.spanHigh);
        const double photons = photonsBetween(c.peaks, channels.edges[first], channels.edges[last]);
        EXPECT_NEAR(peak.channelSum, photons, 1e-4 * photons) << "peak " << p + 1;
        // Apart, each peak's own photons, but for the tails beyond the valley.
        const GlowPeak& own = c.peaks[p];
        EXPECT_NEAR(peak.channelSum, photonsBetween({own}, 300, channels.edges.back()), 0.03 * photons)
            << "peak " << p + 1;
    }
}

// Heated from 250 K at 1 K/s.
const GlowPeak kLow{0.8, 1e10, 1, 4e5, 1, 250};
const GlowPeak kHigh{1.3, 1e14, 1, 1e6, 1, 250};
const GlowPeak kSecondOrder{1.3, 1e14, 2, 1e6, 1, 250};

INSTANTIATE_TEST_SUITE_P(Grids, ChannelSum,
                         ::testing::Values(ChannelCase{"EvenHalfKelvin", 0.5, 0.5, 0, 0, {kHigh}},
                                           ChannelCase{"WideningHalfToOneAndAHalf", 0.5, 1.5, 0, 0, {kHigh}},
                                           ChannelCase{"NarrowingTwoToHalf", 2, 0.5, 0, 0, {kHigh}},
                                           ChannelCase{"SecondOrderWidening", 0.5, 1.5, 0, 0, {kSecondOrder}},
                                           ChannelCase{"TwoPeaksWidening", 0.5, 1.5, 0, 0, {kLow, kHigh}},
                                           ChannelCase{"OnALinearBackground", 0.5, 1.5, 20, 0.05, {kHigh}}),
                         [](const ::testing::TestParamInfo<ChannelCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tsc::analysis
