// SPDX-License-Identifier: MIT
// When a fit says converged, and what it says when it does not: each doubt
// on its own, then fits that end well, at a bound, with inseparable peaks,
// on noise, and restarted from their own optimum.

#include "fit/fit_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fit/unaided_fit.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using kinetics::Order;
using namespace testing_reference;

// The current of 1e-10 A is a fifth of the largest current in goodFacts, far above the 0.0001 of
// it (5e-14 A) below which a peak is called a ghost.
ComponentPeak shapeAt(double temperature) { return {temperature, 1e-10, 1e-8}; }

// Three peaks inside one curve of 250 to 470 K whose largest current is
// 5e-10 A.
FitFacts goodFacts()
{
    // These facts raise no doubt by themselves, which the table's first row checks, so a reason
    // found in another row comes from that row's own change.
    FitFacts facts;
    facts.solverConverged = true;
    facts.solverMessage = "Function tolerance reached.";
    facts.successfulSteps = 5;
    facts.fomPercent = 0.8;
    facts.modelSum = 1e-8;
    facts.dataSum = 1e-8;
    facts.curves = {{250, 470, 5e-10}};
    // The outer index is the peak and the inner one the curve. A row that adds a curve therefore
    // replaces the whole table, to give each peak a shape on both curves.
    facts.peakShapes = {{shapeAt(318)}, {shapeAt(376)}, {shapeAt(420)}};
    return facts;
}

PeakEstimate goodPeak()
{
    PeakEstimate peak;
    // Energy, log10 of the frequency, n0 and the order's parameter, in that order; the deviations
    // below follow the same order and are far less than half of the first three values.
    peak.value = {0.7, 9, 1e12, 0};
    peak.sd = {0.002, 0.04, 3e9, 0};
    return peak;
}

