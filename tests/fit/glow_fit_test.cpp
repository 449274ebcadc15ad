// SPDX-License-Identifier: MIT
// The fit against glow curves made by a reference of its own
// (tests/fit/fit_reference.h).

#include "fit/glow_fit.h"

#include "fit/peak_block.h"
#include "tests/fit/fit_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using kinetics::Order;
using namespace testing_reference;

void expectRecovered(const PeakValues& fitted, const TruePeak& truth, double energyTolerance, double frequencyTolerance,
                     double filledTolerance)
{
    const PeakValues expected = trueValues(truth);
    EXPECT_NEAR(fitted.energy / expected.energy, 1, energyTolerance);
    EXPECT_NEAR(fitted.log10Frequency, expected.log10Frequency, frequencyTolerance);
    EXPECT_NEAR(fitted.filled / expected.filled, 1, filledTolerance);
}

TEST(GlowFit, ModelAtTheTrueValuesIsTheReference)
{
    // The fit's conventions (heating from the first point, N = n0) against
    // the reference's, for both orders the other tests fit.
    struct Case {
        Order order;
        TruePeak peak;
    };
    const Case cases[] = {
        {Order::First, {0.70L, 1e9L, 1e12L}},
        {Order::General, {1.0L, 1e11L, 2e12L, 1.6L}},
        {Order::General, {0.9L, 1e10L, 5e11L, 0.7L}},
    };
    for (const Case& c : cases) {
        MeasuredCurve curve;
        curve.temperatures = grid(250, 470, 1);
        curve.currents = referenceCurrents(c.peak, curve.temperatures, 0.3);
        FitResult result;
        PeakEstimate estimate;
        estimate.value = trueValues(c.peak);
        result.peaks = {estimate};
        result.backgrounds = {{}};
        FitOptions options;
        options.order = c.order;
        const ModelCurve model = evaluateModel(result, options, {&curve, 0.3}, 0);
        double largest = 0;
        for (const double current : curve.currents)
            largest = std::max(largest, current);
        for (std::size_t i = 0; i < curve.currents.size(); ++i)
            EXPECT_NEAR(model.peaks[0][i], curve.currents[i], 1e-9 * largest) << curve.temperatures[i];
    }
}

TEST(GlowFit, TwoFirstOrderPeaksFromRoughStarts)
{
    Noise noise(20240611);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    struct Start {
        double energyOffset, frequencyOffset, filledFactor;
    };
    // E and nu off together, each peak's maximum still within about 20 K of
    // its own: from farther, a peak can end up on its neighbour's data.
    const Start starts[] = {{0.1, 1, 2}, {-0.1, -1, 0.5}, {0.1, 1, 0.5}, {-0.1, -1, 2}, {0.05, 0, 2}, {0, -1, 0.5}};
    for (const Start& s : starts) {
        SCOPED_TRACE(testing::Message() << "start offsets " << s.energyOffset << ", " << s.frequencyOffset << ", x"
                                        << s.filledFactor);
        FitOptions options;
        for (const TruePeak& peak : kTwoPeaks)
            options.start.push_back(roughStart(peak, s.energyOffset, s.frequencyOffset, s.filledFactor));
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_TRUE(result.converged);
        EXPECT_LT(result.fomPercent, 2.5);
        ASSERT_EQ(result.peaks.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            expectRecovered(result.peaks[k].value, kTwoPeaks[k], 0.02, 0.2, 0.03);
            // The standard deviations are of the size of the errors.
            const PeakEstimate& peak = result.peaks[k];
            EXPECT_GT(peak.sd.energy, 0);
            EXPECT_LT(std::abs(peak.value.energy - static_cast<double>(kTwoPeaks[k].energy)), 4 * peak.sd.energy);
            EXPECT_GT(peak.sd.filled, 0);
            EXPECT_LT(std::abs(peak.value.filled - static_cast<double>(kTwoPeaks[k].filled)), 4 * peak.sd.filled);
        }
    }
}

