// SPDX-License-Identifier: MIT
// The backgrounds' deviations: by seeded Monte Carlo over noisy replicas of
// one first-order peak over a straight line and over incandescence, with
// noise of one size and an unweighted fit, the +-1 sigma intervals of the
// background's coordinates hold the truth in about 68 % of them; one fit
// of the reference's peak on a known exponential finds A, B and C within
// their deviations and says so in the covariance; B at 0 is no doubt.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/background_deviations.h"
#include "fit/free_covariance.h"
#include "fit/glow_fit.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using namespace testing_reference;

constexpr double kRate = 0.1;   // K/s
constexpr int kReplicas = 240;  // a binomial deviation of 3 % at 68 %

const TruePeak kPeak{1.05L, 1e12L, 3e12L};

// The peak's reference curve on 250 to 470 K, and its largest current.
MeasuredCurve peakCurve()
{
    MeasuredCurve curve;
    curve.temperatures = grid(250, 470, 1);
    curve.currents = referenceCurrents(kPeak, curve.temperatures, kRate);
    return curve;
}

double largestOf(const std::vector<double>& values)
{
    double largest = 0;
    for (const double value : values)
        largest = std::max(largest, std::abs(value));
    return largest;
}

struct BackgroundCase {
    const char* name;
    BackgroundKind kind;
    // The truth in the result's fields (intercept, slope; or intercept,
    // amplitude at the last temperature, scale), as fractions of the peak's
    // largest current per K where it has a unit of current.
    CurveBackground truth;
};

double backgroundValue(const BackgroundCase& c, double largest, double temperature, double last)
{
    if (c.kind == BackgroundKind::Linear)
        return largest * (c.truth.intercept + c.truth.slope * temperature);
    return largest * (c.truth.intercept + c.truth.amplitude * std::exp((temperature - last) / c.truth.scale));
}

// The coordinates a case checks: (value, deviation, truth) each.
struct Checked {
    std::string name;
    double value;
    double sd;
    double truth;
};

std::vector<Checked> checked(const BackgroundCase& c, const FitResult& result, double largest)
{
    const CurveBackground& value = result.backgrounds[0];
    const CurveBackground& sd = result.backgroundDeviations[0];
    if (c.kind == BackgroundKind::Linear)
        return {{"intercept", value.intercept, sd.intercept, largest * c.truth.intercept},
                {"slope", value.slope, sd.slope, largest * c.truth.slope}};
    return {{"A", value.intercept, sd.intercept, largest * c.truth.intercept},
            {"B", value.amplitude, sd.amplitude, largest * c.truth.amplitude},
            {"C", value.scale, sd.scale, c.truth.scale}};
}

const BackgroundCase kCases[] = {
    {"linear", BackgroundKind::Linear, {0.05, 2e-4, 0, 0, 0}},
    {"exponential", BackgroundKind::Exponential, {0.02, 0, 0.3, 25, 0}},
};

class BackgroundCoverage : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundCoverage, OneSigmaHoldsTheTruthAsOftenAsItShould)
{
    const BackgroundCase& c = GetParam();
    const MeasuredCurve clean = peakCurve();
    const double largest = largestOf(clean.currents);
    Noise normal(20270105);
    std::vector<int> held(c.kind == BackgroundKind::Linear ? 2 : 3, 0);
    std::vector<std::string> names;
    for (int r = 0; r < kReplicas; ++r) {
        MeasuredCurve curve = clean;
        for (std::size_t i = 0; i < curve.currents.size(); ++i)
            curve.currents[i] += backgroundValue(c, largest, curve.temperatures[i], curve.temperatures.back()) +
                                 0.01 * largest * normal.next();
        const RatedCurve curves[] = {{&curve, kRate}};
        FitOptions options;
        options.start = {trueValues(kPeak)};
        options.background = c.kind;
        const FitResult result = fitGlowCurves(curves, options);
        ASSERT_TRUE(result.converged) << result.reason;
        names.clear();
        for (const Checked& coordinate : checked(c, result, largest)) {
            held[names.size()] += std::abs(coordinate.value - coordinate.truth) <= coordinate.sd;
            names.push_back(coordinate.name);
        }
    }
    for (std::size_t j = 0; j < held.size(); ++j)
        EXPECT_NEAR(static_cast<double>(held[j]) / kReplicas, 0.68, 0.08) << names[j];
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, BackgroundCoverage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackgroundCase>& param) { return param.param.name; });

