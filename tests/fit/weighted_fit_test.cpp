// SPDX-License-Identifier: MIT
// Weighted fits by seeded Monte Carlo: over many noisy replicas of two
// first-order peaks the +-1 sigma intervals of E and log10(nu) hold the true
// values in about 68 % of them when the weighting matches the noise, and
// the reduced chi-square of trusted sigma is about 1. Unweighted fits of
// proportional noise report deviations too small, and are shown to; so is
// Neyman's sigma^2 = max(y, 1) on a few dark counts per point, which Poisson
// likelihood's reweighting holds, at a vanishing score.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "fit/fit_verdict.h"
#include "fit/glow_fit.h"
#include "fit/peak_count_choice.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using namespace testing_reference;

constexpr double kRate = 0.1;   // K/s
constexpr int kReplicas = 300;  // a binomial deviation of 2.7 % at 68 %

// Poisson deviates from mt19937_64's raw bits: below a mean of 100 by
// inversion of the cumulative distribution, point after point; above, the
// normal approximation mean + sqrt(mean) N(0,1) rounded, whose skewness of
// at most 0.1 the fit cannot tell.
class PoissonNoise {
public:
    explicit PoissonNoise(std::uint64_t seed) : engine_(seed), normal_(seed + 1) {}

    double next(double mean)
    {
        if (mean >= 100)
            return std::max(std::round(mean + std::sqrt(mean) * normal_.next()), 0.0);
        const double u = static_cast<double>(engine_() >> 11) * 0x1p-53;
        double probability = std::exp(-mean);
        double cumulative = probability;
        int count = 0;
        while (u > cumulative && probability > 0) {
            ++count;
            probability *= mean / count;
            cumulative += probability;
        }
        return count;
    }

private:
    std::mt19937_64 engine_;
    Noise normal_;
};

// The two peaks' noiseless curve with its largest peak current `height`
// over a constant `dark` one, and their true values at that height; with a
// height, counts per channel of 1 K, whose n0 S are the photons (one per
// carrier: I w / (q beta) counts per channel).
struct CleanCurve {
    MeasuredCurve curve;
    std::vector<PeakValues> truth;
};

CleanCurve cleanCurve(double height, double dark)
{
    Noise unused(1);
    CleanCurve clean{syntheticCurve(kTwoPeaks, kRate, unused, 0), {}};
    const double largest = *std::max_element(clean.curve.currents.begin(), clean.curve.currents.end());
    const double factor = height > 0 ? height / largest : 1.0;
    for (double& current : clean.curve.currents)
        current = current * factor + dark;
    for (const TruePeak& peak : kTwoPeaks) {
        PeakValues value = trueValues(peak);
        value.filled *= height > 0 ? factor * static_cast<double>(testing_reference::kCharge) * kRate : factor;
        clean.truth.push_back(value);
    }
    return clean;
}

enum class NoiseKind { Poisson, Constant, Proportional };

struct CoverageCase {
    std::string name;
    NoiseKind noise;
    Weighting weighting;
    double height;  // of the larger peak; 0: as the reference makes it
    // Counts of a photomultiplier's dark current under the peaks, fitted
    // as a background: without, the dead tail's zero counts would pull
    // the reduced chi-square of sigma^2 = max(y, 1) far below 1.
    double dark;
    // Whether the weighting fits the noise: then every coverage is within
    // 68 % +- 8 %, else at least one is not.
    bool matched;
    double chi2Unit;  // the reduced chi-square's expected median; 0: not checked
};

void addNoise(MeasuredCurve& curve, const CoverageCase& c, Noise& normal, PoissonNoise& poisson, double largest)
{
    for (double& current : curve.currents) {
        switch (c.noise) {
        case NoiseKind::Poisson: current = poisson.next(current); break;
        case NoiseKind::Constant: current += 0.01 * largest * normal.next(); break;
        case NoiseKind::Proportional: current *= 1 + 0.01 * normal.next(); break;
        }
    }
}

class WeightedCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(WeightedCoverage, OneSigmaHoldsTheTruthAsOftenAsItShould)
{
    const CoverageCase& c = GetParam();
    const CleanCurve clean = cleanCurve(c.height, c.dark);
    const double largest = *std::max_element(clean.curve.currents.begin(), clean.curve.currents.end());
    Noise normal(20270103);
    PoissonNoise poisson(20270104);
    std::vector<int> held(4, 0);  // E1, E2, log10(nu)1, log10(nu)2
    std::vector<double> chi2;
    for (int r = 0; r < kReplicas; ++r) {
        MeasuredCurve curve = clean.curve;
        addNoise(curve, c, normal, poisson, largest);
        const RatedCurve curves[] = {{&curve, kRate}};
        FitOptions options;
        options.start = clean.truth;
        options.weighting = c.weighting;
        options.signal = c.height > 0 ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
        options.background = c.dark > 0 ? BackgroundKind::Linear : BackgroundKind::None;
        const FitResult result = fitGlowCurves(curves, options);
        ASSERT_TRUE(result.converged) << result.reason;
        for (std::size_t k = 0; k < 2; ++k) {
            const PeakEstimate& peak = result.peaks[k];
            held[k] += std::abs(peak.value.energy - clean.truth[k].energy) <= peak.sd.energy;
            held[2 + k] +=
                std::abs(peak.value.log10Frequency - clean.truth[k].log10Frequency) <= peak.sd.log10Frequency;
        }
        chi2.push_back(result.reducedChi2);
    }
    const char* names[] = {"E1", "E2", "log10 nu1", "log10 nu2"};
    std::string coverages;
    bool allWithin = true;
    for (std::size_t j = 0; j < held.size(); ++j) {
        const double coverage = static_cast<double>(held[j]) / kReplicas;
        const bool within = coverage >= 0.60 && coverage <= 0.76;
        EXPECT_TRUE(within || !c.matched) << names[j] << " coverage " << coverage;
        allWithin = allWithin && within;
        coverages += std::string(" ") + names[j] + " " + std::to_string(coverage);
    }
    EXPECT_TRUE(c.matched || !allWithin) << coverages;
    std::nth_element(chi2.begin(), chi2.begin() + kReplicas / 2, chi2.end());
    const double median = chi2[kReplicas / 2];
    RecordProperty("coverage", coverages);
    RecordProperty("median_reduced_chi2", std::to_string(median));
    if (c.chi2Unit > 0) {
        EXPECT_GE(median / c.chi2Unit, 0.9);
        EXPECT_LE(median / c.chi2Unit, 1.1);
    }
}

// 68 % +- 8 % where the weighting fits the noise; the unweighted fit of
// proportional noise misses it (the larger peak's deviations too small).
INSTANTIATE_TEST_SUITE_P(
    Noise, WeightedCoverage,
    ::testing::Values(CoverageCase{"PoissonCounts", NoiseKind::Poisson, Weighting::Poisson, 1e4, 50, true, 1},
                      CoverageCase{"ConstantUnweighted", NoiseKind::Constant, Weighting::None, 0, 0, true, 0},
                      CoverageCase{"ProportionalRelative", NoiseKind::Proportional, Weighting::Relative, 0, 0, true,
                                   1e-4},
                      CoverageCase{"ProportionalUnweighted", NoiseKind::Proportional, Weighting::None, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<CoverageCase>& each) { return each.param.name; });

// sigma given per point as sqrt(max(y, 1)) is the Poisson weighting, bit
// for bit; sigma not finite and above 0 is refused with its point.
TEST(WeightedFit, GivenSigmaIsTrustedAsPoissonIs)
{
    const CleanCurve clean = cleanCurve(1e4, 0);
    PoissonNoise poisson(11);
    MeasuredCurve curve = clean.curve;
    std::vector<double> sigma;
    for (double& current : curve.currents) {
        current = poisson.next(current);
        sigma.push_back(std::sqrt(std::max(current, 1.0)));
    }
    FitOptions options;
    options.start = clean.truth;
    options.weighting = Weighting::Poisson;
    options.signal = analysis::SignalKind::Counts;
    const RatedCurve counted[] = {{&curve, kRate}};
    const FitResult expected = fitGlowCurves(counted, options);
    options.weighting = Weighting::Sigma;
    const RatedCurve given[] = {{&curve, kRate, &sigma}};
    const FitResult result = fitGlowCurves(given, options);
    EXPECT_EQ(result.peaks[1].value.energy, expected.peaks[1].value.energy);
    EXPECT_EQ(result.peaks[1].sd.energy, expected.peaks[1].sd.energy);
    EXPECT_EQ(result.reducedChi2, expected.reducedChi2);

    struct Fault {
        double sigma;
        const char* message;
    };
    for (const Fault& fault : {Fault{0, "sigma of curve 1 at point 7 is 0: it must be finite and above 0"},
                               Fault{-1, "sigma of curve 1 at point 7 is -1: it must be finite and above 0"},
                               Fault{INFINITY, "sigma of curve 1 at point 7 is inf: it must be finite and above 0"}}) {
        std::vector<double> bad = sigma;
        bad[6] = fault.sigma;
        const RatedCurve faulty[] = {{&curve, kRate, &bad}};
        try {
            fitGlowCurves(faulty, options);
            ADD_FAILURE() << "fitted with sigma " << fault.sigma;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), fault.message);
        }
    }
}

