// SPDX-License-Identifier: MIT
// Where the chart puts its title, plotting area, labels and legend.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "chart/chart_layout.h"
#include "chart/fonts.h"

namespace tsc {
namespace {

// Feeds made-up inputs to layOutChart and checks the rectangles, labels and legend entries it
// returns, with no window and no painting. The tests build points with rising or by hand, wrap
// them in layoutInput and pass the result on. Since text sizes depend on the font, most positions
// are compared with other parts of the same layout or with font metrics, not with fixed pixels.
// Points travel as a span, so the vector behind them has to live until the layout is done.
const QColor kBlue(0, 0, 255);
constexpr QSizeF kWindowChart(409, 274);
// What the legend keeps clear at the chart's bottom: the bevel and the margin.
constexpr double kBottomInset = 5;

// X climbs by 1 from 200 and Y by 1e-9 from 0: rising(3) gives (200, 0), (201, 1e-9), (202, 2e-9).
// Even 1000 points stay below 1e-6, so at three decimals their legend texts are the same.
std::vector<ChartPoint> rising(std::size_t count)
{
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(ChartPoint{200.0 + static_cast<double>(i), 1e-9 * static_cast<double>(i)});
    return points;
}

// The input refers to the caller's points, so pass a vector that outlives it. The ranges are not
// derived from the points; left out, they stay empty and the axes get no labels.
ChartLayoutInput layoutInput(std::span<const ChartPoint> points, std::optional<ValueRange> x = std::nullopt,
                             std::optional<ValueRange> y = std::nullopt)
{
    // The number format keeps its default, which the legend test expects to be a decimal point
    // with commas between thousands.
    ChartLayoutInput input;
    input.size = kWindowChart;
    input.font = chartFont();
    input.title = QStringLiteral("ぐらふ");
    input.points = points;
    input.seriesColor = kBlue;
    input.xRange = x;
    input.yRange = y;
    return input;
}

TEST(ChartLayout, TheTitleBoxIsCentredAndAsWideAsTheTextAndAW)
{
    const ChartLayout layout = layOutChart(layoutInput({}));
    const QFontMetricsF metrics(chartFont());
    EXPECT_EQ(layout.title, QStringLiteral("ぐらふ"));
    // Two pixels of tolerance leave room for rounding the box to whole pixels.
    EXPECT_NEAR(layout.titleBox.width(),
                metrics.horizontalAdvance(QStringLiteral("ぐらふ")) + metrics.horizontalAdvance(u'W'), 2);
    EXPECT_NEAR(layout.titleBox.center().x(), kWindowChart.width() / 2, 1);
    EXPECT_LT(layout.titleBox.bottom(), layout.plotArea.top());
}

TEST(ChartLayout, TheLegendListsTheFirstPointsAsTheyFitFromTenPercentDown)
{
    // How many entries fit depends on the font's height, so the number is measured here instead of
    // written down. The checks after the loop pin it down.
    const double entriesThatFit = [] {
        const std::vector<ChartPoint> many = rising(1000);
        return static_cast<double>(layOutChart(layoutInput(many)).legendEntries.size());
    }();
    const struct {
        std::size_t points;
        std::size_t entries;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {1000, static_cast<std::size_t>(entriesThatFit)}};
    for (const auto& c : cases) {
        const std::vector<ChartPoint> points = rising(c.points);
        const ChartLayout layout = layOutChart(layoutInput(points));
        EXPECT_EQ(layout.legendEntries.size(), c.entries) << c.points << " points";
        EXPECT_EQ(layout.legend.has_value(), c.points > 0);
        if (!layout.legend)
            continue;
        // A tenth of 274 is 27.4, so the legend starts at 27; its bottom may reach 274 - 5 = 269
        // at most.
        EXPECT_EQ(layout.legend->top(), std::round(kWindowChart.height() * 0.1));
        EXPECT_LE(layout.legend->bottom(), kWindowChart.height() - kBottomInset);
        EXPECT_LT(layout.plotArea.right(), layout.legend->left()) << "the plotting area gives up the legend's width";
        for (const LegendEntry& entry : layout.legendEntries) {
            EXPECT_TRUE(layout.legend->contains(entry.mark));
            EXPECT_TRUE(layout.legend->contains(entry.textBox));
        }
    }
    // As many as fit: one more entry would reach into the bevel and margin.
    const std::vector<ChartPoint> many = rising(1000);
    const ChartLayout full = layOutChart(layoutInput(many));
    // The row height below is read from the first two entries, so both must exist.
    ASSERT_GE(full.legendEntries.size(), 2u);
    const double entryHeight = full.legendEntries[1].textBox.top() - full.legendEntries[0].textBox.top();
    // Together with the upper bound in the loop this fixes the count: the legend ends at or above
    // 269, and one row more would pass it.
    EXPECT_GT(full.legend->bottom() + entryHeight, kWindowChart.height() - kBottomInset);
    EXPECT_GT(entriesThatFit, 10);
}

TEST(ChartLayout, LegendEntriesShowTheValueAndASpaceInTheSeriesColour)
{
    std::vector<ChartPoint> points = {{200, 1.5}, {201, 1234.5678}, {202, 0.0004}, {203, -1e6}};
    ChartLayoutInput input = layoutInput(points);
    const ChartLayout layout = layOutChart(input);
    ASSERT_EQ(layout.legendEntries.size(), 4u);
    // The text is the point's Y value, not its X, followed by one space.
    EXPECT_EQ(layout.legendEntries[0].text, QStringLiteral("1.5 "));
    EXPECT_EQ(layout.legendEntries[1].text, QStringLiteral("1,234.568 "));
    EXPECT_EQ(layout.legendEntries[2].text, QStringLiteral("0 "));
    EXPECT_EQ(layout.legendEntries[3].text, QStringLiteral("-1,000,000 "));
    for (const LegendEntry& entry : layout.legendEntries)
        EXPECT_EQ(entry.color, kBlue);

    // The decimal mark comes first, the thousands separator second. The input still refers to the
    // same points, so just the separators change.
    input.format = NumberFormat{',', '.'};
    EXPECT_EQ(layOutChart(input).legendEntries[1].text, QStringLiteral("1.234,568 "));
}

TEST(ChartLayout, BottomLabelsMarkRoundValuesWithoutOverlapping)
{
    // These points lie outside several of the ranges below; the labels have to follow the range
    // that is passed in.
    const std::vector<ChartPoint> points = rising(3);
    const struct {
        ValueRange x;
        double step;  // the labelled values are multiples of it
    } cases[] = {{{200, 400}, 10}, {{200, 1200}, 100}, {{-0.5, 0.25}, 0.05}, {{0, 3e6}, 1e5}, {{299, 301}, 0.5}};
    for (const auto& c : cases) {
        const ChartLayout layout = layOutChart(layoutInput(points, c.x, ValueRange{0, 1}));
        const QRectF& plot = layout.plotArea;
        ASSERT_GE(layout.bottomLabels.size(), 3u) << c.x.max;
        for (std::size_t i = 0; i < layout.bottomLabels.size(); ++i) {
            const AxisLabel& label = layout.bottomLabels[i];
            // The remainder is the signed distance to the nearest multiple, so a value a hair
            // below a multiple passes too, where fmod would return almost a whole step. Labels may
            // be sparser than c.step: one every 50 also passes for 10.
            EXPECT_NEAR(std::remainder(label.value, c.step), 0, c.step * 1e-9) << label.value;
            EXPECT_GE(label.position, plot.left());
            EXPECT_LE(label.position, plot.right());
            EXPECT_TRUE(layout.panel.contains(label.box)) << label.value;
            // Neighbours are enough: if each box ends before the next begins, no two boxes
            // overlap.
            if (i > 0) {
                EXPECT_LT(layout.bottomLabels[i - 1].box.right(), label.box.left()) << label.value;
            }
        }
    }
}

TEST(ChartLayout, ADefaultPressLabelsTemperaturesAndReadsZeroForEveryCurrent)
{
    const std::vector<ChartPoint> points = rising(201);
    // The Y range ends just below 1e-8, far under the three decimals a label shows, so its labels
    // read 0 although their values differ.
    const ChartLayout layout = layOutChart(layoutInput(points, ValueRange{200, 400}, ValueRange{1.09e-18, 9.99e-9}));
    const QRectF& plot = layout.plotArea;

    ASSERT_GE(layout.bottomLabels.size(), 3u);
    EXPECT_EQ(layout.bottomLabels.front().text, QStringLiteral("200"));
    // Compared exactly: a tick on the range's end belongs on the edge itself, not a rounding error
    // beside it.
    EXPECT_EQ(layout.bottomLabels.front().position, plot.left());
    EXPECT_EQ(layout.bottomLabels.back().text, QStringLiteral("400"));
    EXPECT_EQ(layout.bottomLabels.back().position, plot.right());

    ASSERT_GE(layout.leftLabels.size(), 2u);
    for (std::size_t i = 0; i < layout.leftLabels.size(); ++i) {
        const AxisLabel& label = layout.leftLabels[i];
        EXPECT_EQ(label.text, QStringLiteral("0")) << label.value;
        EXPECT_GE(label.position, plot.top());
        EXPECT_LE(label.position, plot.bottom());
        EXPECT_LE(label.box.right(), plot.left());
        // Labels come in ascending order of value while pixel positions grow downwards, so each
        // position must be smaller than the one before.
        if (i > 0) {
            EXPECT_LT(label.position, layout.leftLabels[i - 1].position) << "higher values higher up";
        }
    }
    for (const LegendEntry& entry : layout.legendEntries)
        EXPECT_EQ(entry.text, QStringLiteral("0 "));
}

TEST(ChartLayout, AnyInputGivesAPlottingAreaInsideTheChart)
{
    const std::vector<ChartPoint> points = rising(5);
    const struct {
        QSizeF size;
        std::optional<ValueRange> x, y;
        bool labelled;
    } cases[] = {
        {kWindowChart, std::nullopt, std::nullopt, false},  // an empty series: the outline only
        {kWindowChart, ValueRange{299, 301}, ValueRange{-1, 1}, true},
        {kWindowChart, ValueRange{-1e20, 1e20}, ValueRange{-8e307, 8e307}, true},
        {kWindowChart, ValueRange{1, 1 + 1e-15}, ValueRange{0, 1}, true},  // the ends only
        {QSizeF(40, 30), ValueRange{200, 400}, ValueRange{0, 1}, true},
        {QSizeF(0, 0), ValueRange{200, 400}, ValueRange{0, 1}, true},
    };
    // The Y range of ±8e307 spans 1.6e308, just under the largest double, so arithmetic that
    // widens it carelessly would overflow.
    for (const auto& c : cases) {
        ChartLayoutInput input = layoutInput(points, c.x, c.y);
        input.size = c.size;
        const ChartLayout layout = layOutChart(input);
        // At least one pixel is kept even for a chart of size 0 x 0, so that mapping values to
        // pixels has something to divide by.
        EXPECT_GE(layout.plotArea.width(), 1) << c.size.width();
        EXPECT_GE(layout.plotArea.height(), 1) << c.size.width();
        EXPECT_EQ(layout.bottomLabels.empty(), !c.labelled);
        EXPECT_EQ(layout.leftLabels.empty(), !c.labelled);
        for (const AxisLabel& label : layout.bottomLabels)
            EXPECT_TRUE(std::isfinite(label.position));
        // Charts of 40 x 30 and 0 x 0 have no room for the margins, so containment and a fair
        // share of the width are asked of the normal size alone.
        if (c.size == kWindowChart) {
            EXPECT_TRUE(layout.panel.contains(layout.plotArea));
            EXPECT_GT(layout.plotArea.width(), kWindowChart.width() / 4);
        }
    }
}

}  // namespace
}  // namespace tsc
