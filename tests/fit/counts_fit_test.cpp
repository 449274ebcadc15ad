// SPDX-License-Identifier: MIT
// Fits of counts per channel: each channel's counts made as the photons a
// first-order level of the kinetics reference (tests/kinetics/
// kinetics_reference.h) releases between the channel's edges, S (n(a) -
// n(b)), one photon per carrier, none of the engine's methods. The fit
// finds the level at every heating rate, in either order of the curves and
// on channels of growing width, with n0 S and the area the photons given.

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "fit/model_factors.h"
#include "fit/unaided_fit.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;

constexpr double kEnergy = 1.0;      // eV
constexpr double kFrequency = 1e12;  // 1/s
constexpr double kPhotons = 1e6;     // n0 S
constexpr double kArea = 2;          // cm^2, so that n0 and n0 S differ

// Channels from 300 K, each `growth` K wider than the one before, the
// first `width` K wide, up to 470 K.
std::vector<double> channels(double width, double growth)
{
    std::vector<double> t{300};
    while (t.back() + width <= 470) {
        t.push_back(t.back() + width);
        width += growth;
    }
    return t;
}

// The counts of each channel, its edges halfway to its neighbours (the
// first's at the heating's start, the last's as far beyond as the step
// before it).
MeasuredCurve countsCurve(const std::vector<double>& t, double rate)
{
    kinetics::Trap trap;
    trap.energy = kEnergy;
    trap.frequency = kFrequency;
    trap.filled = trap.total = kPhotons / kArea;
    std::vector<double> edges{t.front()};
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        edges.push_back((t[i] + t[i + 1]) / 2);
    edges.push_back(t.back() + (t.back() - t[t.size() - 2]) / 2);
    const std::vector<testing::ReferencePoint> left = testing::referenceCurve(trap, {t.front(), rate}, kArea, edges);
    MeasuredCurve curve{t, std::vector<double>(t.size())};
    for (std::size_t i = 0; i < t.size(); ++i)
        curve.currents[i] = static_cast<double>(kArea * (left[i].filled - left[i + 1].filled));
    return curve;
}

struct CountsFitCase {
    const char* name;
    std::vector<double> rates;  // K/s, one curve each
    double width;               // K, the first channel's
    double growth;              // K, each channel wider than the one before
};

class CountsFit : public ::testing::TestWithParam<CountsFitCase> {};

TEST_P(CountsFit, FindsTheLevelAndItsPhotons)
{
    const CountsFitCase& c = GetParam();
    const std::vector<double> t = channels(c.width, c.growth);
    std::vector<MeasuredCurve> curves;
    for (const double rate : c.rates)
        curves.push_back(countsCurve(t, rate));
    std::vector<RatedCurve> rated;
    for (std::size_t k = 0; k < curves.size(); ++k)
        rated.push_back({&curves[k], c.rates[k]});
    const double photons = std::accumulate(curves.front().currents.begin(), curves.front().currents.end(), 0.0);
    ASSERT_NEAR(photons, kPhotons, 1e-6 * kPhotons);  // the whole peak within the range

    FitOptions options;
    options.area = kArea;
    options.signal = analysis::SignalKind::Counts;
    UnaidedOptions unaided;
    unaided.starts = 1;
    const FitResult result = fitUnaided(rated, options, unaided).result;

    ASSERT_EQ(result.peaks.size(), 1u);
    const PeakEstimate& peak = result.peaks.front();
    EXPECT_TRUE(result.converged) << c.name << ": " << result.reason;
    // The model reads each channel at its middle, the data hold its
    // integral: they differ by about w^2/24 of the peak's curvature.
    EXPECT_NEAR(peak.value.energy, kEnergy, 2e-3) << c.name;
    EXPECT_NEAR(peak.value.filled * kArea, kPhotons, 2e-3 * kPhotons) << c.name;
    EXPECT_NEAR(peakAmount(peak, options.signal), photons, 2e-3 * kPhotons) << c.name;
    EXPECT_LT(result.fomPercent, 0.5) << c.name;
}

std::string caseName(const ::testing::TestParamInfo<CountsFitCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Curves, CountsFit,
                         ::testing::Values(CountsFitCase{"OneRate", {1}, 1, 0},
                                           CountsFitCase{"SlowThenFast", {0.5, 2}, 1, 0},
                                           CountsFitCase{"FastThenSlow", {2, 0.5}, 1, 0},
                                           CountsFitCase{"GrowingChannels", {1}, 0.5, 0.0059}),
                         caseName);

TEST(ModelFactors, AreEachChannelsWidthOverChargeAndRate)
{
    const std::vector<double> t{300, 301, 303, 306};
    EXPECT_EQ(channelWidths(t), (std::vector<double>{1, 1.5, 2.5, 3}));
    const MeasuredCurve measured{t, {0, 0, 0, 0}};
    const std::vector<double> factors = modelFactors({&measured, 2}, analysis::SignalKind::Counts);
    EXPECT_DOUBLE_EQ(factors[1] * 1.602176634e-19 * 2, 1.5);
    EXPECT_EQ(modelFactors({&measured, 2}, analysis::SignalKind::Current), (std::vector<double>(4, 1.0)));
    EXPECT_THROW(channelWidths({300}), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::fit