// The reference's two peaks on A + B' exp(T / C) with 1 % noise of each
// point's current, weighted so: A, B (= B' exp(Tlast / C)) and C within
// three deviations, which are the covariance's diagonal.
TEST(BackgroundDeviations, KnownIncandescenceFoundWithinItsDeviations)
{
    const Incandescence truth{2e-12, 3e-10 * std::exp(-450.0 / 20), 20};
    Noise noise(7);
    const MeasuredCurve curve = incandescentCurve(kTwoPeaks, kRate, noise, 0.01, truth);
    const RatedCurve curves[] = {{&curve, kRate}};
    FitOptions options;
    options.start = {trueValues(kTwoPeaks[0]), trueValues(kTwoPeaks[1])};
    options.background = BackgroundKind::Exponential;
    options.weighting = Weighting::Relative;
    const FitResult result = fitGlowCurves(curves, options);
    ASSERT_TRUE(result.converged) << result.reason;
    const CurveBackground& value = result.backgrounds[0];
    const CurveBackground& sd = result.backgroundDeviations[0];
    const double last = curve.temperatures.back();
    EXPECT_NEAR(value.intercept, truth.constant, 3 * sd.intercept);
    EXPECT_NEAR(value.amplitude, truth.factor * std::exp(last / truth.scale), 3 * sd.amplitude);
    EXPECT_NEAR(value.scale, truth.scale, 3 * sd.scale);
    EXPECT_TRUE(result.backgroundAtBound[0].empty());
    const FreeCovariance free = freeCovarianceOf(result, options);
    const std::size_t m = free.names.size();
    ASSERT_EQ(m, 9u);
    const std::vector<std::string> tail(free.names.end() - 3, free.names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"background_A_1", "background_B_1", "background_C_1"}));
    EXPECT_DOUBLE_EQ(free.covariance[6 * m + 6], sd.intercept * sd.intercept);
    EXPECT_DOUBLE_EQ(free.covariance[7 * m + 7], sd.amplitude * sd.amplitude);
    EXPECT_DOUBLE_EQ(free.covariance[8 * m + 8], sd.scale * sd.scale);
}

// A background that falls at the high end, which incandescence cannot:
// B ends at 0, a result and no doubt; C is then not seen, its deviation
// NaN, the others known.
TEST(BackgroundDeviations, AbsentExponentialIsAtItsBoundWithoutDoubt)
{
    MeasuredCurve curve = peakCurve();
    const double largest = largestOf(curve.currents);
    const double last = curve.temperatures.back();
    Noise normal(11);
    for (std::size_t i = 0; i < curve.currents.size(); ++i)
        curve.currents[i] +=
            largest * (0.02 - 0.002 * std::exp((curve.temperatures[i] - last) / 20) + 0.001 * normal.next());
    const RatedCurve curves[] = {{&curve, kRate}};
    FitOptions options;
    options.start = {trueValues(kPeak)};
    options.background = BackgroundKind::Exponential;
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_EQ(result.backgroundAtBound[0], std::vector<std::string>{"B"});
    EXPECT_TRUE(result.converged) << result.reason;
    EXPECT_TRUE(result.deviationsKnown);
    EXPECT_TRUE(std::isnan(result.backgroundDeviations[0].scale));
    EXPECT_NEAR(result.backgrounds[0].intercept, 0.02 * largest, 3 * result.backgroundDeviations[0].intercept);
    EXPECT_GT(result.peaks[0].sd.energy, 0);
}

}  // namespace
}  // namespace tsc::fit
