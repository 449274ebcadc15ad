// SPDX-License-Identifier: MIT
// When a fit says converged, and what it says when it does not: each doubt
// on its own, then fits that end well, at a bound, with inseparable peaks,
// on noise, and restarted from their own optimum.

#include "fit/fit_verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using kinetics::Order;
using namespace testing_reference;

FitFacts goodFacts()
{
    FitFacts facts;
    facts.solverConverged = true;
    facts.solverMessage = "Function tolerance reached.";
    facts.successfulSteps = 5;
    facts.fomPercent = 0.8;
    facts.firstTemperature = 250;
    facts.lastTemperature = 470;
    return facts;
}

PeakEstimate goodPeak(double temperature)
{
    PeakEstimate peak;
    peak.value = {0.7, 9, 1e12, 0};
    peak.sd = {0.002, 0.04, 3e9, 0};
    peak.peakTemperature = temperature;
    return peak;
}

TEST(FitVerdict, EachDoubtInPlainWords)
{
    struct Case {
        const char* what;
        void (*change)(FitFacts&, std::vector<PeakEstimate>&);
        std::string reason;
    };
    const Case cases[] = {
        {"nothing", [](FitFacts&, std::vector<PeakEstimate>&) {}, ""},
        {"the cap",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.solverConverged = false;
             f.solverMessage = "Maximum number of iterations reached.";
         },
         "the solver did not converge: Maximum number of iterations reached."},
        {"already optimal", [](FitFacts& f, std::vector<PeakEstimate>&) { f.successfulSteps = 0; }, ""},
        {"never moved, explains nothing",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.successfulSteps = 0;
             f.fomPercent = 812.5;
         },
         "the fit never moved from its start and explains nothing of the curve (FOM 812.5 %)"},
        {"a model of zero",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.successfulSteps = 0;
             f.fomPercent = INFINITY;
         },
         "the fit never moved from its start and explains nothing of the curve (FOM inf %)"},
        {"explains nothing", [](FitFacts& f, std::vector<PeakEstimate>&) { f.fomPercent = 250; },
         "the fit explains nothing of the curve (FOM 250 %, above 100 %)"},
        {"bounds",
         [](FitFacts&, std::vector<PeakEstimate>& p) {
             p[0].atBound = {Parameter::Energy};
             p[1].atBound = {Parameter::Energy, Parameter::Log10Frequency};
         },
         "peak 1 has E at its bound (0.05 to 5 eV); peak 2 has E and nu at their bounds (0.05 to 5 eV; 1 to 1e+25 "
         "s⁻¹)"},
        {"inseparable",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.deviationsKnown = false;
             f.undeterminedPeaks = {1, 2};
         },
         "the deviations cannot be computed: the peaks 2 and 3 are not separable"},
        {"one undetermined and the background",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.deviationsKnown = false;
             f.undeterminedPeaks = {0};
             f.backgroundUndetermined = true;
         },
         "the deviations cannot be computed: the data do not determine peak 1, and the data do not determine the "
         "background"},
        {"vague", [](FitFacts&, std::vector<PeakEstimate>& p) { p[2].sd.energy = 6; },
         "the data hardly determine peak 3: the deviation of E is wider than its whole range"},
        {"outside",
         [](FitFacts&, std::vector<PeakEstimate>& p) {
             p[1].peakTemperature = 512.34;
             p[2].peakTemperature = 250;
         },
         "peak 2 has its maximum at 512.3 K, at or beyond the edge of the measured 250 to 470 K; peak 3 has its "
         "maximum at 250 K, at or beyond the edge of the measured 250 to 470 K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitFacts facts = goodFacts();
        std::vector<PeakEstimate> peaks = {goodPeak(318), goodPeak(376), goodPeak(420)};
        c.change(facts, peaks);
        EXPECT_EQ(doubtsAbout(facts, peaks, Order::First), c.reason);
    }
}

FitOptions startsAt(const std::vector<TruePeak>& peaks, double energyOffset)
{
    FitOptions options;
    for (const TruePeak& peak : peaks)
        options.start.push_back(roughStart(peak, energyOffset, 0, 1));
    return options;
}

TEST(FitVerdict, AGoodFitConvergesAndItsRestartStays)
{
    Noise noise(31);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    const FitResult first = fitGlowCurves(curves, startsAt(kTwoPeaks, 0.05));
    EXPECT_TRUE(first.converged) << first.reason;
    EXPECT_EQ(first.reason, "");
    EXPECT_GT(first.successfulSteps, 0);
    FitOptions again;
    for (const PeakEstimate& peak : first.peaks)
        again.start.push_back(peak.value);
    const FitResult restarted = fitGlowCurves(curves, again);
    EXPECT_TRUE(restarted.converged) << restarted.reason;
    EXPECT_LE(restarted.successfulSteps, 1);
    EXPECT_NEAR(restarted.peaks[1].value.energy, first.peaks[1].value.energy, 1e-6);
}

TEST(FitVerdict, AlikePeaksAreNotSeparable)
{
    Noise noise(37);
    const MeasuredCurve curve = syntheticCurve({kTwoPeaks[1]}, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options = startsAt({kTwoPeaks[1], kTwoPeaks[1]}, 0);
    // Both peaks at one E and nu: only their n0 are free, and they add up.
    for (const int peak : {0, 1}) {
        options.fixed.push_back({peak, Parameter::Energy, 1.05});
        options.fixed.push_back({peak, Parameter::Log10Frequency, 12});
    }
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_FALSE(result.converged);
    EXPECT_FALSE(result.deviationsKnown);
    EXPECT_EQ(result.reason, "the deviations cannot be computed: the peaks 1 and 2 are not separable");
    EXPECT_TRUE(std::isnan(result.peaks[0].sd.filled));
    EXPECT_EQ(result.peaks[0].sd.energy, 0);
}

TEST(FitVerdict, HopelessFitsSayWhy)
{
    Noise noise(41);
    MeasuredCurve pureNoise;
    pureNoise.temperatures = grid(250, 470, 1);
    for (std::size_t i = 0; i < pureNoise.temperatures.size(); ++i)
        pureNoise.currents.push_back(1e-10 * noise.next());
    const RatedCurve noiseCurves[] = {{&pureNoise, 0.1}};
    const FitResult onNoise = fitGlowCurves(noiseCurves, startsAt({kTwoPeaks[0]}, 0));
    EXPECT_FALSE(onNoise.converged);
    EXPECT_NE(onNoise.reason.find("explains nothing of the curve"), std::string::npos) << onNoise.reason;

    // A peak the curve ends before: its maximum lies beyond the range.
    MeasuredCurve early;
    early.temperatures = grid(250, 340, 1);
    early.currents = referenceCurrents(kTwoPeaks[1], early.temperatures, 0.1);
    const RatedCurve earlyCurves[] = {{&early, 0.1}};
    const FitResult beyond = fitGlowCurves(earlyCurves, startsAt({kTwoPeaks[1]}, 0.02));
    EXPECT_FALSE(beyond.converged);
    EXPECT_NE(beyond.reason.find("peak 1 has its maximum at 37"), std::string::npos) << beyond.reason;
    EXPECT_NE(beyond.reason.find("beyond the edge of the measured 250 to 340 K"), std::string::npos);
}

}  // namespace
}  // namespace tsc::fit
