// SPDX-License-Identifier: MIT
#include "figure/nice_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace tsc::figure {
namespace {

// The step written as mantissa times a power of ten, the mantissa 1, 2 or 5.
bool isOneTwoFive(double step)
{
    // The 1e-9 keeps a power of ten whose logarithm rounds just below a whole number from landing
    // one decade too low, which would give a mantissa of 10 instead of 1. A step of 0.05 has the
    // logarithm -1.3, floored to -2, so the mantissa is 5.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double nice : {1.0, 2.0, 5.0}) {
        // The step comes from subtracting two ticks and carries their rounding, so an exact
        // comparison would fail.
        if (std::abs(mantissa - nice) < 1e-7)
            return true;
    }
    return false;
}

TEST(NiceTicks, CoverTheRangeTightlyInEvenOneTwoFiveSteps)
{
    for (double lo : {-7.3, 0.0, 12.5, 273.15}) {
        for (int decade = -15; decade <= 6; decade += 3) {
            for (double mantissa : {1.0, 1.3, 2.7, 4.4, 8.9}) {
                for (int target = 3; target <= 9; ++target) {
                    // The width spans many decades at each offset, so a narrow range far from zero
                    // is tried as well as a wide one around it.
                    const double hi = lo + mantissa * std::pow(10.0, decade);
                    // Ticks a millionth of their value apart differ by little more than rounding.
                    if (hi - lo < std::abs(lo) * 1e-6)
                        continue;
                    const std::vector<double> ticks = niceTicks(lo, hi, target);
                    SCOPED_TRACE(testing::Message() << lo << ".." << hi << " about " << target);
                    ASSERT_GE(ticks.size(), 2U);
                    const double step = ticks[1] - ticks[0];
                    EXPECT_TRUE(isOneTwoFive(step)) << step;
                    // A millionth of a step: wide enough for rounding in the ticks, far too narrow
                    // to hide a missing or surplus one.
                    const double slack = step * 1e-6;
                    EXPECT_LE(ticks.front(), lo + slack);
                    // Together with the check before it, this says that the first tick is the last
                    // multiple at or below lo. The next pair says the same of hi: for 0 to 1.9 in
                    // steps of 0.5 the last tick must be 2, since 1.5 falls short and 2.5 would be
                    // one too many.
                    EXPECT_GT(ticks.front() + step, lo + slack);
                    EXPECT_GE(ticks.back(), hi - slack);
                    EXPECT_LT(ticks.back() - step, hi - slack);
                    for (std::size_t i = 1; i < ticks.size(); ++i)
                        EXPECT_NEAR(ticks[i] - ticks[i - 1], step, slack);
                    // About the number asked for: the 1-2-5 steps are at most 2.5 apart.
                    const double parts = static_cast<double>(ticks.size() - 1);
                    // For a target of 5 the two bounds allow from 1 to 14.5 intervals.
                    EXPECT_GE(parts, target / 2.5 - 1);
                    EXPECT_LE(parts, target * 2.5 + 2);
                }
            }
        }
    }
}

struct TicksCase {
    double lo;
    double hi;
    int target;
    std::vector<double> expected;
};

void PrintTo(const TicksCase& c, std::ostream* out) { *out << c.lo << ".." << c.hi << " about " << c.target; }

class NiceTicksTest : public testing::TestWithParam<TicksCase> {};

TEST_P(NiceTicksTest, AreTheMultiplesOfTheStep)
{
    const TicksCase& c = GetParam();
    const std::vector<double> ticks = niceTicks(c.lo, c.hi, c.target);
    // Fatal, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(ticks.size(), c.expected.size());
    // The tolerance follows the span of the ticks, so that cases of 1e-9 are judged as strictly as
    // those of hundreds. A fixed one would pass anything at the small scale.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], c.expected[i], std::abs(c.expected.back() - c.expected.front()) * 1e-12) << i;
}

// The target is a wish, not a count: 200 K in about 7 parts is 28.6 K each, and the expected step
// is 20, which takes 11 intervals to cover 273.15 to 473.15.
INSTANTIATE_TEST_SUITE_P(
    Cases, NiceTicksTest,
    testing::Values(TicksCase{0, 1.9e-9, 5, {0, 0.5e-9, 1e-9, 1.5e-9, 2e-9}},
                    TicksCase{273.15, 473.15, 7, {260, 280, 300, 320, 340, 360, 380, 400, 420, 440, 460, 480}},
                    TicksCase{-3, 7, 5, {-4, -2, 0, 2, 4, 6, 8}},
                    // A bound on a multiple stays the last tick despite rounding.
                    TicksCase{0, 1, 10, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
                    // No width: widened around the value.
                    TicksCase{0, 0, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}}, TicksCase{4, 4, 2, {2, 4, 6}}));

TEST(NiceTicks, NonFiniteBoundsGiveNone)
{
    EXPECT_TRUE(niceTicks(0, INFINITY, 5).empty());
    EXPECT_TRUE(niceTicks(NAN, 1, 5).empty());
}

}  // namespace
}  // namespace tsc::figure
