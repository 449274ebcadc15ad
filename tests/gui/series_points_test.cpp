#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "series_points.h"

namespace tsc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The points' X values, with Y as a tag telling the points apart.
std::vector<std::pair<double, double>> Pairs(const TSeriesPoints& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const TChartPoint& p : points.All())
        pairs.emplace_back(p.X, p.Y);
    return pairs;
}

std::vector<TChartPoint> Tagged(const std::vector<double>& xs, double first_tag)
{
    std::vector<TChartPoint> points;
    for (double x : xs)
        points.push_back(TChartPoint{x, first_tag++, QString(), kDefaultColor});
    return points;
}

bool SamePairs(const TSeriesPoints& a, const TSeriesPoints& b)
{
    const auto pa = Pairs(a), pb = Pairs(b);
    if (pa.size() != pb.size())
        return false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const bool same_x = pa[i].first == pb[i].first || (std::isnan(pa[i].first) && std::isnan(pb[i].first));
        if (!same_x || pa[i].second != pb[i].second)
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
        {{}, 5, 0},
        {{1, 3}, 2, 1},
        {{1, 2, 2, 3}, 2, 3},  // after both existing 2s
        {{1, 2, 3}, 3, 3},     // equal to the last: appended
        {{1, 2, 3}, 0, 0},     // below every X: first
        {{1, 2, 3}, kNaN, 3},  // compares with nothing: appended
    };
    for (const auto& c : cases) {
        TSeriesPoints points;
        for (double x : c.stored)
            points.AddXY(x, 0, QString(), kDefaultColor);
        EXPECT_EQ(points.AddXY(c.x, 1, QStringLiteral("new"), 7), c.position);
        EXPECT_EQ(points[c.position].Y, 1);
        EXPECT_EQ(points[c.position].Label, QStringLiteral("new"));
        EXPECT_EQ(points[c.position].Color, 7u);
    }
    TSeriesPoints points;
    for (double x : {1.0, 3.0, 2.0})
        points.AddXY(x, x, QString(), kDefaultColor);
    EXPECT_EQ(Pairs(points), (std::vector<std::pair<double, double>>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(SeriesPoints, AddingABatchEqualsAddingEachPoint)
{
    const struct {
        std::vector<double> stored;
        std::vector<double> batch;
    } cases[] = {
        {{}, {1, 2, 3}},
        {{1, 2, 3}, {4, 5}},               // all beyond: appended
        {{1, 2, 3}, {1, 2, 3}},            // interleaved, the stored point first at each X
        {{2, 4, 6}, {1, 3, 5, 7}},
        {{1, 2, 2, 3}, {2, 2}},
        {{5, 6}, {3, 9, 1, 4, 4}},         // not ascending: several runs
        {{1, 4, kNaN, 6}, {2, 5}},         // a stored NaN stops every walk
        {{1, 2}, {3, kNaN, 0, kNaN}},      // a NaN in the batch is appended
        {{3, 1}, {2, 2, 0}},               // stored out of order
    };
    for (const auto& c : cases) {
        TSeriesPoints one_by_one, batched;
        for (const TChartPoint& p : Tagged(c.stored, 0)) {
            one_by_one.AddXY(p.X, p.Y, p.Label, p.Color);
            batched.AddXY(p.X, p.Y, p.Label, p.Color);
        }
        const std::vector<TChartPoint> batch = Tagged(c.batch, 100);
        for (const TChartPoint& p : batch)
            one_by_one.AddXY(p.X, p.Y, p.Label, p.Color);
        batched.AddAll(batch);
        EXPECT_TRUE(SamePairs(batched, one_by_one)) << "case with " << c.stored.size() << " stored, "
                                                     << c.batch.size() << " added";
    }
}

TEST(SeriesPoints, ClearRemovesEveryPoint)
{
    TSeriesPoints points;
    points.AddAll(Tagged({1, 2, 3}, 0));
    points.Clear();
    EXPECT_TRUE(points.Empty());
    EXPECT_FALSE(points.XRange());
    EXPECT_EQ(points.AddXY(0, 0, QString(), kDefaultColor), 0u);
}

TEST(SeriesPoints, RangesSpanTheFiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    TSeriesPoints points;
    points.AddXY(2, -1, QString(), kDefaultColor);
    points.AddXY(5, inf, QString(), kDefaultColor);
    points.AddXY(3, 4, QString(), kDefaultColor);
    points.AddXY(4, kNaN, QString(), kDefaultColor);
    EXPECT_EQ(points.XRange()->Min, 2);
    EXPECT_EQ(points.XRange()->Max, 5);
    EXPECT_EQ(points.YRange()->Min, -1);
    EXPECT_EQ(points.YRange()->Max, 4);
}

}  // namespace
}  // namespace tsc
