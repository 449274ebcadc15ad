// SPDX-License-Identifier: MIT
// Poisson likelihood's rounds: the sigma of a point's model, floored at one
// count, and when a round's change is small enough to stop.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "fit/poisson_reweighting.h"

namespace tsc::fit {
namespace {

TEST(PoissonReweighting, SigmaIsTheModelsRootFlooredAtOneCount)
{
    const std::vector<double> sigmas = likelihoodSigmas({16, 2.25, 1, 0.25, -3});
    const std::vector<double> expected = {4, 1.5, 1, 1, 1};
    EXPECT_EQ(sigmas, expected);
}

// Settled where every coordinate moved by at most 1e-8 of itself or 1e-6
// of its deviation, whichever is larger; a deviation not known leaves the
// relative test alone.
TEST(PoissonReweighting, SettlesBelowAShareOfTheValueOrOfItsDeviation)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double before;
        double after;
        double deviation;
        bool settled;
    };
    const Case cases[] = {
        {12, 12 + 0.9e-7, 1e-3, true},                         // 1e-8 of 12 is 1.2e-7
        {12, 12 + 1.5e-7, 1e-3, false},                        // above both
        {0.001, 0.001 + 9e-7, 1, true},                        // 1e-6 of the deviation
        {0.001, 0.001 + 2e-6, 1, false}, {0, 0, kNaN, true},   // unmoved
        {5, 5 + 4e-8, kNaN, true},                             // the relative test alone
        {5, 5 + 6e-8, kNaN, false},      {5, kNaN, 1, false},  // a coordinate that is not a number has not settled
    };
    for (const Case& c : cases) {
        const double before[] = {1, c.before};
        const double after[] = {1, c.after};
        const double deviations[] = {1, c.deviation};
        EXPECT_EQ(reweightingSettled(before, after, deviations), c.settled) << c.before << " to " << c.after;
    }
    const double two[] = {1, 2};
    const double one[] = {1};
    EXPECT_THROW(reweightingSettled(two, one, two), std::invalid_argument);
}

TEST(PoissonReweighting, FirstRoundWeighsAsPoisson)
{
    FitOptions options;
    options.weighting = Weighting::PoissonLikelihood;
    EXPECT_EQ(firstRoundOptions(options).weighting, Weighting::Poisson);
    options.weighting = Weighting::Relative;
    EXPECT_EQ(firstRoundOptions(options).weighting, Weighting::Relative);
}

}  // namespace
}  // namespace tsc::fit
