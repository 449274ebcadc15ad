// SPDX-License-Identifier: MIT
#include "model/fpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/exceptions.h"

namespace tsc::fpu {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// After a fault the environment is as at start: our control word, no flags.
void expectCleanEnvironment()
{
    EXPECT_EQ(controlWord(), kControlWord);
    EXPECT_EQ(statusWord() & 0x3F, 0);
}

TEST(Fpu, EachFaultBecomesItsException)
{
    installEnvironment();
    EXPECT_THROW(div(1.0L, 0.0L), ZeroDivide);
    expectCleanEnvironment();
    EXPECT_THROW(div(0.0L, 0.0L), InvalidOp);
    expectCleanEnvironment();
    EXPECT_THROW(mul(kInf, 0.0L), InvalidOp);
    expectCleanEnvironment();
    EXPECT_THROW(sub(kInf, kInf), InvalidOp);
    expectCleanEnvironment();
    EXPECT_THROW(toDouble(static_cast<long double>(kMax) * 2), Overflow);
    expectCleanEnvironment();
    EXPECT_THROW(lessEqual(1.0L, std::numeric_limits<long double>::quiet_NaN()), InvalidOp);
    expectCleanEnvironment();
}

TEST(Fpu, MessagesAreTheFixedTexts)
{
    EXPECT_EQ(ZeroDivide().message, "0 による浮動小数点数除算");
    EXPECT_EQ(Overflow().message, "浮動小数点数のオーバーフロー");
    EXPECT_EQ(InvalidOp().message, "不正な浮動小数点数演算命令");
}

TEST(Fpu, RoundingToDoubleKeepsInfinityAndUnderflowsSilently)
{
    installEnvironment();
    EXPECT_EQ(toDouble(kInf), std::numeric_limits<double>::infinity());
    EXPECT_EQ(toDouble(-kInf), -std::numeric_limits<double>::infinity());
    // Rounds to the largest double, not beyond: no fault.
    EXPECT_EQ(toDouble(static_cast<long double>(kMax)), kMax);
    EXPECT_EQ(toDouble(1e-320L), 1e-320);
    EXPECT_EQ(toDouble(1e-400L), 0.0);
    EXPECT_EQ(statusWord() & kFaults, 0);
}

TEST(Fpu, ArithmeticIsExtended)
{
    installEnvironment();
    // 1 + 2^-60 is exact in the 64-bit significand, lost in a double.
    const long double tiny = std::ldexp(1.0L, -60);
    EXPECT_NE(add(1.0L, tiny), 1.0L);
    EXPECT_EQ(toDouble(add(1.0L, tiny)), 1.0);
}

TEST(Fpu, ScopeRestoresTheCallersControlWord)
{
    const unsigned short before = controlWord();
    setControlWord(0x027F);  // double precision, a setting another library might leave
    {
        Scope scope;
        EXPECT_EQ(controlWord(), kControlWord);
    }
    EXPECT_EQ(controlWord(), 0x027F);
    setControlWord(before);
}

}  // namespace
}  // namespace tsc::fpu
