// SPDX-License-Identifier: MIT
// The moving average by temperature and the choice of maxima, on small
// curves whose answers are worked out by hand, and on long random ones
// against the plain computations point by point.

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

// The mean over [lo, hi] of the straight lines joining the points, worked
// out point by point over the segments in the window: each piece's integral
// is its width times the line's value at its middle.
std::vector<double> slowMovingAverage(const std::vector<double>& t, const std::vector<double>& v, double window)
{
    std::vector<double> mean(v);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double lo = std::max(t[i] - window / 2, t.front());
        const double hi = std::min(t[i] + window / 2, t.back());
        if (!(hi > lo))
            continue;
        // From the last point at or below lo (the first segment that can
        // reach into the window) on.
        std::size_t from = i;
        while (from > 0 && t[from] > lo)
            --from;
        long double integral = 0;
        for (std::size_t j = from; j + 1 < t.size() && t[j] < hi; ++j) {
            const long double a = std::max(t[j], lo);
            const long double b = std::min(t[j + 1], hi);
            if (!(b > a))
                continue;
            const long double slope = (static_cast<long double>(v[j + 1]) - v[j]) / (t[j + 1] - t[j]);
            integral += (b - a) * (v[j] + slope * ((a + b) / 2 - t[j]));
        }
        mean[i] = static_cast<double>(integral / (hi - lo));
    }
    return mean;
}

struct GridCase {
    const char* name;
    std::size_t points;
    double window;
    double repeated;  // the share of steps of zero, a temperature repeated
    double gap;       // the share of steps 20 times the usual
    double offset;    // added to every value
};

class SmoothingAgainstSlowAverage : public ::testing::TestWithParam<GridCase> {};

TEST_P(SmoothingAgainstSlowAverage, AgreesToRounding)
{
    const GridCase& c = GetParam();
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> t{250}, v;
    while (t.size() < c.points) {
        const double draw = unit(random);
        const double step = draw < c.repeated ? 0 : draw < c.repeated + c.gap ? 20 * unit(random) : unit(random);
        t.push_back(t.back() + step * 0.1);
    }
    double largest = 0;
    for (std::size_t i = 0; i < c.points; ++i) {
        v.push_back(c.offset + std::sin(t[i] / 3) + unit(random) - 0.5);
        largest = std::max(largest, std::abs(v.back()));
    }
    const std::vector<double> fast = smoothByTemperature(t, v, c.window);
    const std::vector<double> slow = slowMovingAverage(t, v, c.window);
    ASSERT_EQ(fast.size(), slow.size());
    for (std::size_t i = 0; i < fast.size(); ++i)
        ASSERT_NEAR(fast[i], slow[i], 1e-13 * largest) << "at point " << i << ", " << t[i] << " K";
}

INSTANTIATE_TEST_SUITE_P(RandomGrids, SmoothingAgainstSlowAverage,
                         ::testing::Values(GridCase{"Even", 3000, 2, 0, 0, 0},
                                           GridCase{"RepeatedTemperatures", 3000, 2, 0.2, 0, 0},
                                           GridCase{"GapsWiderThanTheWindow", 3000, 0.5, 0, 0.1, 0},
                                           GridCase{"RepeatsAndGaps", 3000, 1, 0.1, 0.05, 0},
                                           GridCase{"WindowWiderThanTheCurve", 300, 100, 0.1, 0.05, 0},
                                           GridCase{"FarFromZero", 3000, 3, 0.05, 0.05, 1e6},
                                           GridCase{"FewPoints", 2, 1, 0, 0, 0}),
                         caseName<GridCase>);

TEST(SmoothByTemperature, LargeValuesLeaveNoTraceOnLaterSmallOnes)
{
    // A running sum that adds and takes away areas of 1e9 would keep their
    // rounding errors in the small values after them.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> t, v;
    for (int i = 0; i < 20000; ++i) {
        t.push_back(300 + 0.01 * i + 0.004 * unit(random));
        v.push_back((i < 10000 ? 1e9 : 1e-3) * (1 + unit(random)));
    }
    const std::vector<double> fast = smoothByTemperature(t, v, 5);
    // The slow average of the small end alone: the points a window away
    // from the jump see none of the large values.
    const std::vector<double> tail_t(t.begin() + 10000, t.end());
    const std::vector<double> tail_v(v.begin() + 10000, v.end());
    const std::vector<double> slow = slowMovingAverage(tail_t, tail_v, 5);
    for (std::size_t i = 1000; i + 1000 < tail_t.size(); ++i)
        ASSERT_NEAR(fast[10000 + i], slow[i], 2e-3 * 1e-13) << "at " << tail_t[i] << " K";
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
};

class FindPeaks : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindPeaks, KeepsHighAndProminentMaxima)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(findPeaks(c.values, c.minHeight), c.peaks);
}

INSTANTIATE_TEST_SUITE_P(ByHand, FindPeaks,
                         ::testing::Values(FindCase{"Two", {0, 10, 2, 6, 0}, 0.05, {1, 3}},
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