TEST(GlowFit, GeneralOrderRecoversB)
{
    const TruePeak truth = {1.0L, 1e11L, 2e12L, 1.6L};
    Noise noise(7);
    const MeasuredCurve curve = syntheticCurve({truth}, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    struct Start {
        double energyOffset, frequencyOffset, filledFactor, b;
    };
    const Start starts[] = {{0.1, 1, 2, 1.2}, {-0.1, -1, 0.5, 2.2}};
    for (const Start& s : starts) {
        SCOPED_TRACE(testing::Message() << "start b " << s.b);
        FitOptions options;
        options.order = Order::General;
        options.start = {roughStart(truth, s.energyOffset, s.frequencyOffset, s.filledFactor, s.b)};
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_TRUE(result.converged);
        EXPECT_NEAR(result.peaks[0].value.orderParameter, 1.6, 0.1);
        expectRecovered(result.peaks[0].value, truth, 0.02, 0.2, 0.03);
        EXPECT_GT(result.peaks[0].sd.orderParameter, 0);
    }
}

// A first-order peak is OTOR at R = 0, and its curve runs on until the
// level is empty (n0 e^-P below the doubles): the fit reaches R = 0, at the
// start or by its steps, the model stays finite there, and the result says
// that R ended at its bound.
TEST(GlowFit, OtorReachesRZeroOnAnEmptiedLevel)
{
    const TruePeak truth = kTwoPeaks[0];
    Noise noise(11);
    const MeasuredCurve curve = syntheticCurve({truth}, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    for (const double r : {0.0, 0.3}) {
        SCOPED_TRACE(testing::Message() << "start R " << r);
        FitOptions options;
        options.order = Order::Otor;
        options.start = {roughStart(truth, 0.05, 0.5, 1.5, r)};
        const FitResult result = fitGlowCurves(curves, options);
        // At its bound, R = 0, the result is honest but not converged.
        EXPECT_FALSE(result.converged);
        EXPECT_EQ(result.reason, "peak 1 has R at its bound (0 to 1000)");
        EXPECT_EQ(result.peaks[0].atBound, std::vector<Parameter>{Parameter::OrderParameter});
        EXPECT_LT(result.peaks[0].value.orderParameter, 0.05);
        expectRecovered(result.peaks[0].value, truth, 0.02, 0.2, 0.03);
    }
}

TEST(GlowFit, HeatingRateSeriesFittedGlobally)
{
    Noise noise(99);
    const double rates[] = {0.1, 0.3, 1};
    std::vector<MeasuredCurve> measured;
    for (const double rate : rates)
        measured.push_back(syntheticCurve(kTwoPeaks, rate, noise));
    std::vector<RatedCurve> curves;
    for (std::size_t c = 0; c < measured.size(); ++c)
        curves.push_back({&measured[c], rates[c]});
    FitOptions options;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, -0.1, 1, 2));
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_TRUE(result.converged);
    EXPECT_LT(result.fomPercent, 2.5);
    ASSERT_EQ(result.backgrounds.size(), 3u);
    for (std::size_t k = 0; k < 2; ++k)
        expectRecovered(result.peaks[k].value, kTwoPeaks[k], 0.01, 0.1, 0.03);
}

TEST(GlowFit, FixedValuesStayExactly)
{
    Noise noise(3);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    // Held values a little off the truth, so that the fit would move them.
    const std::vector<std::vector<FixedValue>> cases = {
        {{0, Parameter::Energy, 0.7012345}},
        {{1, Parameter::Filled, 3.0123e12}, {0, Parameter::Log10Frequency, 9.01}},
        {{0, Parameter::Energy, 0.7012345}, {0, Parameter::Log10Frequency, 9.01}, {0, Parameter::Filled, 1.01e12}},
    };
    for (const std::vector<FixedValue>& fixed : cases) {
        SCOPED_TRACE(testing::Message() << fixed.size() << " fixed");
        FitOptions options;
        for (const TruePeak& peak : kTwoPeaks)
            options.start.push_back(roughStart(peak, 0.05, 0.5, 1.5));
        options.fixed = fixed;
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_TRUE(result.converged);
        for (const FixedValue& held : fixed) {
            const PeakEstimate& peak = result.peaks[held.peak];
            switch (held.parameter) {
            case Parameter::Energy:
                EXPECT_EQ(peak.value.energy, held.value);
                EXPECT_EQ(peak.sd.energy, 0);
                break;
            case Parameter::Log10Frequency:
                EXPECT_EQ(peak.value.log10Frequency, held.value);
                EXPECT_EQ(peak.sd.log10Frequency, 0);
                break;
            case Parameter::Filled:
                EXPECT_EQ(peak.value.filled, held.value);
                EXPECT_EQ(peak.sd.filled, 0);
                break;
            case Parameter::OrderParameter:
            case Parameter::Total:
            case Parameter::Width: FAIL(); break;
            }
        }
        // The free ones still fit.
        EXPECT_LT(result.fomPercent, 2.5);
        EXPECT_GT(result.peaks[1].sd.energy, 0);
        EXPECT_NEAR(result.peaks[1].value.energy / 1.05, 1, 0.02);
    }
}

