// SPDX-License-Identifier: MIT
// The chart's rules that need no drawing: what the axes span, where ticks
// go, which pieces of line are drawn, and what a mouse drag does.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "chart/axis_scale.h"
#include "chart/line_runs.h"
#include "chart/zoom_and_pan.h"

namespace tsc {
namespace {

// Calls the chart's calculating functions with literal numbers: axis ranges and tick steps, the
// splitting of points into runs, and the translation of mouse drags into new ranges. The functions
// are called without any chart object, so each case stands by itself. Where there is no usable
// answer they return an empty optional, an empty vector or LeftDrag::None, and the tests ask for
// those as well as for the numbers.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(AxisScale, AnAutomaticAxisSpansTheValuesAndWidensASingleOne)
{
    // A single value is widened by 1 or by a millionth of its size, whichever is larger: 300 gives
    // 299 to 301, -4e12 gives 4e6 to either side. A fixed 1 would be lost to rounding at large
    // magnitudes. Where the span itself would overflow, the ends are cut to half the largest
    // double.
    const struct {
        std::optional<ValueRange> values;
        std::optional<ValueRange> shown;
    } cases[] = {
        {std::nullopt, std::nullopt},  // an empty series: unlabelled
        {ValueRange{200, 400}, ValueRange{200, 400}},
        {ValueRange{1e-18, 1e-8}, ValueRange{1e-18, 1e-8}},
        {ValueRange{300, 300}, ValueRange{299, 301}},  // a single point in the middle
        {ValueRange{0, 0}, ValueRange{-1, 1}},
        {ValueRange{1e-18, 1e-18}, ValueRange{1e-18 - 1, 1e-18 + 1}},
        {ValueRange{-4e12, -4e12}, ValueRange{-4e12 - 4e6, -4e12 + 4e6}},
        {ValueRange{kMax, kMax}, ValueRange{kMax - kMax / 1e6, kMax}},
        {ValueRange{-kMax / 4, kMax}, ValueRange{-kMax / 4, kMax / 2}},  // the span overflows
        {ValueRange{-kMax, kMax}, ValueRange{-kMax / 2, kMax / 2}},
    };
    for (const auto& c : cases) {
        const std::optional<ValueRange> shown = automaticAxisRange(c.values);
        // Both sides must agree on having a range before either is dereferenced.
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        if (!shown)
            continue;
        EXPECT_EQ(shown->min, c.shown->min) << c.values->min;
        EXPECT_EQ(shown->max, c.shown->max) << c.values->max;
        EXPECT_LT(shown->min, shown->max);
        EXPECT_TRUE(std::isfinite(shown->max - shown->min));
    }
}

TEST(AxisScale, StepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    // The result is the smallest such step not below the minimum: 200 / 50 = 4 gives 5, and 5.5
    // gives 10. 1e-8 / 50 is already a step and must not slip to 5e-10 through rounding.
    const struct {
        double minimum;
        double step;
    } cases[] = {{1, 1},          {1.01, 2},          {3, 5},        {5.5, 10}, {0.04, 0.05},
                 {200.0 / 50, 5}, {1e-8 / 50, 2e-10}, {1e300, 1e300}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(niceStepAtLeast(c.minimum).value(), c.step) << c.minimum;
    // 1.5e308 would need 2e308, which is beyond the largest double, so there is no step to return.
    for (double nothing : {0.0, -1.0, kInf, kNaN, 1.5e308})
        EXPECT_FALSE(niceStepAtLeast(nothing)) << nothing;
    // Starting from a step, this gives the following one in the series 1, 2, 5, 10.
    EXPECT_DOUBLE_EQ(nextNiceStep(1), 2);
    EXPECT_DOUBLE_EQ(nextNiceStep(2e-9), 5e-9);
    EXPECT_DOUBLE_EQ(nextNiceStep(50), 100);
}

TEST(AxisScale, TicksAreTheStepsMultiplesWithinTheRange)
{
    EXPECT_EQ(axisTicks({200, 400}, 50, 50), (std::vector<double>{200, 250, 300, 350, 400}));
    // The ends need not be ticks: 1.5 would pass 1.2, so the last one is 1.
    EXPECT_EQ(axisTicks({-0.5, 1.2}, 0.5, 50), (std::vector<double>{-0.5, 0, 0.5, 1}));
    // 0 lies just below the range and 1e-8 just above it, which leaves a single tick.
    EXPECT_EQ(axisTicks({1.09e-18, 9.99e-9}, 5e-9, 50), (std::vector<double>{5e-9}));
    EXPECT_TRUE(axisTicks({0, 100}, 1, 50).empty());            // more than the limit
    // Neighbouring doubles near 1 are about 2.2e-16 apart, so adding 1e-16 could not move from one
    // tick to the next.
    EXPECT_TRUE(axisTicks({1, 1 + 1e-15}, 1e-16, 50).empty());  // beyond a double's digits
    EXPECT_TRUE(axisTicks({0, 1}, 0, 50).empty());
}

std::vector<ChartPoint> makePoints(const std::vector<std::pair<double, double>>& xy)
{
    std::vector<ChartPoint> points;
    for (const auto& [x, y] : xy)
        points.push_back(ChartPoint{x, y});
    return points;
}

TEST(LineRuns, OneRunJoinsFinitePointsInStoredOrder)
{
    // Two points share X = 2; both stay, which draws a vertical piece.
    const std::vector<ChartPoint> points = makePoints({{1, 5}, {2, 6}, {2, 7}, {3, 1}});
    const std::vector<LineRun> runs = lineRuns(points);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QList<QPointF>{{1, 5}, {2, 6}, {2, 7}, {3, 1}}));

