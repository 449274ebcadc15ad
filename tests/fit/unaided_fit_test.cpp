// SPDX-License-Identifier: MIT
// Fits without start values on curves made by the kinetics reference
// (tests/kinetics/kinetics_reference.h), none of the engine's methods,
// with seeded noise: peaks recovered, the number of peaks chosen, and the
// same bits on every run.

#include "fit/unaided_fit.h"

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "fit/multi_start.h"
#include "fit/peak_count_choice.h"
#include "fit/peak_maximum.h"
#include "fit/start_perturbation.h"
#include "tests/fit/fit_reference.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;

struct TruePeak {
    double energy;     // eV
    double frequency;  // 1/s
    double filled;     // cm^-2
};

using testing_reference::Noise;

// The sum of first-order peaks heated at 1 K/s from the grid's first
// point, each point times 1 + 0.01 N(0, 1).
MeasuredCurve referenceSum(const std::vector<TruePeak>& peaks, double first, double last, int rows, std::uint64_t seed)
{
    MeasuredCurve curve;
    curve.temperatures = testing::evenTemperatures(first, last, rows);
    curve.currents.assign(curve.temperatures.size(), 0.0);
    for (const TruePeak& peak : peaks) {
        kinetics::Trap trap;
        trap.energy = peak.energy;
        trap.frequency = peak.frequency;
        trap.filled = trap.total = peak.filled;
        const std::vector<testing::ReferencePoint> points =
            testing::referenceCurve(trap, {first, 1.0}, 1.0, curve.temperatures);
        for (std::size_t i = 0; i < points.size(); ++i)
            curve.currents[i] += static_cast<double>(points[i].current);
    }
    Noise noise(seed);
    for (double& current : curve.currents)
        current *= 1 + 0.01 * noise.next();
    return curve;
}

// LiF:Mg,Ti's peaks 2 to 5 at 1 K/s, of comparable size.
const std::vector<TruePeak> kLithiumFluoride = {
    {1.25, 1e15, 1.0e9}, {1.40, 1e15, 1.6e9}, {1.85, 1e19, 1.2e9}, {2.17, 2e21, 2.0e9}};

// Nine first-order peaks 20 to 35 K apart, each about 30 K wide.
const std::vector<TruePeak> kNinePeaks = {{0.85, 1e12, 1.0e9},      {0.95, 1e12, 2.0e9}, {1.05, 3.1623e12, 1.5e9},
                                          {1.15, 3.1623e12, 3.0e9}, {1.25, 1e13, 1.2e9}, {1.40, 3.1623e13, 2.5e9},
                                          {1.50, 3.1623e13, 1.0e9}, {1.65, 1e14, 2.0e9}, {1.80, 3.1623e14, 1.5e9}};

// A tall peak at about 401 K with a smaller one on each flank, at about
// 366 and 434 K, neither with a maximum of its own.
const std::vector<TruePeak> kShouldered = {{1.0, 5e12, 0.45e9}, {1.2, 1e14, 1e9}, {1.3, 1e14, 0.4e9}};

MeasuredCurve shouldered() { return referenceSum(kShouldered, 320, 480, 321, 20270104); }

MeasuredCurve lithiumFluoride() { return referenceSum(kLithiumFluoride, 330, 540, 211, 20270103); }
MeasuredCurve ninePeaks() { return referenceSum(kNinePeaks, 290, 620, 331, 20270104); }

TEST(UnaidedFit, RecoversFourOverlappingPeaksOfLithiumFluoride)
{
    const MeasuredCurve curve = lithiumFluoride();
    const RatedCurve curves[] = {{&curve, 1.0}};
    UnaidedOptions unaided;
    unaided.peaks = 4;
    const MultiStartFit fit = fitUnaided(curves, {}, unaided);
    ASSERT_EQ(fit.result.peaks.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const TruePeak& truth = kLithiumFluoride[k];
        const PeakValues& got = fit.result.peaks[k].value;
        const MaximumFrame frame{1.0, 330, 1.0};
        EXPECT_NEAR(got.energy / truth.energy, 1, 0.01) << "peak " << k + 1;
        EXPECT_NEAR(peakMaximumOf(got, frame).temperature, testing::firstOrderPeak(truth.energy, truth.frequency, 1.0),
                    0.3)
            << "peak " << k + 1;
    }
}

TEST(UnaidedFit, RecoversAPeakBetweenTwoShoulders)
{
    const MeasuredCurve curve = shouldered();
    const RatedCurve curves[] = {{&curve, 1.0}};
    UnaidedOptions unaided;
    unaided.peaks = 3;
    const MultiStartFit fit = fitUnaided(curves, {}, unaided);
    ASSERT_EQ(fit.result.peaks.size(), 3u);
    EXPECT_TRUE(fit.result.converged) << fit.result.reason;
    for (std::size_t k = 0; k < 3; ++k) {
        const PeakEstimate& got = fit.result.peaks[k];
        EXPECT_NEAR(got.value.energy / kShouldered[k].energy, 1, 0.01) << "peak " << k + 1;
        EXPECT_LT(std::abs(got.value.energy - kShouldered[k].energy), 4 * got.sd.energy) << "peak " << k + 1;
    }
}

TEST(UnaidedFit, NinePeaksFitAsWellAsABruteMultiStartFromTheTruth)
{
    const MeasuredCurve curve = ninePeaks();
    const RatedCurve curves[] = {{&curve, 1.0}};
    UnaidedOptions unaided;
    unaided.peaks = 9;
    const MultiStartFit fit = fitUnaided(curves, {}, unaided);
    // The best of 40 starts around the true values, nudged as far again.
    FitOptions brute;
    for (const TruePeak& peak : kNinePeaks)
        brute.start.push_back({peak.energy, std::log10(peak.frequency), peak.filled, 0});
    const MultiStartFit best = fitFromStarts(curves, brute, 40, 7);
    EXPECT_LT(fit.result.fomPercent, 1.05 * best.result.fomPercent);
    // Listed as analyze lists peaks, though they may pass each other while
    // they are fitted.
    EXPECT_TRUE(std::is_sorted(
        fit.result.peaks.begin(), fit.result.peaks.end(),
        [](const PeakEstimate& a, const PeakEstimate& b) { return a.peakTemperature < b.peakTemperature; }));
}

