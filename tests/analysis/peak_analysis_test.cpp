// SPDX-License-Identifier: MIT
// The peak analysis against glow peaks computed in the test by quadrature
// (tests/analysis/glow_peak_reference.h): where the peak is, its charge, and its
// trap depth by the initial rise and by the peak's shape; which bumps count
// as peaks; peaks on a background.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/curve_summary.h"
#include "analysis/peak_analysis.h"
#include "analysis/peak_background.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

using testing::GlowPeak;

// Temperatures from 0.75 of the peak's rough place, every `step` kelvin
// (`jitter` moves each by up to that share of a step, with a fixed seed),
// until less than 0.1 % of the trap is left.
std::vector<double> gridFor(GlowPeak& peak, double step, double jitter = 0)
{
    peak.start = std::floor(0.75 * testing::roughPeak(peak));
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> shift(-jitter / 2, jitter / 2);
    std::vector<double> t;
    for (double at = static_cast<double>(peak.start) + step;; at += step) {
        t.push_back(at + shift(random) * step);
        if (at > static_cast<double>(peak.start) + 20 && t.size() % 50 == 0 && testing::remainingShare(peak, at) < 1e-3)
            break;
    }
    return t;
}

MeasuredCurve curveOf(const GlowPeak& peak, const std::vector<double>& t)
{
    return {t, testing::glowCurrents(peak, t)};
}

struct AccuracyCase {
    const char* name;
    double order;
    double energy;              // eV
    double frequency;           // 1/s
    double rate;                // K/s
    double step;                // K
    double jitter;              // share of a step
    double peakShapeTolerance;  // relative, of E_omega
};

class PeakAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(PeakAccuracy, MatchesTheReferencePeak)
{
    const AccuracyCase& c = GetParam();
    GlowPeak peak{c.energy, c.frequency, c.order, 1e10, c.rate};
    const std::vector<double> t = gridFor(peak, c.step, c.jitter);
    const double tm = testing::exactPeak(peak, t.front(), t.back());

    AnalysisOptions options;
    options.rate = c.rate;
    const CurveAnalysis analysis = analyzeCurve(curveOf(peak, t), options);
    ASSERT_EQ(analysis.peaks.size(), 1u);
    const PeakReport& p = analysis.peaks[0];

    EXPECT_NEAR(p.peakTemperature, tm, 0.1);
    EXPECT_NEAR(p.peakCurrent, std::exp(static_cast<double>(testing::logCurrent(peak, tm))), 1e-3 * p.peakCurrent);
    EXPECT_NEAR(p.charge, static_cast<double>(testing::fullCharge(peak)), 0.01 * p.charge);
    EXPECT_NEAR(p.energyInitialRise, c.energy, 0.03 * c.energy);
    EXPECT_NEAR(p.energyPeakShape.omega, c.energy, c.peakShapeTolerance * c.energy);
    // Chen's tau and delta, not the ones reported, are about as close.
    EXPECT_NEAR(p.energyPeakShape.tau, c.energy, 0.02 * c.energy);
    EXPECT_NEAR(p.energyPeakShape.delta, c.energy, 0.04 * c.energy);
    // Their disagreement, and the initial rise's slope on a curve without
    // noise, are small and not nothing.
    EXPECT_GT(p.energyPeakShapeSd, 0);
    EXPECT_LT(p.energyPeakShapeSd, 0.03 * c.energy);
    EXPECT_GT(p.energyInitialRiseSd, 0);
    EXPECT_LT(p.energyInitialRiseSd, 0.01 * c.energy);
    EXPECT_FALSE(p.composite);
    EXPECT_NEAR(p.orderEstimate, c.order, c.order == 1 ? 0.1 : 0.15);
    EXPECT_DOUBLE_EQ(p.fwhm, p.halfMaxHigh - p.halfMaxLow);
    EXPECT_LT(p.halfMaxLow, p.peakTemperature);
    EXPECT_GT(p.halfMaxHigh, p.peakTemperature);
    EXPECT_EQ(p.spanLow, t.front());
    EXPECT_EQ(p.spanHigh, t.back());
}