// Every parameter held: nothing to solve, no iteration, the model as given.
TEST(GlowFit, AllFixedTakesNoIteration)
{
    Noise noise(5);
    const MeasuredCurve curve = syntheticCurve({kTwoPeaks[0]}, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options;
    options.start = {trueValues(kTwoPeaks[0])};
    for (const Parameter parameter : {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled})
        options.fixed.push_back({0, parameter, valueOf(options.start[0], parameter)});
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_EQ(result.iterations, 0);
    EXPECT_EQ(result.peaks[0].value.energy, options.start[0].energy);
}

// The whole covariance is kept: symmetric, its diagonal the deviations, the
// rows of held coordinates zero, and E and log10(nu) of one peak strongly
// correlated, as they trade off along the peak's position.
TEST(GlowFit, KeepsTheCovarianceAndTheSolversWord)
{
    Noise noise(5);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.05, 0.5, 1.5));
    options.fixed = {{1, Parameter::Filled, 3.0123e12}};
    const FitResult result = fitGlowCurves(curves, options);
    ASSERT_TRUE(result.deviationsKnown);
    EXPECT_FALSE(result.solverMessage.empty());
    const std::size_t n = 6;
    ASSERT_EQ(result.covariance.size(), n * n);
    const auto at = [&](std::size_t i, std::size_t j) { return result.covariance[i * n + j]; };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(at(i, j), at(j, i)) << i << ", " << j;
            if (at(i, i) > 0 && at(j, j) > 0) {
                EXPECT_LE(std::abs(at(i, j)), std::sqrt(at(i, i) * at(j, j)) * (1 + 1e-12));
            }
        }
    for (std::size_t k = 0; k < 2; ++k) {
        const PeakEstimate& peak = result.peaks[k];
        EXPECT_DOUBLE_EQ(std::sqrt(at(3 * k, 3 * k)), peak.sd.energy);
        EXPECT_DOUBLE_EQ(std::sqrt(at(3 * k + 1, 3 * k + 1)), peak.sd.log10Frequency);
        EXPECT_GT(at(3 * k, 3 * k + 1) / std::sqrt(at(3 * k, 3 * k) * at(3 * k + 1, 3 * k + 1)), 0.9);
    }
    EXPECT_DOUBLE_EQ(std::sqrt(at(2, 2)) * result.peaks[0].value.filled * std::log(10.0), result.peaks[0].sd.filled);
    for (std::size_t j = 0; j < n; ++j)
        EXPECT_EQ(at(5, j), 0) << j;  // peak 2's n0 is held
    EXPECT_NE(at(0, 3), 0);           // the peaks overlap: their energies are correlated
}

