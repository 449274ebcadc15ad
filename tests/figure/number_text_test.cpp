// SPDX-License-Identifier: MIT
// Numbers in a legend as a report prints them: decimals near 1, powers of
// ten with superscript digits beyond.

#include "figure/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tsc::figure {
namespace {

TEST(NumberText, ReadsAsPrinted)
{
    struct Case {
        double value;
        int significantDigits;
        const char* text;
    };
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1e8, 0, "1\u00d710\u2078"},
        {2.5e12, 0, "2.5\u00d710\u00b9\u00b2"},
        {1e-3, 0, "1\u00d710\u207b\u00b3"},
        {0.5, 0, "0.5"},
        {1234, 0, "1234"},  // four digits still read at a glance
        {12345, 0, "1.2345\u00d710\u2074"},
        {0.01, 0, "0.01"},
        {0.8, 0, "0.8"},
        {-3.2e-19, 0, "\u22123.2\u00d710\u207b\u00b9\u2079"},
        {0, 0, "0"},
        {-0.0, 0, "0"},
        {1e300, 0, "1\u00d710\u00b3\u2070\u2070"},
        // Rounded, trailing zeros dropped; the power of ten after rounding.
        {0.85234, 3, "0.852"},
        {1.2001, 3, "1.2"},
        {1234, 3, "1230"},
        {9999.7, 4, "1\u00d710\u2074"},
        {3.14159e12, 3, "3.14\u00d710\u00b9\u00b2"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "NaN"},
        {kInfinity, 0, "\u221e"},
        {-kInfinity, 3, "\u2212\u221e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value, c.significantDigits), c.text) << c.value << " to " << c.significantDigits;
}

TEST(NumberText, AQuantityHasItsUnitAfterASpace)
{
    EXPECT_EQ(quantityText(1e8, "s\u207b\u00b9"), "1\u00d710\u2078 s\u207b\u00b9");
    EXPECT_EQ(quantityText(0.8, "eV"), "0.8 eV");
    EXPECT_EQ(quantityText(1.5, ""), "1.5");
}

}  // namespace
}  // namespace tsc::figure
