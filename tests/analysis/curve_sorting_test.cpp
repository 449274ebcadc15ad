// SPDX-License-Identifier: MIT
// Points in any order: sorted by temperature, equal temperatures averaged,
// by the function and through the reader under --sort.

#include "analysis/curve_sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/measured_curve.h"

namespace tsc::analysis {
namespace {

TEST(CurveSorting, SortsAndAveragesEqualTemperatures)
{
    struct Case {
        const char* what;
        MeasuredCurve given;
        MeasuredCurve sorted;
    };
    const Case cases[] = {
        {"in order already", {{300, 301, 302}, {1, 2, 3}}, {{300, 301, 302}, {1, 2, 3}}},
        {"reversed", {{302, 301, 300}, {3, 2, 1}}, {{300, 301, 302}, {1, 2, 3}}},
        {"one step back", {{300, 302, 301, 303}, {1, 3, 2, 4}}, {{300, 301, 302, 303}, {1, 2, 3, 4}}},
        {"three alike, apart", {{301, 300, 301, 302, 301}, {1, 5, 2, 7, 6}}, {{300, 301, 302}, {5, 3, 7}}},
        {"all alike", {{300, 300}, {-1, 3}}, {{300}, {1}}},
        {"alike near the largest double", {{300, 300, 301}, {1.7e308, 1.7e308, 1}}, {{300, 301}, {1.7e308, 1}}},
        {"alike, largest of both signs", {{300, 300, 300}, {1.7e308, -1.7e308, 1.7e308}}, {{300}, {1.7e308 / 3}}},
        {"none", {{}, {}}, {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeasuredCurve sorted = sortedByTemperature(c.given);
        EXPECT_EQ(sorted.temperatures, c.sorted.temperatures);
        EXPECT_EQ(sorted.currents, c.sorted.currents);
    }
}

// Counts: rows of one temperature are one channel counted in parts.
TEST(CurveSorting, SumsTheCountsOfEqualTemperatures)
{
    struct Case {
        const char* what;
        MeasuredCurve given;
        MeasuredCurve sorted;
    };
    const Case cases[] = {
        {"in order already", {{300, 301, 302}, {1, 2, 3}}, {{300, 301, 302}, {1, 2, 3}}},
        {"three alike, apart", {{301, 300, 301, 302, 301}, {1, 5, 2, 7, 6}}, {{300, 301, 302}, {5, 9, 7}}},
        {"halves logged at whole kelvins", {{300, 300, 301, 301}, {4, 6, 7, 9}}, {{300, 301}, {10, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeasuredCurve sorted = sortedByTemperature(c.given, EqualTemperatures::Sum);
        EXPECT_EQ(sorted.temperatures, c.sorted.temperatures);
        EXPECT_EQ(sorted.currents, c.sorted.currents);
    }
    std::string text = "301 7\n300 4\n301 9\n300 6\n";
    for (int t = 302; t < 312; ++t)
        text += std::to_string(t) + " 1\n";
    const MeasuredCurve read = readMeasuredCurve(text, {}, TemperatureOrder{true, "", EqualTemperatures::Sum});
    ASSERT_EQ(read.currents.size(), 12u);
    EXPECT_EQ(read.currents[0], 10);
    EXPECT_EQ(read.currents[1], 16);
}

TEST(CurveSorting, TheReaderSortsOnlyWhenAsked)
{
    std::string text;
    for (int t = 311; t >= 300; --t)
        text += std::to_string(t) + " " + std::to_string(t - 299) + "e-12\n";
    text += "305 8e-12\n";
    const MeasuredCurve curve = readMeasuredCurve(text, {}, TemperatureOrder{true, ""});
    ASSERT_EQ(curve.temperatures.size(), 12u);
    EXPECT_EQ(curve.temperatures.front(), 300);
    EXPECT_EQ(curve.temperatures.back(), 311);
    EXPECT_DOUBLE_EQ(curve.currents[5], 7e-12);  // 305 K: the mean of 6e-12 and 8e-12
    try {
        readMeasuredCurve(text, {}, TemperatureOrder{false, "give --sort to sort the points by temperature"});
        FAIL() << "a step back was read";
    } catch (const CurveReadError& error) {
        EXPECT_STREQ(error.what(),
                     "line 2: the temperature 310 K steps back from 311 K at line 1; give --sort to sort the points "
                     "by temperature");
    }
    // Sorted, a temperature below 0 K is its point's fault, wherever it is.
    EXPECT_THROW(readMeasuredCurve(text + "-3 1e-12\n", {}, TemperatureOrder{true, ""}), CurveReadError);
}

}  // namespace
}  // namespace tsc::analysis