// Poisson counts of the two peaks, sigma trusted: BIC is chi^2 + k ln n,
// the same chi^2 the fit reports, and it picks two peaks of one to four.
TEST(WeightedPeakCount, TrustedSigmaPicksTwoPeaksByChiSquare)
{
    const CleanCurve clean = cleanCurve(1e4, 0);
    PoissonNoise poisson(7);
    MeasuredCurve curve = clean.curve;
    for (double& current : curve.currents)
        current = poisson.next(current);
    const RatedCurve curves[] = {{&curve, kRate}};
    FitOptions options;
    options.weighting = Weighting::Poisson;
    options.signal = analysis::SignalKind::Counts;
    const PeakCountChoice choice = choosePeakCount(curves, options, {1, 4, false}, {});
    const PeakCountRow& chosen = choice.rows[static_cast<std::size_t>(choice.chosen)];
    EXPECT_EQ(chosen.peaks, 2);
    const FitResult& result = choice.fit.result;
    EXPECT_NEAR(result.chiSquare, result.reducedChi2 * (result.points - result.freeParameters),
                1e-12 * result.chiSquare);
    EXPECT_NEAR(chosen.bic, result.chiSquare + result.freeParameters * std::log(static_cast<double>(result.points)),
                1e-9 * chosen.bic);
}

// The verdict's bound on the reduced chi-square with trusted sigma: no fit
// of 200 seeded Poisson draws of the two peaks over 50 dark counts, each
// with the right model, is doubted for its residuals, while the same
// counts less 200 per channel (a background taken off twice), which no
// peaks can follow, are.
TEST(WeightedFit, TrustedSigmaDoubtsOnlyResidualsNoiseCannotGive)
{
    const CleanCurve clean = cleanCurve(1e4, 50);
    PoissonNoise poisson(20270106);
    FitOptions options;
    options.start = clean.truth;
    options.weighting = Weighting::Poisson;
    options.signal = analysis::SignalKind::Counts;
    options.background = BackgroundKind::Linear;
    const std::string doubt = "times what sigma says";
    double largest = 0;
    for (int r = 0; r < 200; ++r) {
        MeasuredCurve curve = clean.curve;
        for (double& count : curve.currents)
            count = poisson.next(count);
        const RatedCurve curves[] = {{&curve, kRate}};
        const FitResult result = fitGlowCurves(curves, options);
        EXPECT_EQ(result.reason.find(doubt), std::string::npos) << "draw " << r << ": " << result.reason;
        largest = std::max(largest, result.reducedChi2);
    }
    RecordProperty("largest_reduced_chi2", std::to_string(largest));
    EXPECT_LT(largest, mostPlausibleReducedChi2(200));

    MeasuredCurve lessened = clean.curve;
    for (double& count : lessened.currents)
        count = poisson.next(count) - 200;
    const RatedCurve curves[] = {{&lessened, kRate}};
    options.background = BackgroundKind::None;
    const FitResult result = fitGlowCurves(curves, options);
    EXPECT_GT(result.reducedChi2, mostPlausibleReducedChi2(result.points - result.freeParameters));
    EXPECT_FALSE(result.converged);
    EXPECT_NE(result.reason.find(doubt + " (reduced_chi2 "), std::string::npos) << result.reason;
}

