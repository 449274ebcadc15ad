#include "model/guarded_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/fpu.h"
#include "model/math_error_report.h"

namespace tsc {
namespace {

std::vector<std::string> reports;
void record(const std::string& text) { reports.push_back(text); }

class GuardedExpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        previous_ = setMathErrorReporter(&record);
        fpu::installEnvironment();
    }
    void TearDown() override { setMathErrorReporter(previous_); }

private:
    MathErrorReporter previous_ = nullptr;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kOverflowThreshold = 709.7822265625;
constexpr double kUnderflowThreshold = -708.39599609375;

TEST_F(GuardedExpTest, OverflowReportsAndReturnsInfinity)
{
    // The threshold, a value between it and the true double limit, and +inf.
    for (double x : {kOverflowThreshold, 709.7825, 709.7827, 1e10, kInf}) {
        reports.clear();
        EXPECT_EQ(guardedExp(x), HUGE_VALL) << x;
        EXPECT_EQ(reports, std::vector<std::string>{"exp: OVERFLOW error"}) << x;
    }
    reports.clear();
    EXPECT_TRUE(std::isfinite(guardedExp(std::nextafter(kOverflowThreshold, 0.0))));
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuardedExpTest, UnderflowGivesZeroSilently)
{
    for (double x : {kUnderflowThreshold, -708.396, -1e10, -kInf})
        EXPECT_EQ(guardedExp(x), 0.0L) << x;
    EXPECT_GT(guardedExp(std::nextafter(kUnderflowThreshold, 0.0)), 0.0L);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuardedExpTest, ZeroAndSubnormalGiveExactlyOne)
{
    for (double x : {0.0, -0.0, 4.9406564584124654e-324, -2.2e-310})
        EXPECT_EQ(guardedExp(x), 1.0L) << x;
    EXPECT_GT(guardedExp(2.2250738585072014e-308), 1.0L - 1e-18L);
}

TEST_F(GuardedExpTest, ResultIsExtended)
{
    const long double e = 2.71828182845904523536028747135266L;
    EXPECT_NEAR(static_cast<double>(guardedExp(1.0) / e), 1.0, 1e-18);
    // Not rounded to double on the way out.
    const long double third = guardedExp(-1.0 / 3);
    EXPECT_NE(third, static_cast<long double>(static_cast<double>(third)));
}

TEST_F(GuardedExpTest, NeverLeavesAFaultFlag)
{
    for (double x : {kOverflowThreshold, 700.0, -700.0, kUnderflowThreshold, -kInf, kInf}) {
        guardedExp(x);
        EXPECT_EQ(fpu::statusWord() & fpu::kFaults, 0) << x;
    }
}

}  // namespace
}  // namespace tsc