TEST(GlowFit, LinearBackgroundRecovered)
{
    const CurveBackground truth = {-2e-11, 2e-13};  // 3e-11 A at 250 K to 7.4e-11 A at 470 K
    Noise noise(11);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise, 0.01, truth);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options;
    options.background = BackgroundKind::Linear;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.1, 1, 2));
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_TRUE(result.converged);
    EXPECT_LT(result.fomPercent, 2.5);
    ASSERT_EQ(result.backgrounds.size(), 1u);
    const CurveBackground& line = result.backgrounds[0];
    for (const double t : {250.0, 360.0, 470.0})
        EXPECT_NEAR(line.intercept + line.slope * t, truth.intercept + truth.slope * t, 3e-12) << t;
    for (std::size_t k = 0; k < 2; ++k)
        expectRecovered(result.peaks[k].value, kTwoPeaks[k], 0.02, 0.2, 0.03);
    // The model's parts add up to the fit's, background included.
    const ModelCurve model = evaluateModel(result, options, curves[0], 0);
    EXPECT_DOUBLE_EQ(model.background.front(), line.intercept + line.slope * 250);
}

// Incandescence rising over the second peak's end: 2e-11 A plus 5e-18 exp(T /
// 25 K) A, some 4e-11 A at 400 K and 7e-10 A at 470 K, under peaks of some
// 1e-9 A. The exponential background recovers E and C; a line cannot
// follow the rise.
TEST(GlowFit, ExponentialBackgroundRecovered)
{
    const Incandescence truth = {2e-11, 5e-18, 25};
    Noise noise(17);
    const MeasuredCurve curve = incandescentCurve(kTwoPeaks, 0.1, noise, 0.01, truth);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.05, 0.5, 2));
    options.background = BackgroundKind::Exponential;
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_TRUE(result.converged) << result.reason;
    EXPECT_EQ(result.freeParameters, 9);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(result.peaks[k].value.energy, static_cast<double>(kTwoPeaks[k].energy),
                    0.01 * static_cast<double>(kTwoPeaks[k].energy))
            << k;
    const CurveBackground& background = result.backgrounds[0];
    EXPECT_EQ(background.reference, 470);
    EXPECT_NEAR(background.scale, truth.scale, 0.03 * truth.scale);
    const double atEnd = truth.factor * std::exp(470 / truth.scale);
    EXPECT_NEAR(background.amplitude, atEnd, 0.05 * atEnd);
    const ModelCurve model = evaluateModel(result, options, curves[0], 0);
    EXPECT_NEAR(model.background.back(), truth.constant + atEnd, 0.05 * atEnd);

    options.background = BackgroundKind::Linear;
    const FitResult line = fitGlowCurves(curves, options);
    EXPECT_GT(line.fomPercent, 1.5 * result.fomPercent) << result.fomPercent;
}

TEST(GlowFit, RunsAreBitIdentical)
{
    Noise noise(5);
    const MeasuredCurve first = syntheticCurve(kTwoPeaks, 0.1, noise);
    const MeasuredCurve second = syntheticCurve(kTwoPeaks, 0.3, noise);
    const RatedCurve curves[] = {{&first, 0.1}, {&second, 0.3}};
    FitOptions options;
    options.background = BackgroundKind::Linear;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.1, 1, 0.5));
    const FitResult a = fitGlowCurves(curves, options);
    const FitResult b = fitGlowCurves(curves, options);
    const auto bits = [](const FitResult& r) {
        std::vector<std::uint64_t> out;
        for (const PeakEstimate& p : r.peaks)
            for (const PeakValues& v : {p.value, p.sd})
                for (const double x : {v.energy, v.log10Frequency, v.filled, v.orderParameter})
                    out.push_back(std::bit_cast<std::uint64_t>(x));
        for (const CurveBackground& line : r.backgrounds)
            for (const double x : {line.intercept, line.slope})
                out.push_back(std::bit_cast<std::uint64_t>(x));
        for (const double x : {r.fomPercent, r.reducedChi2})
            out.push_back(std::bit_cast<std::uint64_t>(x));
        out.push_back(static_cast<std::uint64_t>(r.iterations));
        return out;
    };
    EXPECT_EQ(bits(a), bits(b));
}

