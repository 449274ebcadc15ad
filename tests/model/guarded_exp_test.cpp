// SPDX-License-Identifier: MIT
#include "model/guarded_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/fpu.h"

namespace tsc {
namespace {

// Probes guardedExp at the edges where e^x leaves the range of a double, and checks the precision
// and the FPU flags it leaves behind. The fixture installs the FPU environment before each test,
// and expOf adds every reported overflow to a counter. Tests that need a count per value reset
// that counter themselves.
class GuardedExpTest : public ::testing::Test {
protected:
    void SetUp() override { fpu::installEnvironment(); }

    // e^x, counting in `overflows` the reports the caller would make.
    long double expOf(double x)
    {
        // Starts as true so that a call which fails to write the flag is counted as an overflow
        // and breaks the tests that expect none.
        bool overflowed = true;
        const long double result = guardedExp(x, overflowed);
        overflows += overflowed;
        return result;
    }

    int overflows = 0;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
// Both thresholds are inclusive: exactly here the result is already infinity, or zero for the
// lower one, while the next double towards 0 still gives a finite, nonzero result.
constexpr double kOverflowThreshold = 709.7822265625;
constexpr double kUnderflowThreshold = -708.39599609375;

TEST_F(GuardedExpTest, OverflowReportsAndReturnsInfinity)
{
    // The threshold, a value between it and the true double limit, and +inf.
    for (double x : {kOverflowThreshold, 709.7825, 709.7827, 1e10, kInf}) {
        overflows = 0;
        EXPECT_EQ(expOf(x), HUGE_VALL) << x;
        EXPECT_EQ(overflows, 1) << x;
    }
    overflows = 0;
    EXPECT_TRUE(std::isfinite(expOf(std::nextafter(kOverflowThreshold, 0.0))));
    EXPECT_EQ(overflows, 0);
}

TEST_F(GuardedExpTest, UnderflowGivesZeroSilently)
{
    for (double x : {kUnderflowThreshold, -708.396, -1e10, -kInf})
        EXPECT_EQ(expOf(x), 0.0L) << x;
    EXPECT_GT(expOf(std::nextafter(kUnderflowThreshold, 0.0)), 0.0L);
    // One total covers all calls above, since each test gets a new fixture whose counter starts at
    // 0.
    EXPECT_EQ(overflows, 0);
}

TEST_F(GuardedExpTest, ZeroAndSubnormalGiveExactlyOne)
{
    for (double x : {0.0, -0.0, 4.9406564584124654e-324, -2.2e-310})
        EXPECT_EQ(expOf(x), 1.0L) << x;
    // The smallest normal double is no longer in the exact case, so only closeness to 1 is
    // required.
    EXPECT_GT(expOf(2.2250738585072014e-308), 1.0L - 1e-18L);
}

TEST_F(GuardedExpTest, ResultIsExtended)
{
    const long double e = 2.71828182845904523536028747135266L;
    EXPECT_NEAR(static_cast<double>(expOf(1.0) / e), 1.0, 1e-18);
    // Not rounded to double on the way out.
    const long double third = expOf(-1.0 / 3);
    EXPECT_NE(third, static_cast<long double>(static_cast<double>(third)));
}

TEST_F(GuardedExpTest, NeverLeavesAFaultFlag)
{
    for (double x : {kOverflowThreshold, 700.0, -700.0, kUnderflowThreshold, -kInf, kInf}) {
        expOf(x);
        EXPECT_EQ(fpu::statusWord() & fpu::kFaults, 0) << x;
    }
}

}  // namespace
}  // namespace tsc
