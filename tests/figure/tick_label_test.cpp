// SPDX-License-Identifier: MIT
#include "figure/tick_label.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tsc::figure {
namespace {

struct LabelCase {
    double value;
    double step;
    const char* unit;
    const char* expected;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.value << " in steps of " << c.step << " " << c.unit; }

class TickLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, ReadsInTheStepsPrefixAndDecimals)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(tickLabel(c.value, c.step, c.unit), c.expected) << c.value << " in steps of " << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, TickLabelTest,
    testing::Values(
        LabelCase{7e-16, 1e-16, "A", "0.7 fA"},
        LabelCase{3e-12, 1e-12, "A", "3 pA"},
        LabelCase{5e-10, 5e-11, "A", "500 pA"},
        LabelCase{2e-9, 1e-9, "A", "2 nA"},
        LabelCase{1.5e-6, 5e-7, "A", "1.5 \u00b5A"},
        LabelCase{2.5e-4, 2.5e-4, "A", "0.25 mA"},
        LabelCase{2e-2, 1e-2, "A", "20 mA"},
        LabelCase{3, 1, "A", "3 A"},
        LabelCase{5e3, 1e3, "V", "5 kV"},
        LabelCase{2e3, 5e2, "A", "2.0 kA"}));

INSTANTIATE_TEST_SUITE_P(
    OneAxisOneLook, TickLabelTest,
    testing::Values(
        // Steps of 0.5 nA: one prefix and one decimal all along.
        LabelCase{5e-10, 5e-10, "A", "0.5 nA"},
        LabelCase{1e-9, 5e-10, "A", "1.0 nA"},
        LabelCase{1.5e-9, 5e-10, "A", "1.5 nA"},
        // The lowest step that still reads in n, though 1e-10 / 1e-9 rounds below 0.1.
        LabelCase{1e-10, 1e-10, "A", "0.1 nA"},
        // A tick made as index times step carries a rounding error the label drops.
        LabelCase{3 * 1e-10, 1e-10, "A", "0.3 nA"},
        LabelCase{3 * 0.1, 0.1, "", "0.3"}));

INSTANTIATE_TEST_SUITE_P(
    ZeroAndNegative, TickLabelTest,
    testing::Values(
        LabelCase{0, 5e-10, "A", "0 A"},
        LabelCase{-0.0, 5e-10, "A", "0 A"},
        LabelCase{1e-25, 5e-10, "A", "0 A"},  // zero but for rounding
        LabelCase{0, 50, "", "0"},
        LabelCase{-5e-10, 5e-10, "A", "\u22120.5 nA"},
        LabelCase{-2e-9, 1e-9, "A", "\u22122 nA"},
        LabelCase{-20, 10, "", "\u221220"}));

INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, TickLabelTest,
    testing::Values(
        LabelCase{300, 50, "", "300"},
        LabelCase{302.5, 2.5, "", "302.5"},
        LabelCase{1500, 500, "", "1500"},
        LabelCase{0.004, 0.002, "", "0.004"}));

}  // namespace
}  // namespace tsc::figure