INSTANTIATE_TEST_SUITE_P(SinglePeaks, PeakAccuracy,
                         ::testing::Values(AccuracyCase{"FirstLowFine", 1, 0.7, 1e9, 0.1, 0.2, 0, 0.02},
                                           AccuracyCase{"FirstHighCoarse", 1, 1.2, 1e12, 1.0, 1.0, 0, 0.02},
                                           AccuracyCase{"FirstUneven", 1, 1.0, 1e10, 0.5, 0.6, 0.6, 0.02},
                                           AccuracyCase{"SecondLow", 2, 0.8, 1e11, 0.2, 0.5, 0, 0.02},
                                           AccuracyCase{"SecondHighCoarse", 2, 1.2, 1e12, 1.0, 1.0, 0, 0.02},
                                           AccuracyCase{"GeneralLow", 1.5, 0.9, 1e10, 0.3, 0.4, 0, 0.04},
                                           AccuracyCase{"GeneralHighUneven", 1.5, 1.1, 1e12, 1.0, 0.8, 0.5, 0.04}),
                         caseName<AccuracyCase>);

TEST(PeakAnalysis, FindsTwoPeaksAndSplitsTheChargeBetweenThem)
{
    GlowPeak low{0.8, 1e11, 1, 2e10, 0.5};
    GlowPeak high{1.1, 1e11, 1, 1e10, 0.5};
    std::vector<double> t = gridFor(low, 0.5);
    const double start = t.front();
    high.start = low.start;
    while (testing::remainingShare(high, t.back()) > 1e-3)
        t.push_back(t.back() + 0.5);
    std::vector<double> current = testing::glowCurrents(low, t);
    const std::vector<double> second = testing::glowCurrents(high, t);
    for (std::size_t i = 0; i < t.size(); ++i)
        current[i] += second[i];

    AnalysisOptions options;
    options.rate = 0.5;
    const CurveAnalysis analysis = analyzeCurve({t, current}, options);
    ASSERT_EQ(analysis.peaks.size(), 2u);
    EXPECT_NEAR(analysis.peaks[0].peakTemperature, testing::exactPeak(low, start, t.back()), 0.1);
    EXPECT_NEAR(analysis.peaks[1].peakTemperature, testing::exactPeak(high, start, t.back()), 0.1);
    EXPECT_NEAR(analysis.peaks[0].charge, static_cast<double>(testing::fullCharge(low)),
                0.01 * analysis.peaks[0].charge);
    EXPECT_NEAR(analysis.peaks[1].charge, static_cast<double>(testing::fullCharge(high)),
                0.01 * analysis.peaks[1].charge);
    EXPECT_EQ(analysis.peaks[0].spanHigh, analysis.peaks[1].spanLow);
    EXPECT_GT(analysis.peaks[0].spanHigh, analysis.peaks[0].peakTemperature);
    EXPECT_LT(analysis.peaks[1].spanLow, analysis.peaks[1].peakTemperature);
}

// A first-order peak with noise of 0.3 % of its height and a narrow bump:
// whether the bump is a second peak.
struct BumpCase {
    const char* name;
    double offset;  // K from the peak
    double height;  // of the peak's height
    std::size_t peaks;
};

class Bumps : public ::testing::TestWithParam<BumpCase> {};

TEST_P(Bumps, CountOnlyWhenHighAndProminentEnough)
{
    const BumpCase& c = GetParam();
    GlowPeak peak{1.0, 1e11, 1, 1e10, 1};
    std::vector<double> t = gridFor(peak, 0.2);
    const double tm = testing::exactPeak(peak, t.front(), t.back());
    // Room on the high side for a bump clear of the peak.
    while (t.back() < tm + 90)
        t.push_back(t.back() + 0.2);
    std::vector<double> current = testing::glowCurrents(peak, t);
    const double top = std::exp(static_cast<double>(testing::logCurrent(peak, tm)));
    std::mt19937_64 random(11);
    std::normal_distribution<double> noise(0, 0.003 * top);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double x = (t[i] - tm - c.offset) / 2.5;
        current[i] += c.height * top * std::exp(-x * x / 2) + noise(random);
    }

    const CurveAnalysis analysis = analyzeCurve({t, current}, {});
    ASSERT_EQ(analysis.peaks.size(), c.peaks);
    // Near its top the peak falls by less than the noise over a kelvin or
    // two, so the highest point, and with it Tm, wanders that far.
    const std::size_t main = c.offset < 0 && c.peaks == 2 ? 1 : 0;
    EXPECT_NEAR(analysis.peaks[main].peakTemperature, tm, 2);
}