// Each row alters a fresh copy of the good facts and peaks and states the complete reason,
// punctuation and units included. An empty reason means that no doubt is raised. Peaks and curves
// are counted from 0 in the facts and from 1 in the text.
TEST(FitVerdict, EachDoubtInPlainWords)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the rows' lambdas cannot capture anything; what they need
        // has to come through the two arguments.
        void (*change)(FitFacts&, std::vector<PeakEstimate>&);
        std::string reason;
    };
    const Case cases[] = {
        {"nothing", [](FitFacts&, std::vector<PeakEstimate>&) {}, ""},
        {"the cap",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // The solver's own message is quoted after the colon, so it replaces the good one
             // here.
             f.solverConverged = false;
             f.solverMessage = "Maximum number of iterations reached.";
         },
         "the solver did not converge: Maximum number of iterations reached."},
        {"Poisson likelihood unsettled", [](FitFacts& f, std::vector<PeakEstimate>&) { f.reweightingSettled = false; },
         "the Poisson likelihood's reweighting did not settle in 20 rounds"},
        {"already optimal", [](FitFacts& f, std::vector<PeakEstimate>&) { f.successfulSteps = 0; }, ""},
        {"n0 at its held N",
         [](FitFacts& f, std::vector<PeakEstimate>& p) {
             // A held total of 0 stands for no held N: peak 1 is given its fixed N of 1e9 as the
             // upper end, while peak 2 falls back on the general 1e+40. What is reported follows
             // from atBound, as both values are still 1e12.
             f.heldTotals = {1e9, 0, 0};
             p[0].atBound = {Parameter::Filled};
             p[1].atBound = {Parameter::Filled};
         },
         "peak 1 has n0 at its bound (1e-10 to its fixed N, 1e+09 cm⁻²); peak 2 has n0 at its bound (1e-10 to "
         "1e+40 cm⁻²)"},
        {"E at its peak's own bound, nu at the fit's",
         [](FitFacts& f, std::vector<PeakEstimate>& p) {
             // The own range belongs to E of peak 2 alone, so E is printed with its value and that
             // range, while nu keeps the fit's general range. The parameter is log10(nu), but the
             // text gives nu itself, 1 to 1e+25.
             f.ownBounds = {{1, Parameter::Energy, {0.5, 0.9}}};
             p[1].value.energy = 0.9;
             p[1].atBound = {Parameter::Energy, Parameter::Log10Frequency};
         },
         "peak 2 has E and nu at their bounds (0.9 eV of its own 0.5 to 0.9 eV; 1 to 1e+25 s⁻¹)"},
        {"n0 at its own least beside a held N, and at a held N below its own most",
         [](FitFacts& f, std::vector<PeakEstimate>& p) {
             // Two limits compete for n0. Peak 1 lies at its own least, 1e10, far from its held N
             // of 1e12, so its own range is named. Peak 3 lies at 1e12, which is its held N and
             // below its own most of 1e14, so the fixed N is named instead.
             f.heldTotals = {1e12, 0, 1e12};
             f.ownBounds = {{0, Parameter::Filled, {1e10, 1e14}}, {2, Parameter::Filled, {1e10, 1e14}}};
             // Slightly off the bound on purpose: the text still reads 1e+10.
             p[0].value.filled = 1.00001e10;
             p[0].atBound = {Parameter::Filled};
             p[2].atBound = {Parameter::Filled};
         },
         "peak 1 has n0 at its bound (1e+10 cm⁻² of its own 1e+10 to 1e+14 cm⁻²); peak 3 has n0 at its bound "
         "(1e-10 to its fixed N, 1e+12 cm⁻²)"},
        {"residuals beyond trusted sigma",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // The factor in the text is the square root of the reduced chi-square: sqrt(576) =
             // 24.
             f.sigmaTrusted = true;
             f.reducedChi2 = 576;
             f.degrees = 197;
         },
         "the residuals are 24 times what sigma says (reduced_chi2 576): sigma or the model is wrong"},
        {"the same chi-square with sigma up to a factor",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // The numbers of the row before without sigmaTrusted: where sigma is known only up to
             // a factor, a large chi-square says nothing against the fit.
             f.reducedChi2 = 576;
             f.degrees = 197;
         },
         ""},
        {"trusted sigma within what noise gives",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // The residuals are sqrt(1.45), about 1.2 times sigma. With 197 degrees of freedom
             // chance spreads the reduced chi-square by about sqrt(2/197) = 0.1, so an excess of
             // 0.45 is large for noise and must still pass.
             f.sigmaTrusted = true;
             f.reducedChi2 = 1.45;
             f.degrees = 197;
         },
         ""},
        {"never moved, explains nothing",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // No successful step is a doubt only together with a bad fit: the row "already
             // optimal" has none either, but keeps its FOM of 0.8 % and passes.
             f.successfulSteps = 0;
             f.fomPercent = 812.5;
         },
         "the fit never moved from its start and explains nothing of the curve (FOM 812.5 %, at least 100 %)"},
        {"a model of zero",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // With a model sum of 0 the FOM is infinite, and the text gives the sum as the cause
             // instead of comparing the FOM with 100 %.
             f.successfulSteps = 0;
             f.modelSum = 0;
             f.fomPercent = INFINITY;
         },
         "the fit never moved from its start and explains nothing of the curve: the model's currents add up to no "
         "positive sum (FOM inf %)"},
        {"a negative model",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // A negative sum makes the FOM negative, which would pass under both upper limits, 25
             // % and 100 %. The sign of the sum therefore has to be tested by itself.
             f.modelSum = -1e-9;
             f.fomPercent = -7.378;
         },
         "the fit explains nothing of the curve: the model's currents add up to no positive sum (FOM -7.378 %)"},
        {"no current measured",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // The FOM is exactly 100 % here and would meet the general limit too, but the text
             // must name the measured sum as the cause.
             f.dataSum = 0;
             f.fomPercent = 100;
         },
         "the fit explains nothing of the curve: the measured currents add up to no positive sum (FOM 100 %)"},
        {"explains nothing", [](FitFacts& f, std::vector<PeakEstimate>&) { f.fomPercent = 250; },
         "the fit explains nothing of the curve (FOM 250 %, at least 100 %)"},
        {"exactly 100 %", [](FitFacts& f, std::vector<PeakEstimate>&) { f.fomPercent = 100; },
         "the fit explains nothing of the curve (FOM 100 %, at least 100 %)"},
        {"much unexplained", [](FitFacts& f, std::vector<PeakEstimate>&) { f.fomPercent = 99.67; },
         "the fit leaves much of the curve unexplained (FOM 99.67 %, above 25 %)"},
        {"25 % is explained enough", [](FitFacts& f, std::vector<PeakEstimate>&) { f.fomPercent = 25; }, ""},
        {"a ghost peak", [](FitFacts& f, std::vector<PeakEstimate>&) { f.peakShapes[1][0].current = 2e-20; },
         "peak 2 carries almost nothing of the curve: its maximum, 2e-20 A, is below 0.0001 of the largest current "
         "measured, 5e-10 A"},
        {"a ghost peak in counts",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // Counts change the wording and the units, not the limit: 0.0001 of 5000 is 0.5
             // counts, and 0.2 is below it. The other peaks are raised to 1000 because their 1e-10
             // would make them ghosts as well.
             f.signal = analysis::SignalKind::Counts;
             f.curves[0].largestCurrent = 5000;
             for (auto& shapes : f.peakShapes)
                 shapes[0].current = 1000;
             // Has to follow the loop, which would otherwise set this peak back to 1000.
             f.peakShapes[1][0].current = 0.2;
         },
         "peak 2 carries almost nothing of the curve: its maximum, 0.2 counts, is below 0.0001 of the largest count "
         "measured, 5000 counts"},
        {"no count measured",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.signal = analysis::SignalKind::Counts;
             f.dataSum = 0;
             f.fomPercent = 100;
         },
         "the fit explains nothing of the curve: the measured counts add up to no positive sum (FOM 100 %)"},
        {"n0 of counts at its bounds",
         [](FitFacts& f, std::vector<PeakEstimate>& p) {
             // The same bounds as in the row on the held N above, now in photons per cm² instead
             // of cm⁻².
             f.signal = analysis::SignalKind::Counts;
             f.heldTotals = {1e9, 0, 0};
             p[0].atBound = {Parameter::Filled};
             p[1].atBound = {Parameter::Filled};
         },
         "peak 1 has n0 at its bound (1e-10 to its fixed N, 1e+09 photons per cm²); peak 2 has n0 at its bound "
         "(1e-10 to 1e+40 photons per cm²)"},
        {"a small peak is no ghost",
         [](FitFacts& f, std::vector<PeakEstimate>&) { f.peakShapes[1][0].current = 6e-14; }, ""},
        {"bounds",
         [](FitFacts&, std::vector<PeakEstimate>& p) {
             // One parameter reads "its bound", two read "their bounds" with their ranges in the
             // same order; a semicolon separates the peaks.
             p[0].atBound = {Parameter::Energy};
             p[1].atBound = {Parameter::Energy, Parameter::Log10Frequency};
         },
         "peak 1 has E at its bound (0.05 to 5 eV); peak 2 has E and nu at their bounds (0.05 to 5 eV; 1 to 1e+25 "
         "s⁻¹)"},
        {"free N at its bound", [](FitFacts&, std::vector<PeakEstimate>& p) { p[0].atBound = {Parameter::Total}; },
         "peak 1 has N at its bound (n0 to 1e+50 n0)"},
        {"background's C at its bound",
         [](FitFacts& f, std::vector<PeakEstimate>&) { f.backgroundScalesAtBound = {0}; },
         "the background of curve 1 has C at its bound (1 to 1000 K)"},
        {"inseparable",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // Two undetermined peaks are called not separable, with the indices 1 and 2 printed
             // as peaks 2 and 3.
             f.deviationsKnown = false;
             f.undeterminedPeaks = {1, 2};
         },
         "the deviations cannot be computed: the peaks 2 and 3 are not separable"},
        {"one undetermined and the background",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // A single undetermined peak has no partner to be confused with, so the text says
             // that the data do not determine it; the background's clause is joined on with "and".
             f.deviationsKnown = false;
             f.undeterminedPeaks = {0};
             f.backgroundUndetermined = true;
         },
         "the deviations cannot be computed: the data do not determine peak 1, and the data do not determine the "
         "background"},
        {"vague", [](FitFacts&, std::vector<PeakEstimate>& p) { p[2].sd.energy = 6; },
         "the data hardly determine peak 3: the deviation of E is wider than half its value or its whole range"},
        {"vague by half its value", [](FitFacts&, std::vector<PeakEstimate>& p) { p[0].sd.filled = p[0].value.filled; },
         "the data hardly determine peak 1: the deviation of n0 is wider than half its value or its whole range"},
        {"outside",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // 512.34 is printed as 512.3. Peak 3 at exactly 250 K is doubted too, since a maximum
             // on the edge does not count as inside.
             f.peakShapes[1][0].temperature = 512.34;
             f.peakShapes[2][0].temperature = 250;
         },
         "peak 2 has its maximum at 512.3 K, at or beyond the edge of the measured 250 to 470 K; peak 3 has its "
         "maximum at 250 K, at or beyond the edge of the measured 250 to 470 K"},
        {"out of reach", [](FitFacts& f, std::vector<PeakEstimate>&) { f.peakShapes[0][0].temperature = NAN; },
         "peak 1 has no maximum within reach of the measured 250 to 470 K"},
        {"inside the second curve only",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             // Being inside one range is enough: peak 2 lies on the edge of the second curve, at
             // 390 K, but inside the first, at 376 K.
             f.curves.push_back({250, 390, 5e-10});
             f.peakShapes = {{shapeAt(318), shapeAt(330)}, {shapeAt(376), shapeAt(390)}, {shapeAt(420), shapeAt(385)}};
         },
         ""},
        {"outside both curves",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.curves.push_back({250, 390, 5e-10});
             f.peakShapes = {{shapeAt(318), shapeAt(330)}, {shapeAt(420), shapeAt(NAN)}, {shapeAt(420), shapeAt(385)}};
             // Now peak 2 is inside neither range: 480 K is past 470 K on the first curve, and NaN
             // on the second means no maximum within reach. Both findings go into one reason.
             f.peakShapes[1][0].temperature = 480;
         },
         "peak 2 has its maximum at or beyond the edge of every measured range: at 480 K of 250 to 470 K, none within "
         "reach of 250 to 390 K"},
        {"a ghost on every curve",
         [](FitFacts& f, std::vector<PeakEstimate>&) {
             f.curves.push_back({250, 390, 5e-10});
             f.peakShapes = {{shapeAt(318), shapeAt(330)}, {shapeAt(376), shapeAt(380)}, {shapeAt(420), shapeAt(385)}};
             // A ghost has to be one on both curves. Peak 1 is at 1e-15 A on each, below the limit
             // of 5e-14 A; peak 2 is that small on the first only and must stay unnamed.
             f.peakShapes[0][0].current = 1e-15;
             f.peakShapes[0][1].current = 1e-15;
             f.peakShapes[1][0].current = 1e-15;  // a ghost on the first only
         },
         "peak 1 carries almost nothing of the curves: on each its maximum is below 0.0001 of the largest current "
         "measured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in each round, so that one row's change cannot leak into the next.
        FitFacts facts = goodFacts();
        std::vector<PeakEstimate> peaks = {goodPeak(), goodPeak(), goodPeak()};
        c.change(facts, peaks);
        // The whole text is compared, so a second doubt raised by accident fails the row as well.
        EXPECT_EQ(doubtsAbout(facts, peaks, Order::First), c.reason);
    }
}