    EXPECT_TRUE(lineRuns(makePoints({})).empty());
    EXPECT_TRUE(lineRuns(makePoints({{1, 5}})).empty());  // no segment, no marker
}

TEST(LineRuns, TheLineBreaksAtValuesThatAreNotFinite)
{
    const struct {
        std::vector<std::pair<double, double>> points;
        std::vector<qsizetype> runLengths;
    } cases[] = {
        {{{1, 1}, {2, kInf}, {3, 3}, {4, 4}}, {2}},
        {{{1, 1}, {2, 2}, {3, kNaN}, {4, 4}, {5, 5}}, {2, 2}},
        {{{1, -kInf}, {2, 2}, {kNaN, 3}, {4, 4}}, {}},
        {{{1, 1}, {2, 2}, {3, 3}, {4, kInf}}, {3}},
    };
    // A point left alone between breaks has no segment and yields no run. In the first case (1, 1)
    // is dropped and the last two points form a run of 2; in the third, a NaN in X breaks the line
    // just as one in Y does.
    for (const auto& c : cases) {
        std::vector<qsizetype> lengths;
        for (const LineRun& run : lineRuns(makePoints(c.points)))
            lengths.push_back(run.size());
        EXPECT_EQ(lengths, c.runLengths) << c.points.size() << " points";
    }
}

TEST(ChartView, ALeftDragZoomsTowardsTheLowerRightAndUnzoomsTowardsTheUpperLeft)
{
    // Drags start at (100, 100) and Y grows downwards. Three pixels both ways are enough, two are
    // not: (102, 150) does nothing despite its long way down.
    const struct {
        QPointF to;
        LeftDrag action;
    } cases[] = {
        {{150, 130}, LeftDrag::Zoom}, {{103, 103}, LeftDrag::Zoom}, {{50, 60}, LeftDrag::Unzoom},
        {{97, 97}, LeftDrag::Unzoom}, {{150, 60}, LeftDrag::None},  {{50, 130}, LeftDrag::None},
        {{102, 150}, LeftDrag::None}, {{100, 100}, LeftDrag::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leftDragAction({100, 100}, c.to), c.action) << c.to.x() << "," << c.to.y();
}

TEST(ChartView, ZoomShowsTheDraggedPixelsAndPanFollowsTheMouse)
{
    // A plot of 100 x 50 pixels at (10, 20) showing X 0..1000 and Y 0..5.
    const QRectF plot(10, 20, 100, 50);
    // One pixel is worth 10 in X and 0.1 in Y.
    const ViewRanges view{{0, 1000}, {0, 5}};

    const std::optional<ViewRanges> zoomed = zoomedInto(view, plot, QRectF(QPointF(35, 30), QPointF(60, 50)));
    ASSERT_TRUE(zoomed);
    // Pixel 35 is 25 from the left edge, so 250. Y runs upwards: pixel 50 is 30 below the top, so
    // 5 - 3 = 2, and pixel 30 gives 4.
    EXPECT_DOUBLE_EQ(zoomed->x.min, 250);
    EXPECT_DOUBLE_EQ(zoomed->x.max, 500);
    EXPECT_DOUBLE_EQ(zoomed->y.min, 2);
    EXPECT_DOUBLE_EQ(zoomed->y.max, 4);

    // The mouse moves right and down: the picture follows, the view moves left and up.
    const std::optional<ViewRanges> moved = panned(view, plot, QPointF(10, -5));
    ASSERT_TRUE(moved);
    // X shifts against the offset, 10 pixels times -10; Y shifts with it, -5 times 0.1, because
    // values grow upwards and pixels downwards.
    EXPECT_DOUBLE_EQ(moved->x.min, -100);
    EXPECT_DOUBLE_EQ(moved->x.max, 900);
    EXPECT_DOUBLE_EQ(moved->y.min, -0.5);
    EXPECT_DOUBLE_EQ(moved->y.max, 4.5);

    // Nothing that cannot be shown.
    EXPECT_FALSE(zoomedInto(view, plot, QRectF(QPointF(35, 30), QPointF(35, 50))));
    // A thousand pixels are ten widths of the plot, which would carry the range past the largest
    // double.
    EXPECT_FALSE(panned({{-kMax / 2, kMax / 2}, {0, 1}}, plot, QPointF(-1000, 0)));
    // An empty plot has no pixels to convert with.
    EXPECT_FALSE(zoomedInto(view, QRectF(), QRectF(0, 0, 5, 5)));
}

}  // namespace
}  // namespace tsc