TEST(GlowFit, HopelessFitsEndUnconverged)
{
    Noise noise(13);
    const MeasuredCurve peaks = syntheticCurve(kTwoPeaks, 0.1, noise);
    MeasuredCurve pureNoise;
    pureNoise.temperatures = peaks.temperatures;
    for (std::size_t i = 0; i < peaks.temperatures.size(); ++i)
        pureNoise.currents.push_back(1e-10 * noise.next());
    struct Case {
        const MeasuredCurve* curve;
        int maxIterations;
    };
    const Case cases[] = {{&peaks, 1}, {&pureNoise, 1}, {&pureNoise, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxIterations << " iterations");
        const RatedCurve curves[] = {{c.curve, 0.1}};
        FitOptions options;
        options.maxIterations = c.maxIterations;
        for (const TruePeak& peak : kTwoPeaks)
            options.start.push_back(roughStart(peak, 0.1, 1, 2));
        const auto begin = std::chrono::steady_clock::now();
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
        EXPECT_FALSE(result.converged);
        EXPECT_LE(result.iterations, c.maxIterations);
    }
    // Without a tight cap pure noise ends at some minimum (a tolerance met)
    // that fits nothing: the figure of merit says so, and so does the verdict.
    const RatedCurve curves[] = {{&pureNoise, 0.1}};
    FitOptions options;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.1, 1, 2));
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_LT(result.iterations, options.maxIterations);
    EXPECT_GT(result.fomPercent, 100);
    EXPECT_FALSE(result.converged);
    EXPECT_NE(result.reason.find("explains nothing of the curve"), std::string::npos) << result.reason;
}

TEST(GlowFit, RefusesWhatItCannotFit)
{
    Noise noise(17);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    MeasuredCurve threePoints;
    threePoints.temperatures = {300, 301, 302};
    threePoints.currents = {1e-12, 2e-12, 3e-12};
    const PeakValues good = trueValues(kTwoPeaks[0]);
    const auto with = [&](auto change) {
        FitOptions options;
        options.start = {good};
        change(options);
        return options;
    };
    struct Case {
        const char* what;
        const MeasuredCurve* curve;
        double rate;
        FitOptions options;
    };
    const Case cases[] = {
        {"no peaks", &curve, 0.1, with([](FitOptions& o) { o.start.clear(); })},
        {"energy above 5 eV", &curve, 0.1, with([](FitOptions& o) { o.start[0].energy = 6; })},
        {"log10 nu below 0", &curve, 0.1, with([](FitOptions& o) { o.start[0].log10Frequency = -1; })},
        {"n0 of 0", &curve, 0.1, with([](FitOptions& o) { o.start[0].filled = 0; })},
        {"b out of range", &curve, 0.1, with([](FitOptions& o) {
             o.order = Order::General;
             o.start[0].orderParameter = 3.5;
         })},
        {"alpha of 1", &curve, 0.1, with([](FitOptions& o) {
             o.order = Order::Mixed;
             o.start[0].orderParameter = 1;
         })},
        {"fixed value out of range", &curve, 0.1, with([](FitOptions& o) {
             o.fixed = {{0, Parameter::Energy, 0.01}};
         })},
        {"fixed peak that is not there", &curve, 0.1, with([](FitOptions& o) {
             o.fixed = {{1, Parameter::Energy, 1}};
         })},
        {"fixed b of first order", &curve, 0.1, with([](FitOptions& o) {
             o.fixed = {{0, Parameter::OrderParameter, 1.5}};
         })},
        {"three points for three parameters", &threePoints, 0.1, with([](FitOptions&) {})},
        {"rate of 0", &curve, 0, with([](FitOptions&) {})},
    };
    for (const Case& c : cases) {
        const RatedCurve curves[] = {{c.curve, c.rate}};
        EXPECT_THROW(fitGlowCurves(curves, c.options), std::invalid_argument) << c.what;
    }
    EXPECT_THROW(fitGlowCurves({}, with([](FitOptions&) {})), std::invalid_argument) << "no curves";

    // Currents beyond the range of doubles at the start: nothing finite to fit.
    const RatedCurve curves[] = {{&curve, 0.1}};
    EXPECT_THROW(fitGlowCurves(curves, with([](FitOptions& o) {
                                   o.area = 1e300;
                                   o.start[0].filled = 1e40;
                               })),
                 std::runtime_error);
}

}  // namespace
}  // namespace tsc::fit