FitOptions startsAt(const std::vector<TruePeak>& peaks, double energyOffset)
{
    FitOptions options;
    // Only E is moved from the truth; log10(nu) and n0 start at their true values.
    for (const TruePeak& peak : peaks)
        options.start.push_back(roughStart(peak, energyOffset, 0, 1));
    return options;
}

TEST(FitVerdict, AGoodFitConvergesAndItsRestartStays)
{
    Noise noise(31);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    // Starting 5 % off in E makes sure that the solver has to move, which the count of steps below
    // confirms.
    const FitResult first = fitGlowCurves(curves, startsAt(kTwoPeaks, 0.05));
    EXPECT_TRUE(first.converged) << first.reason;
    EXPECT_EQ(first.reason, "");
    EXPECT_GT(first.successfulSteps, 0);
    FitOptions again;
    // The fitted values become the start, so the second fit has next to nothing left to do. It
    // must still count as converged, with one step at most and E of peak 2 the same within 1e-6
    // eV.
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
    // One true peak, started twice. With E and nu held alike below, 1e12 and 2e12 give the same
    // curve as 1.5e12 twice, so the data fix the sum of the two n0 and not their shares.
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
    // A free parameter the data leave open has a deviation of NaN, while a held one has exactly 0.
    EXPECT_TRUE(std::isnan(result.peaks[0].sd.filled));
    EXPECT_EQ(result.peaks[0].sd.energy, 0);
}

