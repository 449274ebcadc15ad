// SPDX-License-Identifier: MIT
#include "figure/tick_label.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "figure/nice_ticks.h"

namespace tsc::figure {
namespace {

// One value to be labelled on an axis with the given step. The step belongs to the case because it
// decides the look: 5e-10 reads "500 pA" in steps of 5e-11 but "0.5 nA" in steps of 5e-10.
struct LabelCase {
    double value;
    double step;
    const char* unit;
    const char* expected;
};

// GoogleTest finds this through the type's namespace and uses it to describe a failing case;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.value << " in steps of " << c.step << " " << c.unit; }

class TickLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, ReadsInTheStepsPrefixAndDecimals)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(tickLabel(c.value, c.step, c.unit), c.expected) << c.value << " in steps of " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Prefixes, TickLabelTest,
                         testing::Values(LabelCase{7e-16, 1e-16, "A", "0.7 fA"}, LabelCase{3e-12, 1e-12, "A", "3 pA"},
                                         LabelCase{5e-10, 5e-11, "A", "500 pA"}, LabelCase{2e-9, 1e-9, "A", "2 nA"},
                                         LabelCase{1.5e-6, 5e-7, "A", "1.5 \u00b5A"},
                                         LabelCase{2.5e-4, 2.5e-4, "A", "0.25 mA"}, LabelCase{2e-2, 1e-2, "A", "20 mA"},
                                         LabelCase{3, 1, "A", "3 A"}, LabelCase{5e3, 1e3, "V", "5 kV"},
                                         LabelCase{2e3, 5e2, "A", "2.0 kA"}));

// The product 3 * 0.1 is 0.30000000000000004 as a double, yet must read "0.3". All labels of an
// axis share the decimals of the step, hence "1.0 nA" and not "1 nA".
INSTANTIATE_TEST_SUITE_P(OneAxisOneLook, TickLabelTest,
                         testing::Values(
                             // Steps of 0.5 nA: one prefix and one decimal all along.
                             LabelCase{5e-10, 5e-10, "A", "0.5 nA"}, LabelCase{1e-9, 5e-10, "A", "1.0 nA"},
                             LabelCase{1.5e-9, 5e-10, "A", "1.5 nA"},
                             // The lowest step that still reads in n, though 1e-10 / 1e-9 rounds below 0.1.
                             LabelCase{1e-10, 1e-10, "A", "0.1 nA"},
                             // A tick made as index times step carries a rounding error the label drops.
                             LabelCase{3 * 1e-10, 1e-10, "A", "0.3 nA"}, LabelCase{3 * 0.1, 0.1, "", "0.3"}));

// Zero takes the bare unit, without prefix or decimals, and a negative zero shows no sign. What
// counts as zero is measured against the step: 1e-25 is a tiny fraction of 5e-10. The sign of
// negative values is the minus U+2212, not the hyphen of the keyboard, so a label built with "-"
// fails here.
INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, TickLabelTest,
                         testing::Values(LabelCase{0, 5e-10, "A", "0 A"}, LabelCase{-0.0, 5e-10, "A", "0 A"},
                                         LabelCase{1e-25, 5e-10, "A", "0 A"},  // zero but for rounding
                                         LabelCase{0, 50, "", "0"}, LabelCase{-5e-10, 5e-10, "A", "\u22120.5 nA"},
                                         LabelCase{-2e-9, 1e-9, "A", "\u22122 nA"},
                                         LabelCase{-20, 10, "", "\u221220"}));

// An empty unit takes no prefix: 1500 stays "1500" rather than becoming 1.5 k. The decimals still
// follow the step, one for 2.5 and three for 0.002.
INSTANTIATE_TEST_SUITE_P(PlainNumbers, TickLabelTest,
                         testing::Values(LabelCase{300, 50, "", "300"}, LabelCase{302.5, 2.5, "", "302.5"},
                                         LabelCase{1500, 500, "", "1500"}, LabelCase{0.004, 0.002, "", "0.004"}));


