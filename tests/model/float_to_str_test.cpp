// SPDX-License-Identifier: MIT
#include "model/float_to_str.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/powers_of_ten.h"

namespace tsc {
namespace {


// Pins down how doubles become text, from the final string back to the powers of ten behind it. A
// table of values and texts is run through floatToStr under both separators, then toDecimalForm is
// checked for the digits, exponent and sign that such texts are built from. The remaining tests
// compare the power tables with values derived separately in integer arithmetic, and check the
// scaling at the edges of its range.
struct ShowCase {
    double value;
    const char* text;  // with "." as separator
};

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Texts carry at most 15 significant digits. 999999999999999 fits and prints plainly, while
// another .5 makes sixteen digits that round up to 1E15. Plain notation covers 1e14 but not 1e15,
// and 0.0001 but not 0.00001. The choice follows the rounded digits: 9.999999999999999e-05 carries
// up and so prints as 0.0001.
const ShowCase kShowCases[] = {
    {200, "200"},
    {0.0001, "0.0001"},
    {0.00001, "1E-5"},
    {0.000123, "0.000123"},
    {9.999999999999999e-05, "0.0001"},
    {1e-18, "1E-18"},
    {1.0921760691706127e-18, "1.09217606917061E-18"},
    {9.999134148066753e-09, "9.99913414806675E-9"},
    {1.2345678901234568e17, "1.23456789012346E17"},
    {1e14, "100000000000000"},
    {999999999999999, "999999999999999"},
    {999999999999999.5, "1E15"},
    {1e15, "1E15"},
    {1e16, "1E16"},
    {1e100, "1E100"},
    {1234567890123445, "1.23456789012345E15"},     // halfway rounds away from zero
    {3.435970782120995e-05, "3.435970782121E-5"},  // 18 digits 343597078212099500
    {0.1, "0.1"},
    {1.0 / 3.0, "0.333333333333333"},
    {2.0 / 3.0, "0.666666666666667"},
    {-0.5, "-0.5"},
    {-273.15, "-273.15"},
    {0.0, "0"},
    {-0.0, "0"},
    {0.8, "0.8"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    // The decimal exponent estimated one too high leaves a leading "0".
    {9.95e-265, "0.995E-264"},
    {0x1p-877, "0.99241610332961E-264"},
    {9.97e-206, "0.997E-205"},
    {9.999999999999998e-265, "1E-264"},  // the carry reaches the leading "0"
    {kInf, "INF"},
    {-kInf, "-INF"},
    {kNan, "NAN"},
    {-kNan, "NAN"},
};

// Takes its own copy, so the expected texts can be written once with "." and adapted for each
// separator.
std::string withSeparator(std::string text, char separator)
{
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

TEST(FloatToStr, ShowsEachCaseUnderBothSeparators)
{
    for (const char separator : {'.', ','}) {
        for (const ShowCase& c : kShowCases)
            EXPECT_EQ(floatToStr(c.value, NumberFormat{separator}), withSeparator(c.text, separator))
                << "value " << c.value << ", separator " << separator;
    }
}

TEST(FloatToStr, CommaSeparatorOnlyReplacesTheSeparator)
{
    const NumberFormat comma{','};
    EXPECT_EQ(floatToStr(0.8, comma), "0,8");
    EXPECT_EQ(floatToStr(1.0921760691706127e-18, comma), "1,09217606917061E-18");
    EXPECT_EQ(floatToStr(1e-18, comma), "1E-18");
}

TEST(DecimalForm, MarksSpecialValuesAndSigns)
{
    // The special values are told apart by reserved exponents and have no digits. A NaN drops its
    // sign bit, infinity keeps its sign, and negative zero loses it, which is why floatToStr shows
    // "0" for -0.0.
    const DecimalForm nan = toDecimalForm(-kNan);
    EXPECT_EQ(nan.exponent, kNanExponent);
    EXPECT_FALSE(nan.negative);
    EXPECT_EQ(nan.digits, "");

    const DecimalForm negativeInfinity = toDecimalForm(-kInf);
    EXPECT_EQ(negativeInfinity.exponent, kInfinityExponent);
    EXPECT_TRUE(negativeInfinity.negative);
    EXPECT_EQ(negativeInfinity.digits, "");

    const DecimalForm negativeZero = toDecimalForm(-0.0);
    EXPECT_EQ(negativeZero.exponent, 0);
    EXPECT_FALSE(negativeZero.negative);
    EXPECT_EQ(negativeZero.digits, "");

    const DecimalForm negative = toDecimalForm(-273.15);
    // The digits are read as a fraction: 0.27315 times 10^3 is 273.15.
    EXPECT_EQ(negative.exponent, 3);
    EXPECT_TRUE(negative.negative);
    EXPECT_EQ(negative.digits, "27315");
}

TEST(DecimalForm, KeepsTheLeadingZeroOfAnEstimateOneTooHigh)
{
    const DecimalForm form = toDecimalForm(9.95e-265);
    // Here 0.0995 times 10^-263 is still 9.95e-265, so the extra zero changes the notation and not
    // the value; floatToStr shows it as 0.995E-264.
    EXPECT_EQ(form.exponent, -263);
    EXPECT_EQ(form.digits, "0995");
}

// The nearest extended value to n, derived with 128-bit integers, independently
// of the table builder: keep the top 64 bits, round half to even on the rest.
long double nearestExtendedOf(unsigned __int128 n)
{
    int length = 0;
    for (unsigned __int128 rest = n; rest != 0; rest >>= 1)
        ++length;
    if (length <= 64)
        return static_cast<long double>(static_cast<unsigned long long>(n));
    // For example, 10^28 has 94 bits, so 30 are dropped. 10^28 / 2^30 equals 5^28 / 4, which
    // leaves a remainder of one quarter; that is below the half, so the significand is not raised.
    const int dropped = length - 64;
    unsigned __int128 significand = n >> dropped;
    const unsigned __int128 remainder = n - (significand << dropped);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (dropped - 1);
    if (remainder > half || (remainder == half && (significand & 1)))
        ++significand;  // a carry to 2^64 is still exact as a long double
    return std::ldexp(static_cast<long double>(significand), dropped);
}

TEST(PowersOfTen, TablesHoldTheNearestExtendedValues)
{
    const PowersOfTen& powers = powersOfTen();
    unsigned __int128 power = 1;
    // The step after the last pass leaves 10^32 in power, which is what middle[0] is compared with
    // below. It fits easily, as 128 bits reach beyond 10^38.
    for (int i = 0; i < 32; ++i, power *= 10)
        EXPECT_EQ(powers.units[i], nearestExtendedOf(power)) << "10^" << i;
    EXPECT_EQ(powers.middle[0], nearestExtendedOf(power)) << "10^32";

    // 10^n is 5^n times a power of two, so only 5^n has to fit the significand. 5^27 is below
    // 2^63, hence the products up to 10^27 do not round and can be compared with ==.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(powers.units[i] * 10, powers.units[i + 1]) << "10^" << i + 1 << " is exact";
}

TEST(PowersOfTen, LargeEntriesAgreeWithProductsOfSmallerOnes)
{
    // Each entry and the product are within 2^-64 relative of the exact power.
    const auto close = [](long double entry, long double product) {
        // The allowance is four times 2^-64: one share for rounding the entry, one for each of the
        // two factors, and one for rounding their product.
        return std::fabs(entry - product) <= std::ldexp(entry, -62);
    };
    const PowersOfTen& powers = powersOfTen();
    for (int k = 1; k < 15; ++k)
        EXPECT_TRUE(close(powers.middle[k], powers.middle[k - 1] * powers.middle[0])) << "10^" << 32 * (k + 1);
    // Joins the two tables: middle ends at 10^480, and 10^480 times 10^32 is 10^512, the first
    // entry of high.
    EXPECT_TRUE(close(powers.high[0], powers.middle[14] * powers.middle[0]));
    for (int k = 1; k < 9; ++k)
        EXPECT_TRUE(close(powers.high[k], powers.high[k - 1] * powers.high[0])) << "10^" << 512 * (k + 1);
}

TEST(PowersOfTen, ScalesByUpToThreeFactors)
{
    EXPECT_EQ(scaleByPowerOfTen(3, 0), 3);
    EXPECT_EQ(scaleByPowerOfTen(3, 2), 300);
    // 10^-4999 lies below the smallest extended value, so the result is 0 and not a fault.
    EXPECT_EQ(scaleByPowerOfTen(1, -4999), 0);
    // Dividing infinity by a finite power would leave infinity; an exponent this low must give 0
    // whatever the value is.
    EXPECT_EQ(scaleByPowerOfTen(std::numeric_limits<long double>::infinity(), -5120), 0);
}

}  // namespace
}  // namespace tsc