TEST(FitVerdict, HopelessFitsSayWhy)
{
    Noise noise(41);
    MeasuredCurve pureNoise;
    pureNoise.temperatures = grid(250, 470, 1);
    // The deviates scatter around 0, so the sum of the currents may have either sign. That is why
    // the check below looks for the words that the different reasons share.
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
    // Matching "37" accepts a maximum from 370 to 379 K, well past the last point at 340 K,
    // without pinning the fitted value.
    EXPECT_NE(beyond.reason.find("peak 1 has its maximum at 37"), std::string::npos) << beyond.reason;
    EXPECT_NE(beyond.reason.find("beyond the edge of the measured 250 to 340 K"), std::string::npos);
}

// Curves the model can follow only in part, or not at all; and noise of
// 20 %, which it still explains: its FOM is about 0.8 times that.
TEST(FitVerdict, HowMuchOfTheCurveTheFitExplains)
{
    Noise noise(43);
    // Free of noise, yet the call still draws from the generator. Dropping or moving it would
    // change the noisy curve made further down.
    const MeasuredCurve two = syntheticCurve(kTwoPeaks, 0.1, noise, 0);
    const RatedCurve twoCurves[] = {{&two, 0.1}};
    // The lower peak, which holds 1e12 of the 4e12 filled traps, has no counterpart in the model.
    // The search text stops before the FOM's figure, which is left open.
    const FitResult onePeak = fitGlowCurves(twoCurves, startsAt({kTwoPeaks[1]}, 0));
    EXPECT_FALSE(onePeak.converged);
    EXPECT_NE(onePeak.reason.find("the fit leaves much of the curve unexplained (FOM "), std::string::npos)
        << onePeak.reason;

    MeasuredCurve zeros;
    zeros.temperatures = grid(250, 470, 1);
    zeros.currents.assign(zeros.temperatures.size(), 0.0);
    const RatedCurve zeroCurves[] = {{&zeros, 0.1}};
    const FitResult onZeros = fitGlowCurves(zeroCurves, startsAt({kTwoPeaks[0]}, 0));
    EXPECT_FALSE(onZeros.converged);
    EXPECT_NE(onZeros.reason.find("explains nothing of the curve: the measured currents add up to no positive sum"),
              std::string::npos)
        << onZeros.reason;

    const MeasuredCurve noisy = syntheticCurve(kTwoPeaks, 0.1, noise, 0.2);
    const RatedCurve noisyCurves[] = {{&noisy, 0.1}};
    const FitResult onNoisy = fitGlowCurves(noisyCurves, startsAt(kTwoPeaks, 0.02));
    EXPECT_TRUE(onNoisy.converged) << onNoisy.reason;
    // The mean of |N(0,1)| is sqrt(2/pi), about 0.8, so noise of 20 % gives a FOM near 16 %. That
    // is below the limit of 25 %, and the fit still converges.
    EXPECT_NEAR(onNoisy.fomPercent, 0.8 * 20, 3);
}