// The exponent is that of the step, not of the value, so 1e30 in steps of 2e29 reads 10×10²⁹ and
// keeps the same power as its neighbours. In the escapes, the superscripts 1, 2 and 3 are U+00B9,
// U+00B2 and U+00B3, apart from the other digits at U+2070 and up; the superscript minus is
// U+207B.
INSTANTIATE_TEST_SUITE_P(
    BeyondThePrefixes, TickLabelTest,
    testing::Values(
        // The last steps that still read in a prefix: 50 TA and 0.1 fA.
        LabelCase{2.5e14, 5e13, "A", "250 TA"}, LabelCase{3e-16, 1e-16, "A", "0.3 fA"},
        // Past them, one power of ten along the axis, in which the step reads 1 to 9.
        LabelCase{3e14, 1e14, "A", "3\u00d710\u00b9\u2074 A"}, LabelCase{1e30, 2e29, "A", "10\u00d710\u00b2\u2079 A"},
        LabelCase{-3e30, 1e30, "A", "\u22123\u00d710\u00b3\u2070 A"},
        LabelCase{5e280, 1e280, "A", "5\u00d710\u00b2\u2078\u2070 A"},
        LabelCase{4e-17, 5e-17, "A", "4\u00d710\u207b\u00b9\u2077 A"},
        LabelCase{1.5e-17, 5e-18, "A", "15\u00d710\u207b\u00b9\u2078 A"},
        // Subnormal: the power of ten still comes out whole.
        LabelCase{3e-310, 1e-310, "A", "3\u00d710\u207b\u00b3\u00b9\u2070 A"},
        LabelCase{1.5e308, 5e307, "A", "15\u00d710\u00b3\u2070\u2077 A"}, LabelCase{0, 1e-310, "A", "0 A"},
        // Without a unit, plain from steps of 0.0001 to below a million.
        LabelCase{0.0003, 0.0001, "", "0.0003"}, LabelCase{1500000, 500000, "", "1500000"},
        LabelCase{3e6, 1e6, "", "3\u00d710\u2076"}, LabelCase{2e-5, 1e-5, "", "2\u00d710\u207b\u2075"}));

// A range with the target given to niceTicks, and the labels expected for all of its ticks in
// order.
struct RangeCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters
    // and digits only.
    const char* name;
    double lo;
    double hi;
    int target;
    const char* unit;
    std::vector<std::string> labels;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

// Without it the cases would be numbered, and a failure would not say which range it belongs to.
std::string caseName(const testing::TestParamInfo<RangeCase>& info) { return info.param.name; }

// Tries niceTicks and tickLabel together, where the cases above give tickLabel ideal steps.
class AxisLabels : public testing::TestWithParam<RangeCase> {};

// An axis's ticks as they are written: short, distinct, and in order.
TEST_P(AxisLabels, ReadAsWrittenByHand)
{
    const RangeCase& c = GetParam();
    const std::vector<double> ticks = niceTicks(c.lo, c.hi, c.target);
    // Fatal, because the step is read from the first two ticks.
    ASSERT_GE(ticks.size(), 2U);
    // Taken from the ticks, so it carries their rounding. Near a limit such as 0.1 of a prefix
    // that must not change the look of the labels.
    const double step = ticks[1] - ticks[0];
    std::vector<std::string> labels;
    for (const double tick : ticks)
        labels.push_back(tickLabel(tick, step, c.unit));
    // Comparing whole lists also catches a tick too many or too few, and two ticks that read the
    // same.
    EXPECT_EQ(labels, c.labels);
}

