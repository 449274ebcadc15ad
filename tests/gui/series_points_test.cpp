// SPDX-License-Identifier: MIT
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "chart/series_points.h"

namespace tsc {
namespace {

// Checks the container behind the chart's series, which keeps its points in ascending X and, at
// equal X, in order of arrival. Points enter one at a time through addXY, which returns the
// position taken, or as a batch through addAll. The single additions are checked against expected
// positions first and then serve as the model for the batches. Y values act as tags there, so that
// points with the same X can be told apart.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The points' X values, with Y as a tag telling the points apart.
std::vector<std::pair<double, double>> pairs(const SeriesPoints& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const ChartPoint& p : points.all())
        pairs.emplace_back(p.x, p.y);
    return pairs;
}

// Tags rise by one from firstTag in the order given, so a point's tag tells when it arrived.
std::vector<ChartPoint> tagged(const std::vector<double>& xs, double firstTag)
{
    std::vector<ChartPoint> points;
    for (double x : xs)
        points.push_back(ChartPoint{x, firstTag++});
    return points;
}

bool samePairs(const SeriesPoints& a, const SeriesPoints& b)
{
    const auto pa = pairs(a), pb = pairs(b);
    if (pa.size() != pb.size())
        return false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // NaN does not equal itself, so two NaN values of X are matched explicitly; without this
        // the cases with NaN would fail even for identical contents.
        const bool sameX = pa[i].first == pb[i].first || (std::isnan(pa[i].first) && std::isnan(pb[i].first));
        if (!sameX || pa[i].second != pb[i].second)
            return false;
    }
    return true;
}

TEST(SeriesPoints, AddXYKeepsAscendingXAndArrivalOrderForEqualX)
{
    const struct {
        std::vector<double> stored;
        double x;
        std::size_t position;
    } cases[] = {
        {{}, 5, 0},           {{1, 3}, 2, 1}, {{1, 2, 2, 3}, 2, 3},  // after both existing 2s
        {{1, 2, 3}, 3, 3},                                           // equal to the last: appended
        {{1, 2, 3}, 0, 0},                                           // below every X: first
        {{1, 2, 3}, kNaN, 3},                                        // compares with nothing: appended
    };
    for (const auto& c : cases) {
        SeriesPoints points;
        for (double x : c.stored)
            points.addXY(x, 0);
        EXPECT_EQ(points.addXY(c.x, 1), c.position);
        // The stored points have Y 0 and the new one Y 1, so this proves that the returned
        // position really holds the new point. For 2 added to 1, 2, 2, 3 it is 3.
        EXPECT_EQ(points[c.position].y, 1);
    }
    SeriesPoints points;
    for (double x : {1.0, 3.0, 2.0})
        points.addXY(x, x);
    EXPECT_EQ(pairs(points), (std::vector<std::pair<double, double>>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(SeriesPoints, AddingABatchEqualsAddingEachPoint)
{
    const struct {
        std::vector<double> stored;
        std::vector<double> batch;
    } cases[] = {
        {{}, {1, 2, 3}},
        {{1, 2, 3}, {4, 5}},     // all beyond: appended
        {{1, 2, 3}, {1, 2, 3}},  // interleaved, the stored point first at each X
        {{2, 4, 6}, {1, 3, 5, 7}},
        {{1, 2, 2, 3}, {2, 2}},
        {{5, 6}, {3, 9, 1, 4, 4}},     // not ascending: several runs
        {{1, 4, kNaN, 6}, {2, 5}},     // a stored NaN stops every walk
        {{1, 2}, {3, kNaN, 0, kNaN}},  // a NaN in the batch is appended
        {{3, 1}, {2, 2, 0}},           // stored out of order
    };
    for (const auto& c : cases) {
        SeriesPoints oneByOne, batched;
        for (const ChartPoint& p : tagged(c.stored, 0)) {
            oneByOne.addXY(p.x, p.y);
            batched.addXY(p.x, p.y);
        }
        // Batch tags start at 100, well clear of the stored ones from 0. Adding 1, 2, 3 to a
        // stored 1, 2, 3 must give the tags 0, 100, 1, 101, 2, 102; a merge that put the new point
        // first at equal X would differ.
        const std::vector<ChartPoint> batch = tagged(c.batch, 100);
        for (const ChartPoint& p : batch)
            oneByOne.addXY(p.x, p.y);
        batched.addAll(batch);
        EXPECT_TRUE(samePairs(batched, oneByOne))
            << "case with " << c.stored.size() << " stored, " << c.batch.size() << " added";
    }
}

TEST(SeriesPoints, ClearRemovesEveryPoint)
{
    SeriesPoints points;
    points.addAll(tagged({1, 2, 3}, 0));
    points.clear();
    EXPECT_TRUE(points.empty());
    // Without points there is no range at all, rather than one from 0 to 0.
    EXPECT_FALSE(points.xRange());
    EXPECT_EQ(points.addXY(0, 0), 0u);
}

TEST(SeriesPoints, RangesSpanTheFiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    SeriesPoints points;
    points.addXY(2, -1);
    points.addXY(5, inf);
    points.addXY(3, 4);
    points.addXY(4, kNaN);
    EXPECT_EQ(points.xRange()->min, 2);
    // The point at X 5 has an infinite Y, yet its X still counts: each axis leaves out its own
    // values that are not finite, not the whole point. The Y range therefore ends at 4.
    EXPECT_EQ(points.xRange()->max, 5);
    EXPECT_EQ(points.yRange()->min, -1);
    EXPECT_EQ(points.yRange()->max, 4);
}

}  // namespace
}  // namespace tsc