TEST(UnaidedFit, ACurveWithoutPositiveCurrentHasNoStart)
{
    MeasuredCurve zeros;
    zeros.temperatures = testing::evenTemperatures(250, 500, 251);
    zeros.currents.assign(zeros.temperatures.size(), 0.0);
    const RatedCurve curves[] = {{&zeros, 1.0}};
    for (const auto& [signal, said] :
         {std::pair{analysis::SignalKind::Current, "the first curve has no positive current"},
          std::pair{analysis::SignalKind::Counts, "the first curve has no counts above 0"}}) {
        FitOptions options;
        options.signal = signal;
        try {
            fitUnaided(curves, options, {});
            ADD_FAILURE() << "fitted a curve of zeros";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string(said) + ": no peak to start a fit from");
        }
    }
}

TEST(UnaidedFit, BayesianInformationPicksTheTrueNumberOfPeaks)
{
    struct Case {
        const char* name;
        MeasuredCurve curve;
        int peaks;
    };
    const Case cases[] = {
        {"LiF:Mg,Ti", lithiumFluoride(), 4}, {"two shoulders", shouldered(), 3}, {"nine peaks", ninePeaks(), 9}};
    for (const Case& c : cases) {
        const RatedCurve curves[] = {{&c.curve, 1.0}};
        const PeakCountChoice choice = choosePeakCount(curves, {}, {0, 0, true}, {});
        EXPECT_EQ(choice.rows[static_cast<std::size_t>(choice.chosen)].peaks, c.peaks) << c.name;
        EXPECT_EQ(choice.fit.result.peaks.size(), static_cast<std::size_t>(c.peaks)) << c.name;
        EXPECT_FALSE(choice.rows[static_cast<std::size_t>(choice.chosen)].pinned) << c.name;
        EXPECT_EQ(choice.rows.front().peaks, 1) << c.name;
        // Tried two past the best at least.
        EXPECT_GE(choice.rows.back().peaks, c.peaks + 2) << c.name;
    }
}

TEST(UnaidedFit, RunsAreBitIdentical)
{
    // Five peaks on four: the starts disagree, so the choice among them counts.
    const MeasuredCurve curve = lithiumFluoride();
    const RatedCurve curves[] = {{&curve, 1.0}};
    UnaidedOptions unaided;
    unaided.peaks = 5;
    const MultiStartFit first = fitUnaided(curves, {}, unaided);
    const MultiStartFit second = fitUnaided(curves, {}, unaided);
    // Every number as its bits, so that NaN deviations compare too.
    const auto bits = [](const FitResult& r) {
        std::vector<std::uint64_t> out;
        for (const PeakEstimate& p : r.peaks) {
            for (const PeakValues& v : {p.value, p.sd})
                for (const double x : {v.energy, v.log10Frequency, v.filled, v.orderParameter})
                    out.push_back(std::bit_cast<std::uint64_t>(x));
            for (const double x : {p.peakTemperature, p.peakCurrent, p.charge})
                out.push_back(std::bit_cast<std::uint64_t>(x));
            out.push_back(p.atBound.size());
        }
        for (const double x : r.covariance)
            out.push_back(std::bit_cast<std::uint64_t>(x));
        out.push_back(std::bit_cast<std::uint64_t>(r.fomPercent));
        return out;
    };
    EXPECT_EQ(bits(first.result), bits(second.result));
}

TEST(MultiStart, KeepsTheBestAndNudgesBySeed)
{
    const MeasuredCurve curve = lithiumFluoride();
    const RatedCurve curves[] = {{&curve, 1.0}};
    // Four peaks started where four equal ones would be.
    FitOptions options;
    const MaximumFrame frame{1.0, 330, 1.0};
    for (const double tm : {380.0, 420.0, 460.0, 500.0})
        options.start.push_back(peakValuesOf({tm, 1e-11, 1.5}, frame));
    const FitResult single = fitGlowCurves(curves, options);
    const MultiStartFit several = fitFromStarts(curves, options, 6);
    EXPECT_LE(several.result.reducedChi2, single.reducedChi2);

    UniformSource a(5), b(5), c(6);
    const std::vector<PeakValues> nudged = perturbedStart(options.start, frame, kinetics::Order::First, a);
    const std::vector<PeakValues> again = perturbedStart(options.start, frame, kinetics::Order::First, b);
    const std::vector<PeakValues> other = perturbedStart(options.start, frame, kinetics::Order::First, c);
    for (std::size_t k = 0; k < nudged.size(); ++k) {
        EXPECT_EQ(std::memcmp(&nudged[k], &again[k], sizeof(PeakValues)), 0) << k;
        EXPECT_NE(nudged[k].energy, other[k].energy) << k;
        // Within the ranges: Tm by at most 0.3 of the width, E by 1.25.
        const PeakMaximum from = peakMaximumOf(options.start[k], frame);
        const PeakMaximum to = peakMaximumOf(nudged[k], frame);
        EXPECT_LE(std::abs(to.temperature - from.temperature),
                  0.3 * firstOrderWidth(from.energy, from.temperature) + 1e-9);
        EXPECT_LE(std::abs(std::log(to.energy / from.energy)), std::log(1.25) + 1e-12);
    }
}

}  // namespace
}  // namespace tsc::fit
