// SPDX-License-Identifier: MIT
#include "chart/chart_number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tsc {
namespace {

// Checks the text that formatChartNumber makes of a number: rounded to three decimals, trailing
// zeros dropped, thousands grouped, no minus sign on a zero, and words for infinity and NaN. Both
// tests compare whole strings, the first with fixed separators, the second with others.
TEST(ChartNumberFormat, RoundsToThreeDecimalsAndGroupsThousands)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.0004, "0"},
        {-0.0004, "0"},     // rounds to zero: no sign
        {0.0005, "0.001"},  // the double lies just above 0.0005
        {1e-9, "0"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {1.25, "1.25"},
        {200, "200"},
        {999.9996, "1,000"},
        {1234.5678, "1,234.568"},
        {-1234.5, "-1,234.5"},
        {123456, "123,456"},
        {1e6, "1,000,000"},
        {1e20, "100,000,000,000,000,000,000"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    // Rounding comes before grouping: 999.9996 becomes 1000 and so gains a separator.
    for (const auto& c : cases)
        EXPECT_EQ(formatChartNumber(c.value, NumberFormat{'.', ','}), c.text) << c.value;
}

TEST(ChartNumberFormat, UsesTheGivenSeparators)
{
    // The first character is the decimal mark, the second goes between groups.
    EXPECT_EQ(formatChartNumber(1234567.25, NumberFormat{',', '.'}), "1.234.567,25");
    EXPECT_EQ(formatChartNumber(0.125, NumberFormat{',', ' '}), "0,125");
}

}  // namespace
}  // namespace tsc