INSTANTIATE_TEST_SUITE_P(NoisyPeak, Bumps,
                         ::testing::Values(BumpCase{"NoBump", 0, 0, 1},
                                           BumpCase{"LowBumpAlone", 70, 0.03, 1},  // below minHeight (5 %)
                                           BumpCase{"ShoulderOnTheFlank", -20, 0.08,
                                                    1},  // not prominent; narrower than the curvature's window
                                           BumpCase{"BumpAlone", 70, 0.10, 2},  // both
                                           BumpCase{"BumpBeforeThePeak", -60, 0.10, 2}),
                         caseName<BumpCase>);

// A first-order peak on a background of about its own size; at the ends the
// peak's tails are below 1 % of the background, and the fit takes them in.
struct BackgroundCase {
    const char* name;
    Background form;
    double atStart;  // background at the first point, of the peak's height
    double atEnd;    // at the last
};

class OnBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(OnBackground, RecoversThePeak)
{
    const BackgroundCase& c = GetParam();
    GlowPeak peak{0.9, 1e10, 1, 1e10, 0.5};
    const std::vector<double> t = gridFor(peak, 0.5);
    const double tm = testing::exactPeak(peak, t.front(), t.back());
    const double top = std::exp(static_cast<double>(testing::logCurrent(peak, tm)));
    std::vector<double> current = testing::glowCurrents(peak, t);
    std::vector<double> background(t.size());
    const double share = (t.back() - t.front());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double x = (t[i] - t.front()) / share;
        background[i] = c.form == Background::Linear ? top * (c.atStart + (c.atEnd - c.atStart) * x)
                                                     : top * c.atStart * std::pow(c.atEnd / c.atStart, x);
        current[i] += background[i];
    }

    AnalysisOptions options;
    options.background = c.form;
    options.rate = 0.5;
    const CurveAnalysis analysis = analyzeCurve({t, current}, options);
    ASSERT_EQ(analysis.peaks.size(), 1u);
    EXPECT_NEAR(analysis.peaks[0].peakTemperature, tm, 0.1);
    EXPECT_NEAR(analysis.peaks[0].charge, static_cast<double>(testing::fullCharge(peak)),
                0.01 * analysis.peaks[0].charge);
    for (std::size_t i = 0; i < t.size(); i += 17)
        EXPECT_NEAR(analysis.background[i], background[i], 0.01 * background[i]) << "at " << t[i] << " K";
}

INSTANTIATE_TEST_SUITE_P(Forms, OnBackground,
                         ::testing::Values(BackgroundCase{"RisingLine", Background::Linear, 0.2, 0.8},
                                           BackgroundCase{"FallingLine", Background::Linear, 0.5, 0.1},
                                           BackgroundCase{"RisingExponential", Background::Exponential, 0.1, 2},
                                           BackgroundCase{"FallingExponential", Background::Exponential, 1, 0.05}),
                         caseName<BackgroundCase>);

// A + B exp((T - Tref) / C) through the two ends: a dark level, here below
// zero as an offset can leave it, under incandescence rising at the hot end,
// and a background decaying from the cold end. Each is found at every point
// within a few times the peak's own current at the ends' points (which the
// background takes for its own), and the peak's charge with it.
TEST(PeakAnalysis, ExponentialBackgroundOfLevelAndIncandescence)
{
    GlowPeak peak{0.9, 1e10, 1, 1e10, 0.5};
    std::vector<double> t = gridFor(peak, 0.5);
    while (testing::remainingShare(peak, t.back()) > 1e-12)  // on past the peak's tail
        t.push_back(t.back() + 0.5);
    for (int k = 0; k < 200; ++k)  // and from well below its rise
        t.insert(t.begin(), t.front() - 0.5);
    peak.start = t.front() - 0.5;
    const double tm = testing::exactPeak(peak, t.front(), t.back());
    const double top = std::exp(static_cast<double>(testing::logCurrent(peak, tm)));
    const struct {
        const char* name;
        double level, amplitude, scale;  // shares of the top, K
        double reference;
    } cases[] = {{"incandescence over a level below zero", -0.02, 0.8, 12, t.back()},
                 {"decaying from the cold end", 0.01, 0.3, -15, t.front()}};
    for (const auto& c : cases) {
        std::vector<double> current = testing::glowCurrents(peak, t);
        std::vector<double> truth(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            truth[i] = top * (c.level + c.amplitude * std::exp((t[i] - c.reference) / c.scale));
            current[i] += truth[i];
        }
        const std::vector<double> glow = testing::glowCurrents(peak, t);
        const std::size_t ends = backgroundEndPoints(t.size());
        const double tails = std::max(glow[ends - 1], glow[t.size() - ends]);
        ASSERT_LT(tails, 0.01 * top * std::abs(c.level)) << c.name;  // the check has teeth
        AnalysisOptions options;
        options.background = Background::Exponential;
        options.rate = 0.5;
        const CurveAnalysis analysis = analyzeCurve({t, current}, options);
        for (std::size_t i = 0; i < t.size(); ++i)
            ASSERT_NEAR(analysis.background[i], truth[i], 5 * tails) << c.name << " at " << t[i] << " K";
        ASSERT_EQ(analysis.peaks.size(), 1u) << c.name;
        EXPECT_NEAR(analysis.peaks[0].peakTemperature, tm, 0.1) << c.name;
        EXPECT_NEAR(analysis.peaks[0].charge, static_cast<double>(testing::fullCharge(peak)),
                    0.01 * analysis.peaks[0].charge)
            << c.name;
    }
}

