// SPDX-License-Identifier: MIT
#include "figure/tick_label.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "figure/nice_ticks.h"

namespace tsc::figure {
namespace {

// A unit takes SI prefixes; without one the number reads as it is. The
// quantity is "I" throughout.
struct LabelCase {
    double value;
    double step;
    const char* unit;
    const char* number;
    const char* title;
};

// GoogleTest finds this through the type's namespace and uses it to describe a failing case;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.value << " in steps of " << c.step << " " << c.unit; }

class TickLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, ReadsInTheStepsPrefixAndDecimals)
{
    const LabelCase& c = GetParam();
    const AxisReading reading = axisReading(c.step, *c.unit != '\0');
    EXPECT_EQ(tickNumber(c.value, reading), c.number) << c.value << " in steps of " << c.step;
    EXPECT_EQ(axisTitle("I", c.unit, reading), c.title) << c.value << " in steps of " << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, TickLabelTest,
    testing::Values(LabelCase{7e-16, 1e-16, "A", "0.7", "I (fA)"}, LabelCase{3e-12, 1e-12, "A", "3", "I (pA)"},
                    LabelCase{5e-10, 5e-11, "A", "500", "I (pA)"}, LabelCase{2e-9, 1e-9, "A", "2", "I (nA)"},
                    LabelCase{1.5e-6, 5e-7, "A", "1.5", "I (\u00b5A)"},
                    LabelCase{2.5e-4, 2.5e-4, "A", "0.25", "I (mA)"}, LabelCase{2e-2, 1e-2, "A", "20", "I (mA)"},
                    LabelCase{3, 1, "A", "3", "I (A)"}, LabelCase{5e3, 1e3, "V", "5", "I (kV)"},
                    LabelCase{2e3, 5e2, "A", "2.0", "I (kA)"}));

INSTANTIATE_TEST_SUITE_P(OneAxisOneLook, TickLabelTest,
                         testing::Values(
                             // Steps of 0.5 nA: one prefix and one decimal all along.
                             LabelCase{5e-10, 5e-10, "A", "0.5", "I (nA)"},
                             LabelCase{1e-9, 5e-10, "A", "1.0", "I (nA)"},
                             LabelCase{1.5e-9, 5e-10, "A", "1.5", "I (nA)"},
                             // The lowest step that still reads in n, though 1e-10 / 1e-9 rounds below 0.1.
                             LabelCase{1e-10, 1e-10, "A", "0.1", "I (nA)"},
                             // A tick made as index times step carries a rounding error the label drops.
                             LabelCase{3 * 1e-10, 1e-10, "A", "0.3", "I (nA)"},
                             LabelCase{3 * 0.1, 0.1, "", "0.3", "I"}));

INSTANTIATE_TEST_SUITE_P(
    ZeroAndNegative, TickLabelTest,
    testing::Values(LabelCase{0, 5e-10, "A", "0", "I (nA)"}, LabelCase{-0.0, 5e-10, "A", "0", "I (nA)"},
                    LabelCase{1e-25, 5e-10, "A", "0", "I (nA)"},  // zero but for rounding
                    LabelCase{0, 50, "", "0", "I"}, LabelCase{-5e-10, 5e-10, "A", "\u22120.5", "I (nA)"},
                    LabelCase{-2e-9, 1e-9, "A", "\u22122", "I (nA)"}, LabelCase{-20, 10, "", "\u221220", "I"}));

INSTANTIATE_TEST_SUITE_P(PlainNumbers, TickLabelTest,
                         testing::Values(LabelCase{300, 50, "", "300", "I"}, LabelCase{302.5, 2.5, "", "302.5", "I"},
                                         LabelCase{1500, 500, "", "1500", "I"},
                                         LabelCase{0.004, 0.002, "", "0.004", "I"}));


INSTANTIATE_TEST_SUITE_P(BeyondThePrefixes, TickLabelTest,
                         testing::Values(
                             // The last steps that still read in a prefix: 50 TA and 0.1 fA.
                             LabelCase{2.5e14, 5e13, "A", "250", "I (TA)"},
                             LabelCase{3e-16, 1e-16, "A", "0.3", "I (fA)"},
                             // Past them, one power of ten along the axis, in which the step reads 1 to 9.
                             LabelCase{3e14, 1e14, "A", "3", "I (10\u00b9\u2074 A)"},
                             LabelCase{1e30, 2e29, "A", "10", "I (10\u00b2\u2079 A)"},
                             LabelCase{-3e30, 1e30, "A", "\u22123", "I (10\u00b3\u2070 A)"},
                             LabelCase{5e280, 1e280, "A", "5", "I (10\u00b2\u2078\u2070 A)"},
                             LabelCase{4e-17, 5e-17, "A", "4", "I (10\u207b\u00b9\u2077 A)"},
                             LabelCase{1.5e-17, 5e-18, "A", "15", "I (10\u207b\u00b9\u2078 A)"},
                             // Subnormal: the power of ten still comes out whole.
                             LabelCase{3e-310, 1e-310, "A", "3", "I (10\u207b\u00b3\u00b9\u2070 A)"},
                             LabelCase{1.5e308, 5e307, "A", "15", "I (10\u00b3\u2070\u2077 A)"},
                             LabelCase{0, 1e-310, "A", "0", "I (10\u207b\u00b3\u00b9\u2070 A)"},
                             // Without a unit, plain from steps of 0.0001 to below a million.
                             LabelCase{0.0003, 0.0001, "", "0.0003", "I"},
                             LabelCase{1500000, 500000, "", "1500000", "I"},
                             LabelCase{3e6, 1e6, "", "3", "I (\u00d710\u2076)"},
                             LabelCase{2e-5, 1e-5, "", "2", "I (\u00d710\u207b\u2075)"}));

struct RangeCase {
    const char* name;
    double lo;
    double hi;
    int target;
    const char* unit;
    std::vector<std::string> labels;
    const char* title;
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
    ASSERT_GE(ticks.size(), 2U);
    const double step = ticks[1] - ticks[0];
    const AxisReading reading = axisReading(step, *c.unit != '\0');
    std::vector<std::string> labels;
    for (const double tick : ticks)
        labels.push_back(tickNumber(tick, reading));
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(axisTitle("I", c.unit, reading), c.title);
}

// A unit that takes no prefix (the temperature's) stays bare in the title,
// however large the step; a quantity without a unit has no brackets.
TEST(AxisTitle, AnUnprefixedUnitStaysBare)
{
    struct Case {
        double step;
        const char* quantity;
        const char* unit;
        const char* title;
    };
    const Case cases[] = {
        {100, "Temperature", "K", "Temperature (K)"},
        {0.5, "Temperature", "K", "Temperature (K)"},
        {1e7, "Temperature", "K", "Temperature (10\u2077 K)"},
        {0.1, "1000/T", "K\u207b\u00b9", "1000/T (K\u207b\u00b9)"},
        {1, "ln I", "", "ln I"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axisTitle(c.quantity, c.unit, axisReading(c.step, false)), c.title) << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisLabels,
    testing::Values(
        RangeCase{"Nanoamperes", 0, 1.9e-9, 5, "A", {"0", "0.5", "1.0", "1.5", "2.0"}, "I (nA)"},
        RangeCase{"Teraamperes", 0, 2.5e14, 5, "A", {"0", "50", "100", "150", "200", "250"}, "I (TA)"},
        RangeCase{"TenToTheThirty", 0, 1e30, 5, "A", {"0", "2", "4", "6", "8", "10"}, "I (10\u00b2\u2079 A)"},
        RangeCase{
            "BothSigns", -3e30, 1e30, 5, "A", {"\u22123", "\u22122", "\u22121", "0", "1"}, "I (10\u00b3\u2070 A)"},
        RangeCase{
            "FiveTimesTenToThe280", 0, 5e280, 5, "A", {"0", "1", "2", "3", "4", "5"}, "I (10\u00b2\u2078\u2070 A)"},
        RangeCase{"Subnormal", 0, 5e-310, 5, "A", {"0", "1", "2", "3", "4", "5"}, "I (10\u207b\u00b3\u00b9\u2070 A)"},
        // No step finer than 1e-314, whose multiples the subnormals still hold
        // to a rounding error.
        RangeCase{"SmallestSubnormals", 0, 2e-323, 5, "A", {"0", "1"}, "I (10\u207b\u00b3\u00b9\u2074 A)"},
        // The ticks that would lie past the largest double are left out.
        RangeCase{"NearTheLargestDouble", 0, 1.7e308, 5, "A", {"0", "5", "10", "15"}, "I (10\u00b3\u2070\u2077 A)"},
        RangeCase{"WiderThanTheLargestDouble",
                  -1.7e308,
                  1.7e308,
                  5,
                  "A",
                  {"\u221215", "\u221210", "\u22125", "0", "5", "10", "15"},
                  "I (10\u00b3\u2070\u2077 A)"},
        // Whose step, 2×10³⁰⁸, is past the doubles: the largest that is not.
        RangeCase{"WiderThanTheLargestDoubleInTwo",
                  -1.7e308,
                  1.7e308,
                  2,
                  "A",
                  {"\u22121", "0", "1"},
                  "I (10\u00b3\u2070\u2078 A)"},
        RangeCase{"Kelvin", 273.15, 473.15, 3, "", {"250", "300", "350", "400", "450", "500"}, "I"},
        RangeCase{"TenMillionKelvin", 0, 3e7, 3, "", {"0", "1", "2", "3"}, "I (\u00d710\u2077)"}),
    caseName);

}  // namespace
}  // namespace tsc::figure
