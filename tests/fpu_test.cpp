#include "fpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exceptions.h"

namespace tsc::fpu {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// After a fault the environment is as at start: our control word, no flags.
void ExpectCleanEnvironment()
{
    EXPECT_EQ(ControlWord(), kControlWord);
    EXPECT_EQ(StatusWord() & 0x3F, 0);
}

TEST(Fpu, EachFaultBecomesItsException)
{
    InstallEnvironment();
    EXPECT_THROW(Div(1.0L, 0.0L), EZeroDivide);
    ExpectCleanEnvironment();
    EXPECT_THROW(Div(0.0L, 0.0L), EInvalidOp);
    ExpectCleanEnvironment();
    EXPECT_THROW(Mul(kInf, 0.0L), EInvalidOp);
    ExpectCleanEnvironment();
    EXPECT_THROW(Sub(kInf, kInf), EInvalidOp);
    ExpectCleanEnvironment();
    EXPECT_THROW(ToDouble(static_cast<long double>(kMax) * 2), EOverflow);
    ExpectCleanEnvironment();
    EXPECT_THROW(LessEqual(1.0L, std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    ExpectCleanEnvironment();
}

TEST(Fpu, MessagesAreTheFixedTexts)
{
    EXPECT_EQ(EZeroDivide().Message, "0 による浮動小数点数除算");
    EXPECT_EQ(EOverflow().Message, "浮動小数点数のオーバーフロー");
    EXPECT_EQ(EInvalidOp().Message, "不正な浮動小数点数演算命令");
    EXPECT_EQ(EUnderflow().Message, "浮動小数点数のアンダーフロー");
}

TEST(Fpu, RoundingToDoubleKeepsInfinityAndUnderflowsSilently)
{
    InstallEnvironment();
    EXPECT_EQ(ToDouble(kInf), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ToDouble(-kInf), -std::numeric_limits<double>::infinity());
    // Rounds to the largest double, not beyond: no fault.
    EXPECT_EQ(ToDouble(static_cast<long double>(kMax)), kMax);
    EXPECT_EQ(ToDouble(1e-320L), 1e-320);
    EXPECT_EQ(ToDouble(1e-400L), 0.0);
    EXPECT_EQ(StatusWord() & kFaults, 0);
}

TEST(Fpu, ArithmeticIsExtended)
{
    InstallEnvironment();
    // 1 + 2^-60 is exact in the 64-bit significand, lost in a double.
    const long double tiny = std::ldexp(1.0L, -60);
    EXPECT_NE(Add(1.0L, tiny), 1.0L);
    EXPECT_EQ(ToDouble(Add(1.0L, tiny)), 1.0);
}

TEST(Fpu, ScopeRestoresTheCallersControlWord)
{
    const unsigned short before = ControlWord();
    SetControlWord(0x027F);  // double precision, a setting another library might leave
    {
        Scope scope;
        EXPECT_EQ(ControlWord(), kControlWord);
    }
    EXPECT_EQ(ControlWord(), 0x027F);
    SetControlWord(before);
}

}  // namespace
}  // namespace tsc::fpu