TEST(PeakAnalysis, NoBackgroundIsZerosAndNoRateIsNoCharge)
{
    GlowPeak peak{1.0, 1e12, 1, 1e10, 1};
    const std::vector<double> t = gridFor(peak, 1);
    const CurveAnalysis analysis = analyzeCurve(curveOf(peak, t), {});
    EXPECT_EQ(analysis.background, std::vector<double>(t.size(), 0.0));
    ASSERT_EQ(analysis.peaks.size(), 1u);
    EXPECT_TRUE(std::isnan(analysis.peaks[0].charge));
}

TEST(PeakAnalysis, AFlatTopIsOnePeak)
{
    // Up from 0 to 10 over 20 K, flat for 15 K, down over 20 K; 1 K apart.
    std::vector<double> t, current;
    for (int i = 0; i <= 60; ++i) {
        t.push_back(300 + i);
        current.push_back(i < 5 ? 0 : i < 25 ? (i - 5) * 0.5 : i <= 40 ? 10 : i < 60 ? (60 - i) * 0.5 : 0);
    }
    // 0.5 K, half the spacing: a window that averages no neighbours in.
    for (const double smoothing : {0.5, 2.0}) {
        AnalysisOptions options;
        options.smoothing = smoothing;
        const CurveAnalysis analysis = analyzeCurve({t, current}, options);
        ASSERT_EQ(analysis.peaks.size(), 1u) << "smoothing " << smoothing;
        EXPECT_GE(analysis.peaks[0].peakTemperature, 325);
        EXPECT_LE(analysis.peaks[0].peakTemperature, 340);
        // The quadratic through the top 10 % rounds the plateau's corners.
        EXPECT_NEAR(analysis.peaks[0].peakCurrent, 10, 0.2);
    }
}

// Spiky and uneven points: whatever the parabola through the top makes of
// them, T1 <= Tm <= T2 and the symmetry factor lies in 0 ... 1 (or NaN).
TEST(PeakAnalysis, HalfMaximumCrossingsEncloseThePeak)
{
    const auto check = [](const std::vector<double>& t, const std::vector<double>& current, double smoothing) {
        AnalysisOptions options;
        options.smoothing = smoothing;
        options.minHeight = 0.01;
        for (const PeakReport& peak : analyzeCurve({t, current}, options).peaks) {
            if (!std::isnan(peak.halfMaxLow)) {
                EXPECT_LE(peak.halfMaxLow, peak.peakTemperature);
            }
            if (!std::isnan(peak.halfMaxHigh)) {
                EXPECT_GE(peak.halfMaxHigh, peak.peakTemperature);
            }
            if (!std::isnan(peak.fwhm)) {
                EXPECT_GT(peak.fwhm, 0);
            }
            if (!std::isnan(peak.symmetryFactor)) {
                EXPECT_GE(peak.symmetryFactor, 0);
                EXPECT_LE(peak.symmetryFactor, 1);
            }
        }
    };
    // The case that once gave T2 < Tm and a symmetry factor of -0.4.
    check({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, -2.25, 0.386, -0.58, 0, 0, 0, 0}, 0.1);
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 2000; ++k) {
        SCOPED_TRACE(k);
        std::vector<double> t, current;
        double at = 300;
        for (int i = 0; i < 12 + static_cast<int>(unit(random) * 40); ++i) {
            at += 0.05 + unit(random) * 3;
            t.push_back(at);
            current.push_back(unit(random) < 0.3 ? 4 * unit(random) - 2 : unit(random) * 0.1);
        }
        check(t, current, unit(random) * 3);
    }
}

