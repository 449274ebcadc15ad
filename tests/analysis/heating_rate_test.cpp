// SPDX-License-Identifier: MIT
// The heating-rate method: on peaks found by the analysis in curves computed
// here by quadrature, and on points whose line and scatter are known.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "analysis/peak_analysis.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

constexpr double kK = 8.617333262e-5;  // eV/K

TEST(HeatingRateMethod, RecoversAFirstOrderTrapFromThreeRates)
{
    for (const auto& [energy, frequency] : {std::pair{0.8, 1e10}, {1.1, 1e12}}) {
        std::vector<double> peaks, rates{0.1, 0.3, 1.0};
        for (const double rate : rates) {
            testing::GlowPeak peak{energy, frequency, 1, 1e10, rate};
            peak.start = std::floor(0.75 * testing::roughPeak(peak));
            std::vector<double> t;
            for (double at = static_cast<double>(peak.start) + 0.5; testing::remainingShare(peak, at) > 1e-3; at += 0.5)
                t.push_back(at);
            const CurveAnalysis analysis = analyzeCurve({t, testing::glowCurrents(peak, t)}, {});
            ASSERT_EQ(analysis.peaks.size(), 1u);
            peaks.push_back(analysis.peaks[0].peakTemperature);
        }
        const HeatingRateResult result = heatingRateMethod(peaks, rates);
        EXPECT_NEAR(result.energy, energy, 0.01 * energy);
        EXPECT_NEAR(std::log10(result.frequency), std::log10(frequency), 0.1);
        EXPECT_LT(result.energySd, 0.01 * energy);
    }
}

// Points of ln(Tm^2/beta) against 1/Tm made to order: rates chosen so that
// each point lies at `offsets[i]` above the line of slope E/k and intercept
// ln(E/(k nu)).
struct LinePoints {
    std::vector<double> peaks;
    std::vector<double> rates;
};

LinePoints onLine(double energy, double frequency, const std::vector<double>& peaks, const std::vector<double>& offsets)
{
    LinePoints points{peaks, {}};
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const double y = energy / (kK * peaks[i]) + std::log(energy / (kK * frequency)) + offsets[i];
        points.rates.push_back(peaks[i] * peaks[i] * std::exp(-y));
    }
    return points;
}

TEST(HeatingRateMethod, TwoRatesGiveTheLineAndNoDeviation)
{
    const LinePoints p = onLine(0.95, 3e11, {380, 395}, {0, 0});
    const HeatingRateResult result = heatingRateMethod(p.peaks, p.rates);
    EXPECT_NEAR(result.energy, 0.95, 1e-9);
    EXPECT_NEAR(result.frequency, 3e11, 1e-6 * 3e11);
    EXPECT_TRUE(std::isnan(result.energySd));
    // The line a figure draws: the one the points were made on.
    EXPECT_NEAR(result.slope, 0.95 / kK, 1e-6);
    EXPECT_NEAR(result.intercept, std::log(0.95 / (kK * 3e11)), 1e-9);
}

TEST(HeatingRateMethod, DeviationOfThreeEvenlySpacedPoints)
{
    // 1/Tm at x0, x0 + h, x0 + 2h and the middle point d above the line:
    // the fitted slope stays that of the line; the residuals are -d/3,
    // 2d/3, -d/3, so s^2 = 2 d^2 / 3 over one degree of freedom, and with
    // Sxx = 2 h^2 the slope's standard error is d / (h sqrt 3).
    const double x0 = 1 / 420.0, h = 1e-4, d = 0.05;
    const std::vector<double> peaks{1 / x0, 1 / (x0 + h), 1 / (x0 + 2 * h)};
    const LinePoints p = onLine(1.0, 1e12, peaks, {0, d, 0});
    const HeatingRateResult result = heatingRateMethod(p.peaks, p.rates);
    EXPECT_NEAR(result.energy, 1.0, 1e-9);
    EXPECT_NEAR(result.energySd, kK * d / (h * std::sqrt(3.0)), 1e-9);
    // The intercept rises by d/3: nu falls by e^(d/3).
    EXPECT_NEAR(result.frequency, 1e12 * std::exp(-d / 3), 1e-6 * 1e12);
    EXPECT_NEAR(result.slope, 1.0 / kK, 1e-5);
    EXPECT_NEAR(result.intercept, std::log(1.0 / (kK * 1e12)) + d / 3, 1e-9);
}

TEST(HeatingRateMethod, NeedsTwoDifferentRates)
{
    EXPECT_THROW(heatingRateMethod({400}, {1}), std::invalid_argument);
    EXPECT_THROW(heatingRateMethod({400, 401}, {1, 1}), std::invalid_argument);
    EXPECT_THROW(heatingRateMethod({400, 410}, {1}), std::invalid_argument);
    EXPECT_THROW(heatingRateMethod({400, 410}, {1, -2}), std::invalid_argument);
    EXPECT_THROW(heatingRateMethod({400, 400}, {1, 2}), std::invalid_argument);
    EXPECT_THROW(heatingRateMethod({}, {}), std::invalid_argument);
    // A repeated rate is a further point, not a further rate.
    const LinePoints p = onLine(1.0, 1e12, {400, 400, 415}, {0, 0, 0});
    EXPECT_NEAR(heatingRateMethod(p.peaks, p.rates).energy, 1.0, 1e-9);
}

}  // namespace
}  // namespace tsc::analysis