// A linear background's level at the curve's middle temperature, and its
// standard deviation from the covariance of intercept and slope (the
// intercept, at 0 K, is an extrapolation).
struct Level {
    double value;
    double sd;
};

Level middleLevel(const FitResult& result, const MeasuredCurve& curve)
{
    const double middle = (curve.temperatures.front() + curve.temperatures.back()) / 2;
    const std::size_t n = static_cast<std::size_t>(std::sqrt(static_cast<double>(result.covariance.size())));
    const std::size_t a = n - 2;  // intercept, then slope
    const double variance = result.covariance[a * n + a] + middle * middle * result.covariance[(a + 1) * n + a + 1] +
                            2 * middle * result.covariance[a * n + a + 1];
    return {backgroundAt(result.backgrounds[0], middle), std::sqrt(variance)};
}

FitResult countFit(const MeasuredCurve& curve, const std::vector<PeakValues>& start, Weighting weighting)
{
    const RatedCurve curves[] = {{&curve, kRate}};
    FitOptions options;
    options.start = start;
    options.weighting = weighting;
    options.signal = analysis::SignalKind::Counts;
    options.background = BackgroundKind::Linear;
    return fitGlowCurves(curves, options);
}

// 15 dark counts per channel under peaks of 1e4, both weightings on the
// same draws. Poisson likelihood's +-1 sigma holds the level and each E and
// log10(nu) in 68 % +- 8 % of them, its Pearson reduced chi-square about 1;
// Neyman's sigma^2 = max(y, 1) pulls the level down by about one count,
// some four of its deviations, and its interval seldom holds the truth.
TEST(PoissonLikelihood, CoversTheDarkLevelThatNeymansWeightsMiss)
{
    constexpr double kDark = 15;
    const CleanCurve clean = cleanCurve(1e4, kDark);
    PoissonNoise poisson(20270105);
    std::vector<int> held(5, 0);  // E1, E2, log10(nu)1, log10(nu)2, level
    int neymanHeld = 0;
    double neymanBias = 0;
    std::vector<double> chi2;
    for (int r = 0; r < kReplicas; ++r) {
        MeasuredCurve curve = clean.curve;
        for (double& current : curve.currents)
            current = poisson.next(current);
        const FitResult result = countFit(curve, clean.truth, Weighting::PoissonLikelihood);
        const FitResult neyman = countFit(curve, clean.truth, Weighting::Poisson);
        ASSERT_TRUE(result.converged) << result.reason;
        ASSERT_TRUE(neyman.converged) << neyman.reason;
        for (std::size_t k = 0; k < 2; ++k) {
            const PeakEstimate& peak = result.peaks[k];
            held[k] += std::abs(peak.value.energy - clean.truth[k].energy) <= peak.sd.energy;
            held[2 + k] +=
                std::abs(peak.value.log10Frequency - clean.truth[k].log10Frequency) <= peak.sd.log10Frequency;
        }
        const Level level = middleLevel(result, curve);
        held[4] += std::abs(level.value - kDark) <= level.sd;
        const Level low = middleLevel(neyman, curve);
        neymanHeld += std::abs(low.value - kDark) <= low.sd;
        neymanBias += (low.value - kDark) / kReplicas;
        chi2.push_back(result.reducedChi2);
    }
    std::nth_element(chi2.begin(), chi2.begin() + kReplicas / 2, chi2.end());
    const char* names[] = {"E1", "E2", "log10 nu1", "log10 nu2", "level"};
    std::string coverages;
    for (std::size_t j = 0; j < held.size(); ++j) {
        const double coverage = static_cast<double>(held[j]) / kReplicas;
        EXPECT_GE(coverage, 0.60) << names[j];
        EXPECT_LE(coverage, 0.76) << names[j];
        coverages += std::string(" ") + names[j] + " " + std::to_string(coverage);
    }
    RecordProperty("coverage", coverages);
    RecordProperty("median_reduced_chi2", std::to_string(chi2[kReplicas / 2]));
    EXPECT_GE(chi2[kReplicas / 2], 0.9);
    EXPECT_LE(chi2[kReplicas / 2], 1.1);
    EXPECT_LT(static_cast<double>(neymanHeld) / kReplicas, 0.5);
    EXPECT_LT(neymanBias, -0.5);
    RecordProperty("neyman_level_coverage", std::to_string(static_cast<double>(neymanHeld) / kReplicas));
    RecordProperty("neyman_level_bias_counts", std::to_string(neymanBias));
}