TEST(PeakAnalysis, InitialRiseNeedsFivePointsFromOneToTenPercent)
{
    // A Gaussian (sigma 5 K) starting 2.6 sigma below its top, at 3.4 %
    // of it: 1 K apart, three points at most 10 %; 0.1 K apart, over twenty.
    for (const double step : {1.0, 0.1}) {
        std::vector<double> t, current;
        for (double at = 317; at <= 360; at += step) {
            t.push_back(at);
            const double x = (at - 330) / 5;
            current.push_back(std::exp(-x * x / 2));
        }
        const CurveAnalysis analysis = analyzeCurve({t, current}, {});
        ASSERT_EQ(analysis.peaks.size(), 1u);
        EXPECT_EQ(std::isnan(analysis.peaks[0].energyInitialRise), step == 1.0) << "step " << step;
        const InitialRiseLine& line = analysis.peaks[0].initialRise;
        EXPECT_EQ(line.inverseTemperatures.empty(), step == 1.0) << "step " << step;
        EXPECT_EQ(std::isnan(line.slope), step == 1.0) << "step " << step;
    }
}

TEST(PeakAnalysis, InitialRiseReadsTheRangeItIsGiven)
{
    // Low on the rise ln I follows -E/kT closely; towards the top the
    // emptying trap bends it and the slope reads less. The range given is
    // the range read.
    GlowPeak peak{1.0, 1e12, 1, 1e10, 1};
    const std::vector<double> t = gridFor(peak, 0.2);
    const struct {
        double lowest, highest, least, most;  // eV
    } cases[] = {{0.001, 0.05, 0.99, 1.01}, {kRiseLowest, kRiseHighest, 0.98, 1.01}, {0.3, 1, 0.5, 0.9}};
    for (const auto& c : cases) {
        AnalysisOptions options;
        options.riseLowest = c.lowest;
        options.riseHighest = c.highest;
        const PeakReport p = analyzeCurve(curveOf(peak, t), options).peaks.at(0);
        EXPECT_GE(p.energyInitialRise, c.least) << c.lowest << "," << c.highest;
        EXPECT_LE(p.energyInitialRise, c.most) << c.lowest << "," << c.highest;
    }
}

TEST(PeakAnalysis, InitialRiseDeviationLeavesTheMethodsBiasOut)
{
    // Noiseless, 1 K apart: the emptying trap bends ln I even low on the
    // rise, so the energy reads below the true 1 eV by many of its own
    // deviations, which measure the scatter about the line only; the
    // higher the range starts, the further below.
    GlowPeak peak{1.0, 1e12, 1, 1e10, 1};
    const std::vector<double> t = gridFor(peak, 1);
    double previous = 1;
    for (const double lowest : {kRiseLowest, 0.05}) {
        AnalysisOptions options;
        options.riseLowest = lowest;
        const PeakReport p = analyzeCurve(curveOf(peak, t), options).peaks.at(0);
        EXPECT_GT(1 - p.energyInitialRise, 10 * p.energyInitialRiseSd) << lowest;
        EXPECT_LT(p.energyInitialRise, previous) << lowest;
        EXPECT_GT(p.energyInitialRise, 0.97) << lowest;
        previous = p.energyInitialRise;
    }
}