// Two peaks on a curve of one: the second is kept with almost nothing.
TEST(FitVerdict, AGhostPeakIsNamed)
{
    const TruePeak truth{0.8L, 1e10L, 1e12L};
    MeasuredCurve one;
    one.temperatures = grid(250, 500, 0.25);
    one.currents = referenceCurrents(truth, one.temperatures, 0.1);
    const RatedCurve curves[] = {{&one, 0.1}};
    UnaidedOptions unaided;
    unaided.peaks = 2;
    // No start is given, so fitUnaided has to place both peaks itself.
    const FitResult result = fitUnaided(curves, FitOptions{}, unaided).result;
    EXPECT_FALSE(result.converged);
    // The second peak either shrinks to nothing or shares the first one's
    // place: either way the reason names it.
    EXPECT_TRUE(result.reason.find("peak 2 carries almost nothing of the curve") != std::string::npos ||
                result.reason.find("the peaks 1 and 2 are not separable") != std::string::npos)
        << result.reason;
}

// The second peak's maximum lies beyond the slow curve's end but inside
// the fast one: in range, in whichever order the curves come.
TEST(FitVerdict, ThePeaksRangeOverEveryCurve)
{
    Noise noise(53);
    MeasuredCurve slow = syntheticCurve(kTwoPeaks, 0.1, noise, 0);
    // Index of the first point above 365 K: 116, for 250 to 365 K. Both vectors are cut to it so
    // that temperatures and currents stay paired.
    const std::size_t end = static_cast<std::size_t>(
        std::find_if(slow.temperatures.begin(), slow.temperatures.end(), [](double t) { return t > 365; }) -
        slow.temperatures.begin());
    slow.temperatures.resize(end);
    slow.currents.resize(end);
    // Heating faster moves the maxima to higher temperatures, but the range up to 470 K still
    // takes them in.
    const MeasuredCurve fast = syntheticCurve(kTwoPeaks, 0.5, noise, 0);
    const std::vector<RatedCurve> orders[] = {{{&slow, 0.1}, {&fast, 0.5}}, {{&fast, 0.5}, {&slow, 0.1}}};
    for (const std::vector<RatedCurve>& curves : orders) {
        // The first curve's rate tells the two orders apart when a check fails.
        SCOPED_TRACE(curves.front().rate);
        const FitResult result = fitGlowCurves(curves, startsAt(kTwoPeaks, 0.02));
        EXPECT_TRUE(result.converged) << result.reason;
    }
    // The cross-check: the slow curve alone, from the same start, does raise the doubt, so it is
    // the fast curve that removes it above.
    const FitResult slowOnly = fitGlowCurves(std::vector<RatedCurve>{{&slow, 0.1}}, startsAt(kTwoPeaks, 0.02));
    EXPECT_NE(slowOnly.reason.find("peak 2 has its maximum at 37"), std::string::npos) << slowOnly.reason;
}

}  // namespace
}  // namespace tsc::fit
