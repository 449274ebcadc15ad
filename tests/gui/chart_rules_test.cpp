// The chart's rules that need no drawing: what the axes span, where ticks
// go, which pieces of line are drawn, and what a mouse drag does.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "axis_scale.h"
#include "chart_view.h"
#include "line_runs.h"

namespace tsc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(AxisScale, AnAutomaticAxisSpansTheValuesAndWidensASingleOne)
{
    const struct {
        std::optional<TValueRange> values;
        std::optional<TValueRange> shown;
    } cases[] = {
        {std::nullopt, std::nullopt},  // an empty series: unlabelled
        {TValueRange{200, 400}, TValueRange{200, 400}},
        {TValueRange{1e-18, 1e-8}, TValueRange{1e-18, 1e-8}},
        {TValueRange{300, 300}, TValueRange{299, 301}},      // a single point in the middle
        {TValueRange{0, 0}, TValueRange{-1, 1}},
        {TValueRange{1e-18, 1e-18}, TValueRange{1e-18 - 1, 1e-18 + 1}},
        {TValueRange{-4e12, -4e12}, TValueRange{-4e12 - 4e6, -4e12 + 4e6}},
        {TValueRange{kMax, kMax}, TValueRange{kMax - kMax / 1e6, kMax}},
        {TValueRange{-kMax / 4, kMax}, TValueRange{-kMax / 4, kMax / 2}},  // the span overflows
        {TValueRange{-kMax, kMax}, TValueRange{-kMax / 2, kMax / 2}},
    };
    for (const auto& c : cases) {
        const std::optional<TValueRange> shown = AutomaticAxisRange(c.values);
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        if (!shown)
            continue;
        EXPECT_EQ(shown->Min, c.shown->Min) << c.values->Min;
        EXPECT_EQ(shown->Max, c.shown->Max) << c.values->Max;
        EXPECT_LT(shown->Min, shown->Max);
        EXPECT_TRUE(std::isfinite(shown->Max - shown->Min));
    }
}

TEST(AxisScale, StepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    const struct {
        double minimum;
        double step;
    } cases[] = {{1, 1}, {1.01, 2}, {3, 5}, {5.5, 10}, {0.04, 0.05}, {200.0 / 50, 5}, {1e-8 / 50, 2e-10},
                 {1e300, 1e300}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NiceStepAtLeast(c.minimum).value(), c.step) << c.minimum;
    for (double nothing : {0.0, -1.0, kInf, kNaN, 1.5e308})
        EXPECT_FALSE(NiceStepAtLeast(nothing)) << nothing;
    EXPECT_DOUBLE_EQ(NextNiceStep(1), 2);
    EXPECT_DOUBLE_EQ(NextNiceStep(2e-9), 5e-9);
    EXPECT_DOUBLE_EQ(NextNiceStep(50), 100);
}

TEST(AxisScale, TicksAreTheStepsMultiplesWithinTheRange)
{
    EXPECT_EQ(AxisTicks({200, 400}, 50, 50), (std::vector<double>{200, 250, 300, 350, 400}));
    EXPECT_EQ(AxisTicks({-0.5, 1.2}, 0.5, 50), (std::vector<double>{-0.5, 0, 0.5, 1}));
    EXPECT_EQ(AxisTicks({1.09e-18, 9.99e-9}, 5e-9, 50), (std::vector<double>{5e-9}));
    EXPECT_TRUE(AxisTicks({0, 100}, 1, 50).empty());                 // more than the limit
    EXPECT_TRUE(AxisTicks({1, 1 + 1e-15}, 1e-16, 50).empty());       // beyond a double's digits
    EXPECT_TRUE(AxisTicks({0, 1}, 0, 50).empty());
}

std::vector<TChartPoint> Points(const std::vector<std::pair<double, double>>& xy)
{
    std::vector<TChartPoint> points;
    for (const auto& [x, y] : xy)
        points.push_back(TChartPoint{x, y, QString(), kDefaultColor});
    return points;
}

TEST(LineRuns, OneRunJoinsFinitePointsOfTheSeriesColourInStoredOrder)
{
    const QColor blue(0, 0, 255);
    const std::vector<TChartPoint> points = Points({{1, 5}, {2, 6}, {2, 7}, {3, 1}});
    const std::vector<TLineRun> runs = LineRuns(points, blue);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Color, blue);
    EXPECT_EQ(runs[0].Points, (QList<QPointF>{{1, 5}, {2, 6}, {2, 7}, {3, 1}}));

    EXPECT_TRUE(LineRuns(Points({}), blue).empty());
    EXPECT_TRUE(LineRuns(Points({{1, 5}}), blue).empty());  // no segment, no marker
}