// The model with one coordinate moved by `step`: 0 to 2 each peak's E,
// log10(nu) and log10(n0), peak after peak, then the background's intercept
// and slope.
std::vector<double> movedModel(FitResult result, const FitOptions& options, const RatedCurve& curve,
                               std::size_t coordinate, double step)
{
    if (coordinate < 3 * result.peaks.size()) {
        PeakValues& value = result.peaks[coordinate / 3].value;
        switch (coordinate % 3) {
        case 0: value.energy += step; break;
        case 1: value.log10Frequency += step; break;
        default: value.filled *= std::pow(10.0, step); break;
        }
    } else if (coordinate == 3 * result.peaks.size()) {
        result.backgrounds[0].intercept += step;
    } else {
        result.backgrounds[0].slope += step;
    }
    const ModelCurve model = evaluateModel(result, options, curve, 0);
    std::vector<double> total = model.background;
    for (const std::vector<double>& peak : model.peaks)
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] += peak[i];
    return total;
}

// The Poisson log-likelihood's score sum (y - f) / f df/dtheta by one
// coordinate, df/dtheta by central differences, over the sum of its terms'
// sizes.
double relativeScore(const FitResult& result, const FitOptions& options, const RatedCurve& curve,
                     std::size_t coordinate, double step)
{
    const std::vector<double> f = movedModel(result, options, curve, coordinate, 0);
    const std::vector<double> plus = movedModel(result, options, curve, coordinate, step);
    const std::vector<double> minus = movedModel(result, options, curve, coordinate, -step);
    long double score = 0;
    long double size = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const long double term = (curve.curve->currents[i] - f[i]) / f[i] * (plus[i] - minus[i]) / (2 * step);
        score += term;
        size += std::abs(term);
    }
    return static_cast<double>(score / size);
}

// Where Poisson likelihood's rounds settle the score of every free
// coordinate vanishes to below 1e-5 of its terms' sizes (each solve stops
// within the solver's tolerances of its optimum, some 1e-4 of a deviation);
// at Neyman's optimum the level's is thousands of times that.
TEST(PoissonLikelihood, SettlesWhereTheScoreVanishes)
{
    const CleanCurve clean = cleanCurve(1e4, 15);
    PoissonNoise poisson(31);
    MeasuredCurve curve = clean.curve;
    for (double& current : curve.currents)
        current = poisson.next(current);
    const RatedCurve rated{&curve, kRate};
    FitOptions options;
    options.background = BackgroundKind::Linear;
    options.signal = analysis::SignalKind::Counts;
    const FitResult result = countFit(curve, clean.truth, Weighting::PoissonLikelihood);
    const FitResult neyman = countFit(curve, clean.truth, Weighting::Poisson);
    ASSERT_TRUE(result.converged) << result.reason;
    const double steps[] = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-3, 1e-6};
    for (std::size_t j = 0; j < std::size(steps); ++j) {
        const double score = relativeScore(result, options, rated, j, steps[j]);
        EXPECT_LT(std::abs(score), 1e-5) << "coordinate " << j;
        RecordProperty("score_" + std::to_string(j), std::to_string(score));
    }
    const double neymanScore = relativeScore(neyman, options, rated, 6, 1e-3);
    EXPECT_GT(std::abs(neymanScore), 1e-2);
    RecordProperty("neyman_level_score", std::to_string(neymanScore));
}

}  // namespace
}  // namespace tsc::fit