// The extreme ranges test the arithmetic as much as the text. From -1.7e308 to 1.7e308 the width
// is 3.4e308, which overflows a double when subtracted directly. From 0 to 1.7e308 the step is
// 5e307 and the next tick after 1.5e308 would be 2e308, past the largest double, so the last label
// lies below the upper bound. At the other end, 2e-323 is only four times the smallest subnormal,
// and the range gets just the ticks 0 and 1e-314.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisLabels,
    testing::Values(
        RangeCase{"Nanoamperes", 0, 1.9e-9, 5, "A", {"0 A", "0.5 nA", "1.0 nA", "1.5 nA", "2.0 nA"}},
        RangeCase{"Teraamperes", 0, 2.5e14, 5, "A", {"0 A", "50 TA", "100 TA", "150 TA", "200 TA", "250 TA"}},
        RangeCase{"TenToTheThirty",
                  0,
                  1e30,
                  5,
                  "A",
                  {"0 A", "2\u00d710\u00b2\u2079 A", "4\u00d710\u00b2\u2079 A", "6\u00d710\u00b2\u2079 A",
                   "8\u00d710\u00b2\u2079 A", "10\u00d710\u00b2\u2079 A"}},
        RangeCase{"BothSigns",
                  -3e30,
                  1e30,
                  5,
                  "A",
                  {"\u22123\u00d710\u00b3\u2070 A", "\u22122\u00d710\u00b3\u2070 A", "\u22121\u00d710\u00b3\u2070 A",
                   "0 A", "1\u00d710\u00b3\u2070 A"}},
        RangeCase{"FiveTimesTenToThe280",
                  0,
                  5e280,
                  5,
                  "A",
                  {"0 A", "1\u00d710\u00b2\u2078\u2070 A", "2\u00d710\u00b2\u2078\u2070 A",
                   "3\u00d710\u00b2\u2078\u2070 A", "4\u00d710\u00b2\u2078\u2070 A", "5\u00d710\u00b2\u2078\u2070 A"}},
        RangeCase{"Subnormal",
                  0,
                  5e-310,
                  5,
                  "A",
                  {"0 A", "1\u00d710\u207b\u00b3\u00b9\u2070 A", "2\u00d710\u207b\u00b3\u00b9\u2070 A",
                   "3\u00d710\u207b\u00b3\u00b9\u2070 A", "4\u00d710\u207b\u00b3\u00b9\u2070 A",
                   "5\u00d710\u207b\u00b3\u00b9\u2070 A"}},
        // No step finer than 1e-314, whose multiples the subnormals still hold
        // to a rounding error.
        RangeCase{"SmallestSubnormals", 0, 2e-323, 5, "A", {"0 A", "1\u00d710\u207b\u00b3\u00b9\u2074 A"}},
        // The ticks that would lie past the largest double are left out.
        RangeCase{"NearTheLargestDouble",
                  0,
                  1.7e308,
                  5,
                  "A",
                  {"0 A", "5\u00d710\u00b3\u2070\u2077 A", "10\u00d710\u00b3\u2070\u2077 A",
                   "15\u00d710\u00b3\u2070\u2077 A"}},
        RangeCase{"WiderThanTheLargestDouble",
                  -1.7e308,
                  1.7e308,
                  5,
                  "A",
                  {"\u221215\u00d710\u00b3\u2070\u2077 A", "\u221210\u00d710\u00b3\u2070\u2077 A",
                   "\u22125\u00d710\u00b3\u2070\u2077 A", "0 A", "5\u00d710\u00b3\u2070\u2077 A",
                   "10\u00d710\u00b3\u2070\u2077 A", "15\u00d710\u00b3\u2070\u2077 A"}},
        // Whose step, 2×10³⁰⁸, is past the doubles: the largest that is not.
        RangeCase{"WiderThanTheLargestDoubleInTwo",
                  -1.7e308,
                  1.7e308,
                  2,
                  "A",
                  {"\u22121\u00d710\u00b3\u2070\u2078 A", "0 A", "1\u00d710\u00b3\u2070\u2078 A"}},
        RangeCase{"Kelvin", 273.15, 473.15, 3, "", {"250", "300", "350", "400", "450", "500"}},
        RangeCase{"TenMillionKelvin", 0, 3e7, 3, "", {"0", "1\u00d710\u2077", "2\u00d710\u2077", "3\u00d710\u2077"}}),
    caseName);

}  // namespace
}  // namespace tsc::figure
