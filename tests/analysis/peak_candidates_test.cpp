// SPDX-License-Identifier: MIT
// The candidate peaks a fit starts from, on an analysis made by hand: what
// a shoulder, which has no width of its own, borrows from the maxima.

#include "analysis/peak_candidates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tsc::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kBoltzmann = 8.617333262e-5;  // eV/K

PeakReport maximum(double tm, double im, double t1, double t2, double omega, double rise, double charge)
{
    PeakReport peak{};
    peak.kind = PeakKind::Maximum;
    peak.peakTemperature = tm;
    peak.peakCurrent = im;
    peak.halfMaxLow = t1;
    peak.halfMaxHigh = t2;
    peak.fwhm = t2 - t1;
    peak.energyPeakShape = {kNaN, kNaN, omega};
    peak.energyInitialRise = rise;
    peak.charge = charge;
    peak.orderEstimate = 1.1;
    return peak;
}

PeakReport shoulder(double tm, double im)
{
    PeakReport peak{};
    peak.kind = PeakKind::Shoulder;
    peak.peakTemperature = tm;
    peak.peakCurrent = im;
    peak.halfMaxLow = peak.halfMaxHigh = peak.fwhm = peak.energyInitialRise = peak.charge = kNaN;
    peak.orderEstimate = kNaN;
    peak.energyPeakShape = {kNaN, kNaN, kNaN};
    return peak;
}

TEST(PeakCandidates, MaximaKeepTheirOwnAndShouldersBorrowTheMaximaWidth)
{
    CurveAnalysis analysis;
    analysis.peaks = {maximum(350, 2e-9, 340, 360, 0.9, 0.8, 1e-7),                        // 20 K wide
                      shoulder(380, 1e-9), maximum(400, 3e-9, 385, 415, kNaN, 1.1, 2e-7),  // 30 K; no peak-shape energy
                      maximum(450, 1e-9, 434, 458, 1.4, kNaN, kNaN)};                      // 24 K
    const std::vector<PeakCandidate> candidates = peakCandidates(analysis);
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0].kind, PeakKind::Maximum);
    EXPECT_EQ(candidates[0].temperature, 350);
    EXPECT_EQ(candidates[0].height, 2e-9);
    EXPECT_EQ(candidates[0].width, 20);
    EXPECT_EQ(candidates[0].energy, 0.9);
    EXPECT_EQ(candidates[0].charge, 1e-7);
    EXPECT_EQ(candidates[2].energy, 1.1);  // the initial rise where the shape has none
    EXPECT_EQ(candidates[3].energy, 1.4);

    // The shoulder: the median width, 24 K, and the energy of a first-order
    // peak that wide at 380 K, Chen's omega with mu_g = 0.42:
    // 2.52 k Tm^2 / w - 2 k Tm.
    const PeakCandidate& s = candidates[1];
    EXPECT_EQ(s.kind, PeakKind::Shoulder);
    EXPECT_EQ(s.temperature, 380);
    EXPECT_EQ(s.height, 1e-9);
    EXPECT_EQ(s.width, 24);
    EXPECT_NEAR(s.energy, 2.52 * kBoltzmann * 380 * 380 / 24 - 2 * kBoltzmann * 380, 1e-9);
    EXPECT_TRUE(std::isnan(s.charge));
    EXPECT_TRUE(std::isnan(s.orderEstimate));
}

TEST(PeakCandidates, AShoulderWithoutMaximaHasNoWidthOrEnergy)
{
    CurveAnalysis analysis;
    analysis.peaks = {shoulder(380, 1e-9)};
    const std::vector<PeakCandidate> candidates = peakCandidates(analysis);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_TRUE(std::isnan(candidates[0].width));
    EXPECT_TRUE(std::isnan(candidates[0].energy));
}

}  // namespace
}  // namespace tsc::analysis
