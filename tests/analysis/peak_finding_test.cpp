// SPDX-License-Identifier: MIT
// The choice of maxima, on small curves whose answers are worked out by
// hand, and on long random ones against the plain computation point by
// point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

INSTANTIATE_TEST_SUITE_P(ByHand, Prominence,
                         ::testing::Values(
                             // Alone, the highest point: the lower of the two ends' minima is 0.
                             ProminenceCase{"Alone", {0, 2, 5, 3, 1}, 2, 5},
                             // Higher terrain to the right: the valley 2 before it bounds it.
                             ProminenceCase{"BeforeAHigherPeak", {0, 4, 2, 6, 0}, 1, 2},
                             // The higher peak itself: to the ends on both sides, 0 and 0.
                             ProminenceCase{"TheHigherPeak", {0, 4, 2, 6, 0}, 3, 6},
                             // Equal terrain to the right is not higher: the search goes past the other 5 to 0.
                             ProminenceCase{"PastAnEqualPeak", {1, 5, 3, 5, 0}, 1, 5},
                             // To the left it is: of two equal peaks the first bounds the second.
                             ProminenceCase{"AfterAnEqualPeak", {1, 5, 3, 5, 0}, 3, 2},
                             // Cut off by the end at 3.5: the valley 1 on the other side bounds it.
                             ProminenceCase{"CutOffByTheEnd", {0, 6, 1, 4, 3.5}, 3, 3},
                             ProminenceCase{"CutOffByTheStart", {3.5, 4, 1, 6, 0}, 1, 3},
                             // The highest point, cut off by the end at 3.5: the lower end, 0, bounds it.
                             ProminenceCase{"HighestCutOffByTheEnd", {0, 3, 1, 6, 3.5}, 3, 6},
                             ProminenceCase{"HighestAtTheStart", {6, 5, 1, 3, 0}, 0, 6},
                             // Higher on both sides: the higher of the two valleys, 3.
                             ProminenceCase{"BetweenHigherPeaks", {9, 1, 4, 3, 8}, 2, 1},
                             ProminenceCase{"OnAPlateau", {0, 3, 3, 3, 1}, 2, 3}),
                         caseName<ProminenceCase>);

TEST(PeakProminences, AgreeWithThePointByPointSearch)
{
    // Few distinct values, so that runs of equal values and equal peaks abound.
    std::mt19937_64 random(17);
    for (const int levels : {3, 10, 1000}) {
        std::uniform_int_distribution<int> level(0, levels - 1);
        std::vector<double> values;
        for (int i = 0; i < 2000; ++i)
            values.push_back(level(random) - levels / 3);
        const std::vector<double> all = peakProminences(values);
        ASSERT_EQ(all.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(all[i], peakProminence(values, i)) << levels << " levels, at " << i;
    }
}

struct FindCase {
    const char* name;
    std::vector<double> values;
    double minHeight;
    std::vector<std::size_t> peaks;
    double prominence = 0.5;
};

class FindPeaks : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindPeaks, KeepsHighAndProminentMaxima)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(findPeaks(c.values, c.minHeight, c.prominence), c.peaks);
}

TEST(FindPeaks, KeepsMaximaThatStandOutFromTheNoise)
{
    // 6 above a valley of 2: prominent enough for a quarter of 6, and for
    // 4 standard deviations of up to 1, not of 1.1.
    const std::vector<double> values{0, 10, 2, 6, 0};
    for (const double sd : {0.0, 0.5, 1.0})
        EXPECT_EQ(findPeaks(values, 0.05, 0.25, std::vector<double>(5, sd)), (std::vector<std::size_t>{1, 3})) << sd;
    EXPECT_EQ(findPeaks(values, 0.05, 0.25, {0, 1, 0, 1.1, 0}), std::vector<std::size_t>{1});
}

TEST(FindPeaks, TheHighestPointFallsFromTheNoiseOnBothSides)
{
    // The top 0.5 above the curve's end: a peak cut off by the end for a
    // noise of sd 0.1, a wiggle of a rising curve for sd 0.2.
    const std::vector<double> values{0, 2, 5, 10, 9.5};
    EXPECT_EQ(findPeaks(values, 0.05, 0.25, std::vector<double>(5, 0.1)), std::vector<std::size_t>{3});
    EXPECT_EQ(findPeaks(values, 0.05, 0.25, std::vector<double>(5, 0.2)), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(ByHand, FindPeaks,
                         ::testing::Values(FindCase{"Two", {0, 10, 2, 6, 0}, 0.05, {1, 3}},
                                           // 6 above a valley of 4: prominence 2, less than 3.
                                           FindCase{"ShallowValley", {0, 10, 4, 6, 0}, 0.05, {1}},
                                           // The same valley, at two thirds of 6, under a bar of a quarter.
                                           FindCase{"ShallowValleyLowerBar", {0, 10, 4, 6, 0}, 0.05, {1, 3}, 0.25},
                                           // Prominence 1.5, exactly a quarter of 6.
                                           FindCase{"AtTheBar", {0, 10, 4.5, 6, 0}, 0.05, {1, 3}, 0.25},
                                           FindCase{"BelowTheBar", {0, 10, 4.6, 6, 0}, 0.05, {1}, 0.25},
                                           // 0.4 is 4 % of 10.
                                           FindCase{"BelowMinHeight", {0, 10, 0, 0.4, 0}, 0.05, {1}},
                                           FindCase{"AtMinHeight", {0, 10, 0, 0.5, 0}, 0.05, {1, 3}},
                                           // A plateau of four points counts once, at the lower middle one.
                                           FindCase{"Plateau", {0, 1, 7, 7, 7, 7, 2, 0}, 0.05, {3}},
                                           // A plateau that is only a step on the way up is no maximum.
                                           FindCase{"Step", {0, 3, 3, 5, 1}, 0.05, {3}},
                                           // The last point is never a maximum; the first is where the
                                           // curve falls after it (the measurement began at a top).
                                           FindCase{"Ends", {9, 1, 5, 1, 9}, 0.05, {0, 2}},
                                           FindCase{"EndsRising", {1, 9, 1, 5, 1, 9}, 0.05, {1, 3}},
                                           FindCase{"FallingFromTheStart", {5, 4, 3, 2, 1}, 0.05, {0}},
                                           FindCase{"BelowAHigherPeak", {5, 4, 1, 8, 0}, 0.05, {0, 3}},
                                           // The highest point, 5 % above the end it falls to.
                                           FindCase{"HighestCutOffByTheEnd", {0, 2, 5, 10, 9.5}, 0.05, {3}},
                                           FindCase{"Monotonic", {1, 2, 3, 4, 5}, 0.05, {}},
                                           FindCase{"NothingPositive", {-3, -1, -2, -5, -4}, 0, {}}),
                         caseName<FindCase>);

}  // namespace
}  // namespace tsc::analysis
