// SPDX-License-Identifier: MIT
// The order table against general-order peaks recomputed here by
// quadrature, and the order read from it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "analysis/peak_energies.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

// mu_g of the peak of order b whose maximum lies at E/kTm = 30, with E = 1 eV
// and beta = 1 K/s: s chosen so that d ln I / dT vanishes at Tm, the
// half-maximum temperatures by bisection on ln I.
double referenceSymmetry(double order)
{
    const long double k = testing::kReferenceBoltzmann;
    GlowPeak peak{1, 1, order, 1e10, 1};
    const long double tm = 1 / (30 * k);
    peak.start = 0.6L * tm;
    const long double integral = testing::boltzmannIntegral(1, peak.start, tm);
    // E/(kTm^2) (1 + (b - 1) s F(Tm)) = b s exp(-E/kTm)
    const long double slope = 1 / (k * tm * tm);
    peak.frequency = slope / (order * std::exp(-30.0L) - (order - 1) * integral * slope);
    const long double half = testing::logCurrent(peak, tm) - std::log(2.0L);
    const auto crossing = [&](long double lo, long double hi, bool rising) {
        for (int i = 0; i < 70; ++i) {
            const long double mid = (lo + hi) / 2;
            ((testing::logCurrent(peak, mid) < half) == rising ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    const long double t1 = crossing(0.8L * tm, tm, true);
    const long double t2 = crossing(tm, 1.2L * tm, false);
    return static_cast<double>((t2 - tm) / (t2 - t1));
}

TEST(SymmetryByOrder, EntriesMatchPeaksComputedByQuadrature)
{
    for (const std::size_t i : {0u, 3u, 8u, 13u, 23u}) {
        const OrderSymmetry& entry = kSymmetryByOrder[i];
        EXPECT_NEAR(entry.symmetry, referenceSymmetry(entry.order), 2e-5) << "b = " << entry.order;
    }
}

TEST(SymmetryByOrder, RisesWithTheOrderInEvenSteps)
{
    for (std::size_t i = 0; i < kSymmetryByOrder.size(); ++i) {
        EXPECT_NEAR(kSymmetryByOrder[i].order, 0.7 + 0.1 * static_cast<double>(i), 1e-12);
        if (i > 0) {
            EXPECT_GT(kSymmetryByOrder[i].symmetry, kSymmetryByOrder[i - 1].symmetry);
        }
    }
}

TEST(OrderFromSymmetry, InterpolatesTheTableAndIsNaNOutsideIt)
{
    for (const OrderSymmetry& entry : kSymmetryByOrder)
        EXPECT_NEAR(orderFromSymmetry(entry.symmetry), entry.order, 1e-12);
    // Halfway between the entries for 1.0 and 1.1.
    EXPECT_NEAR(orderFromSymmetry((0.41840 + 0.43243) / 2), 1.05, 1e-12);
    EXPECT_TRUE(std::isnan(orderFromSymmetry(0.36)));
    EXPECT_TRUE(std::isnan(orderFromSymmetry(0.58)));
    EXPECT_TRUE(std::isnan(orderFromSymmetry(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PeakShapeSpread, IsTheSampleDeviationOfTheThree)
{
    // Worked by hand: mean 1, deviations -0.1, 0, 0.1, (0.01 + 0.01) / 2.
    EXPECT_NEAR(peakShapeSpread({0.9, 1.0, 1.1}), 0.1, 1e-15);
    EXPECT_NEAR(peakShapeSpread({0.8, 0.8, 0.8}), 0, 1e-15);
    EXPECT_NEAR(peakShapeSpread({1.0, 1.0, 1.3}), std::sqrt(0.03), 1e-15);
    EXPECT_TRUE(std::isnan(peakShapeSpread({std::nan(""), 1.0, 1.0})));
}

TEST(ChenPeakShapeEnergies, NeedTmBetweenTheHalfMaxima)
{
    // With T1 above Tm, mu_g is above 1 and the coefficients mean nothing.
    for (const auto& [t1, t2] : {std::pair{410.0, 420.0}, {390.0, 400.0}, {390.0, std::nan("")}}) {
        const PeakShapeEnergies e = chenPeakShapeEnergies(400, t1, t2);
        EXPECT_TRUE(std::isnan(e.tau) && std::isnan(e.delta) && std::isnan(e.omega)) << t1 << " " << t2;
    }
    EXPECT_FALSE(std::isnan(chenPeakShapeEnergies(400, 390, 408).omega));
}

}  // namespace
}  // namespace tsc::analysis