TEST(LineRuns, TheLineBreaksAtValuesThatAreNotFinite)
{
    const QColor blue(0, 0, 255);
    const struct {
        std::vector<std::pair<double, double>> points;
        std::vector<qsizetype> run_lengths;
    } cases[] = {
        {{{1, 1}, {2, kInf}, {3, 3}, {4, 4}}, {2}},
        {{{1, 1}, {2, 2}, {3, kNaN}, {4, 4}, {5, 5}}, {2, 2}},
        {{{1, -kInf}, {2, 2}, {kNaN, 3}, {4, 4}}, {}},
        {{{1, 1}, {2, 2}, {3, 3}, {4, kInf}}, {3}},
    };
    for (const auto& c : cases) {
        std::vector<qsizetype> lengths;
        for (const TLineRun& run : LineRuns(Points(c.points), blue))
            lengths.push_back(run.Points.size());
        EXPECT_EQ(lengths, c.run_lengths) << c.points.size() << " points";
    }
}

TEST(LineRuns, EachSegmentTakesTheColourOfThePointItLeadsTo)
{
    const QColor blue(0, 0, 255);
    EXPECT_EQ(PointColor(kDefaultColor, blue), blue);
    EXPECT_EQ(PointColor(0x000000FF, blue), QColor(255, 0, 0));  // 0x00BBGGRR
    EXPECT_EQ(PointColor(0x00FF8000, blue), QColor(0, 128, 255));

    std::vector<TChartPoint> points = Points({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    points[2].Color = 0x000000FF;
    const std::vector<TLineRun> runs = LineRuns(points, blue);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Color, blue);
    EXPECT_EQ(runs[0].Points, (QList<QPointF>{{1, 1}, {2, 2}}));
    EXPECT_EQ(runs[1].Color, QColor(255, 0, 0));
    EXPECT_EQ(runs[1].Points, (QList<QPointF>{{2, 2}, {3, 3}}));
    EXPECT_EQ(runs[2].Color, blue);
    EXPECT_EQ(runs[2].Points, (QList<QPointF>{{3, 3}, {4, 4}}));
}

TEST(ChartView, ALeftDragZoomsTowardsTheLowerRightAndUnzoomsTowardsTheUpperLeft)
{
    const struct {
        QPointF to;
        TLeftDrag action;
    } cases[] = {
        {{150, 130}, TLeftDrag::Zoom},   {{103, 103}, TLeftDrag::Zoom},   {{50, 60}, TLeftDrag::Unzoom},
        {{97, 97}, TLeftDrag::Unzoom},   {{150, 60}, TLeftDrag::None},    {{50, 130}, TLeftDrag::None},
        {{102, 150}, TLeftDrag::None},   {{100, 100}, TLeftDrag::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeftDragAction({100, 100}, c.to), c.action) << c.to.x() << "," << c.to.y();
}

TEST(ChartView, ZoomShowsTheDraggedPixelsAndPanFollowsTheMouse)
{
    // A plot of 100 x 50 pixels at (10, 20) showing X 0..1000 and Y 0..5.
    const QRectF plot(10, 20, 100, 50);
    const TViewRanges view{{0, 1000}, {0, 5}};

    const std::optional<TViewRanges> zoomed = ZoomedInto(view, plot, QRectF(QPointF(35, 30), QPointF(60, 50)));
    ASSERT_TRUE(zoomed);
    EXPECT_DOUBLE_EQ(zoomed->X.Min, 250);
    EXPECT_DOUBLE_EQ(zoomed->X.Max, 500);
    EXPECT_DOUBLE_EQ(zoomed->Y.Min, 2);
    EXPECT_DOUBLE_EQ(zoomed->Y.Max, 4);

    // The mouse moves right and down: the picture follows, the view moves left and up.
    const std::optional<TViewRanges> panned = Panned(view, plot, QPointF(10, -5));
    ASSERT_TRUE(panned);
    EXPECT_DOUBLE_EQ(panned->X.Min, -100);
    EXPECT_DOUBLE_EQ(panned->X.Max, 900);
    EXPECT_DOUBLE_EQ(panned->Y.Min, -0.5);
    EXPECT_DOUBLE_EQ(panned->Y.Max, 4.5);

    // Nothing that cannot be shown.
    EXPECT_FALSE(ZoomedInto(view, plot, QRectF(QPointF(35, 30), QPointF(35, 50))));
    EXPECT_FALSE(Panned({{-kMax / 2, kMax / 2}, {0, 1}}, plot, QPointF(-1000, 0)));
    EXPECT_FALSE(ZoomedInto(view, QRectF(), QRectF(0, 0, 5, 5)));
}

}  // namespace
}  // namespace tsc
