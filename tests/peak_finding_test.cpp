// SPDX-License-Identifier: MIT
// The moving average by temperature and the choice of maxima, on small
// curves whose answers are worked out by hand.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/peak_finding.h"

namespace tsc::analysis {
namespace {

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

TEST(SmoothByTemperature, KeepsAStraightLineOnAnUnevenGrid)
{
    // The mean of a straight line over a window centred on a point is its
    // value there, whatever the spacing of the points.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> step(0.05, 1.5);
    std::vector<double> t{300}, y;
    while (t.size() < 400)
        t.push_back(t.back() + step(random));
    for (const double at : t)
        y.push_back(4 - 0.01 * at);
    const std::vector<double> smoothed = smoothByTemperature(t, y, 3);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] - 1.5 >= t.front() && t[i] + 1.5 <= t.back()) {
            EXPECT_NEAR(smoothed[i], y[i], 1e-12) << "at " << t[i];
        }
    }
}

TEST(SmoothByTemperature, AveragesTheJoiningLinesOverTheWindow)
{
    // A spike of 1 at 2 K among zeros 1 K apart: over a window from 1.5 to
    // 2.5 K the joining lines enclose 0.75 (a tent of height 1 cut at
    // 0.5 K each side); at 1 K the window 0.5 to 1.5 K holds 0.125.
    const std::vector<double> t{0, 1, 2, 3, 4};
    const std::vector<double> y{0, 0, 1, 0, 0};
    const std::vector<double> smoothed = smoothByTemperature(t, y, 1);
    EXPECT_NEAR(smoothed[2], 0.75, 1e-15);
    EXPECT_NEAR(smoothed[1], 0.125, 1e-15);
    EXPECT_NEAR(smoothed[3], 0.125, 1e-15);
    // At the end the window is cut to 0 .. 0.5 K.
    EXPECT_EQ(smoothed[0], 0);
    EXPECT_EQ(smoothByTemperature(t, y, 0), y);
}

TEST(SmoothByTemperature, EqualValuesStayExactlyEqual)
{
    std::vector<double> t, y;
    for (int i = 0; i < 50; ++i) {
        t.push_back(300 + 0.37 * i + 0.01 * (i % 3));
        y.push_back(0.1 + 0.2);
    }
    for (const double value : smoothByTemperature(t, y, 2.3))
        EXPECT_EQ(value, 0.1 + 0.2);
}

struct ProminenceCase {
    const char* name;
    std::vector<double> values;
    std::size_t index;
    double prominence;
};

class Prominence : public ::testing::TestWithParam<ProminenceCase> {};

TEST_P(Prominence, IsTheHeightAboveTheHigherSeparatingMinimum)
{
    const ProminenceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(peakProminence(c.values, c.index), c.prominence);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, Prominence,
    ::testing::Values(
        // Alone: the higher of the two ends' minima is 1.
        ProminenceCase{"Alone", {0, 2, 5, 3, 1}, 2, 4},
        // Higher terrain to the right: the valley 2 before it bounds it.
        ProminenceCase{"BeforeAHigherPeak", {0, 4, 2, 6, 0}, 1, 2},
        // The higher peak itself: to the ends on both sides, 0 and 0.
        ProminenceCase{"TheHigherPeak", {0, 4, 2, 6, 0}, 3, 6},
        // Equal terrain is not higher: the search goes past the other 5.
        ProminenceCase{"PastAnEqualPeak", {1, 5, 3, 5, 0}, 3, 4},
        // Higher on both sides: the higher of the two valleys, 3.
        ProminenceCase{"BetweenHigherPeaks", {9, 1, 4, 3, 8}, 2, 1},
        ProminenceCase{"OnAPlateau", {0, 3, 3, 3, 1}, 2, 2}),
    caseName<ProminenceCase>);

struct FindCase {
    const char* name;
    std::vector<double> values;
    double minHeight;
    std::vector<std::size_t> peaks;
};

class FindPeaks : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindPeaks, KeepsHighAndProminentMaxima)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(findPeaks(c.values, c.minHeight), c.peaks);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, FindPeaks,
    ::testing::Values(
        FindCase{"Two", {0, 10, 2, 6, 0}, 0.05, {1, 3}},
        // 6 above a valley of 4: prominence 2, less than 3.
        FindCase{"ShallowValley", {0, 10, 4, 6, 0}, 0.05, {1}},
        // 0.4 is 4 % of 10.
        FindCase{"BelowMinHeight", {0, 10, 0, 0.4, 0}, 0.05, {1}},
        FindCase{"AtMinHeight", {0, 10, 0, 0.5, 0}, 0.05, {1, 3}},
        // A plateau of four points counts once, at the lower middle one.
        FindCase{"Plateau", {0, 1, 7, 7, 7, 7, 2, 0}, 0.05, {3}},
        // A plateau that is only a step on the way up is no maximum.
        FindCase{"Step", {0, 3, 3, 5, 1}, 0.05, {3}},
        // The ends are never maxima.
        FindCase{"Ends", {9, 1, 5, 1, 9}, 0.05, {2}},
        FindCase{"Monotonic", {1, 2, 3, 4, 5}, 0.05, {}},
        FindCase{"NothingPositive", {-3, -1, -2, -5, -4}, 0, {}}),
    caseName<FindCase>);

}  // namespace
}  // namespace tsc::analysis