TEST(PeakAnalysis, InitialRiseDeviationCoversTheNoiselessValueTwoThirdsOfTheTime)
{
    // 200 draws of one first-order peak, each point times 1 + 0.02 N(0, 1):
    // the noise of ln I is even, as least squares assumes. The interval of
    // one standard deviation about each draw's energy holds the noiseless
    // curve's energy in 68 % of them, give or take 8 % (2.4 sigma of 200),
    // and the deviations' mean is the draws' scatter within 15 % (3 sigma).
    GlowPeak peak{1.0, 1e12, 1, 1e10, 1};
    const std::vector<double> t = gridFor(peak, 0.5);
    const std::vector<double> clean = testing::glowCurrents(peak, t);
    const double noiseless = analyzeCurve({t, clean}, {}).peaks.at(0).energyInitialRise;
    std::mt19937_64 random(1);
    std::normal_distribution<double> noise;
    int covered = 0;
    double sdSum = 0, squares = 0;
    const int draws = 200;
    for (int draw = 0; draw < draws; ++draw) {
        std::vector<double> noisy = clean;
        for (double& current : noisy)
            current *= 1 + 0.02 * noise(random);
        const CurveAnalysis analysis = analyzeCurve({t, noisy}, {});
        ASSERT_EQ(analysis.peaks.size(), 1u) << "draw " << draw;
        const PeakReport& p = analysis.peaks[0];
        ASSERT_GT(p.energyInitialRiseSd, 0) << "draw " << draw;
        covered += std::abs(p.energyInitialRise - noiseless) <= p.energyInitialRiseSd ? 1 : 0;
        sdSum += p.energyInitialRiseSd;
        squares += (p.energyInitialRise - noiseless) * (p.energyInitialRise - noiseless);
    }
    EXPECT_NEAR(static_cast<double>(covered) / draws, 0.68, 0.08) << covered << " of " << draws;
    EXPECT_NEAR(sdSum / draws / std::sqrt(squares / draws), 1, 0.15);
}

// The line a figure draws of the initial rise: the curve's own points from
// 1 % to 10 % of Im below the top, and their least-squares line (its
// residuals sum to zero and are orthogonal to 1/T), whose slope gives E.
TEST(PeakAnalysis, InitialRiseLineIsWhatTheEnergyWasReadFrom)
{
    GlowPeak peak{1.0, 1e10, 1, 1e10, 0.5};
    const std::vector<double> t = gridFor(peak, 0.2);
    const MeasuredCurve curve = curveOf(peak, t);
    const CurveAnalysis analysis = analyzeCurve(curve, {});
    ASSERT_EQ(analysis.peaks.size(), 1u);
    const PeakReport& p = analysis.peaks[0];
    const InitialRiseLine& line = p.initialRise;
    ASSERT_GE(line.inverseTemperatures.size(), 5u);
    ASSERT_EQ(line.logCurrents.size(), line.inverseTemperatures.size());
    double residualSum = 0;
    double residualMoment = 0;
    for (std::size_t k = 0; k < line.inverseTemperatures.size(); ++k) {
        const double x = line.inverseTemperatures[k];
        const double temperature = 1 / x;
        EXPECT_LT(temperature, p.peakTemperature);
        const double current = std::exp(line.logCurrents[k]);
        EXPECT_GE(current, 0.01 * p.peakCurrent);
        EXPECT_LE(current, 0.10 * p.peakCurrent);
        // One of the curve's points, and the reference's current there.
        EXPECT_NEAR(line.logCurrents[k], static_cast<double>(testing::logCurrent(peak, temperature)), 1e-9);
        const double residual = line.logCurrents[k] - (line.intercept + line.slope * x);
        residualSum += residual;
        residualMoment += residual * (x - line.inverseTemperatures.front());
    }
    EXPECT_NEAR(residualSum, 0, 1e-9);
    EXPECT_NEAR(residualMoment, 0, 1e-12);
    EXPECT_NEAR(-static_cast<double>(testing::kReferenceBoltzmann) * line.slope, p.energyInitialRise,
                1e-12 * p.energyInitialRise);
    EXPECT_NEAR(p.energyInitialRise, 1.0, 0.03);
}

TEST(PeakAnalysis, RejectsCurvesAndOptionsItCannotAnalyse)
{
    std::vector<double> t, current;
    for (int i = 0; i < 20; ++i) {
        t.push_back(300 + i);
        current.push_back(1);
    }
    const auto fails = [](std::vector<double> temperatures, std::vector<double> currents, AnalysisOptions options) {
        EXPECT_THROW(analyzeCurve({std::move(temperatures), std::move(currents)}, options), std::invalid_argument);
    };
    fails({t.begin(), t.begin() + 9}, {current.begin(), current.begin() + 9}, {});
    fails(t, {current.begin(), current.end() - 1}, {});
    auto unordered = t;
    unordered[5] = unordered[4];
    fails(unordered, current, {});
    auto notFinite = current;
    notFinite[3] = std::nan("");
    fails(t, notFinite, {});
    AnalysisOptions options;
    options.smoothing = -1;
    fails(t, current, options);
    options = {};
    options.minHeight = std::nan("");
    fails(t, current, options);
    options = {};
    options.rate = 0.0;
    fails(t, current, options);
    EXPECT_NO_THROW(analyzeCurve({t, current}, {}));
}

}  // namespace
}  // namespace tsc::analysis
