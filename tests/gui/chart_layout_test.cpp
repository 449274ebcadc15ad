// Where the chart puts its title, plotting area, labels and legend.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "chart_layout.h"
#include "fonts.h"

namespace tsc {
namespace {

const QColor kBlue(0, 0, 255);
constexpr QSizeF kWindowChart(409, 274);

std::vector<TChartPoint> Rising(std::size_t count)
{
    std::vector<TChartPoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(TChartPoint{200.0 + static_cast<double>(i), 1e-9 * static_cast<double>(i), QString(),
                                     kDefaultColor});
    return points;
}

TChartLayoutInput Input(std::span<const TChartPoint> points, std::optional<TValueRange> x = std::nullopt,
                        std::optional<TValueRange> y = std::nullopt)
{
    TChartLayoutInput input;
    input.Size = kWindowChart;
    input.Font = ChartFont();
    input.Title = QStringLiteral("ぐらふ");
    input.Points = points;
    input.SeriesColor = kBlue;
    input.XRange = x;
    input.YRange = y;
    return input;
}

TEST(ChartLayout, TheTitleBoxIsCentredAndAsWideAsTheTextAndAW)
{
    const TChartLayout layout = LayOutChart(Input({}));
    const QFontMetricsF metrics(ChartFont());
    EXPECT_EQ(layout.Title, QStringLiteral("ぐらふ"));
    EXPECT_NEAR(layout.TitleBox.width(),
                metrics.horizontalAdvance(QStringLiteral("ぐらふ")) + metrics.horizontalAdvance(u'W'), 2);
    EXPECT_NEAR(layout.TitleBox.center().x(), kWindowChart.width() / 2, 1);
    EXPECT_LT(layout.TitleBox.bottom(), layout.PlotArea.top());
}

TEST(ChartLayout, TheLegendListsTheFirstPointsAsTheyFitFromTenPercentDown)
{
    const double entries_that_fit = [] {
        const std::vector<TChartPoint> many = Rising(1000);
        return static_cast<double>(LayOutChart(Input(many)).LegendEntries.size());
    }();
    const struct {
        std::size_t points;
        std::size_t entries;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {1000, static_cast<std::size_t>(entries_that_fit)}};
    for (const auto& c : cases) {
        const std::vector<TChartPoint> points = Rising(c.points);
        const TChartLayout layout = LayOutChart(Input(points));
        EXPECT_EQ(layout.LegendEntries.size(), c.entries) << c.points << " points";
        EXPECT_EQ(layout.Legend.has_value(), c.points > 0);
        if (!layout.Legend)
            continue;
        EXPECT_EQ(layout.Legend->top(), std::round(kWindowChart.height() * 0.1));
        EXPECT_LE(layout.Legend->bottom(), kWindowChart.height());
        EXPECT_LT(layout.PlotArea.right(), layout.Legend->left()) << "the plotting area gives up the legend's width";
        for (const TLegendEntry& entry : layout.LegendEntries) {
            EXPECT_TRUE(layout.Legend->contains(entry.Mark));
            EXPECT_TRUE(layout.Legend->contains(entry.TextBox));
        }
    }
    // As many as fit: one more entry would cross the chart's bottom.
    const std::vector<TChartPoint> many = Rising(1000);
    const TChartLayout full = LayOutChart(Input(many));
    ASSERT_GE(full.LegendEntries.size(), 2u);
    const double entry_height = full.LegendEntries[1].TextBox.top() - full.LegendEntries[0].TextBox.top();
    EXPECT_GT(full.Legend->bottom() + entry_height, kWindowChart.height() - 1);
    EXPECT_GT(entries_that_fit, 10);
}

TEST(ChartLayout, LegendEntriesShowTheValueASpaceAndTheLabelInThePointsColour)
{
    std::vector<TChartPoint> points = {
        {200, 1.5, QString(), kDefaultColor},
        {201, 1234.5678, QString(), 0x000000FF},
        {202, 0.0004, QStringLiteral("a"), kDefaultColor},
        {203, -1e6, QString(), kDefaultColor},
    };
    TChartLayoutInput input = Input(points);
    const TChartLayout layout = LayOutChart(input);
    ASSERT_EQ(layout.LegendEntries.size(), 4u);
    EXPECT_EQ(layout.LegendEntries[0].Text, QStringLiteral("1.5 "));
    EXPECT_EQ(layout.LegendEntries[1].Text, QStringLiteral("1,234.568 "));
    EXPECT_EQ(layout.LegendEntries[2].Text, QStringLiteral("0 a"));
    EXPECT_EQ(layout.LegendEntries[3].Text, QStringLiteral("-1,000,000 "));
    EXPECT_EQ(layout.LegendEntries[0].Color, kBlue);
    EXPECT_EQ(layout.LegendEntries[1].Color, QColor(255, 0, 0));

    input.DecimalSeparator = ',';
    input.ThousandsSeparator = '.';
    EXPECT_EQ(LayOutChart(input).LegendEntries[1].Text, QStringLiteral("1.234,568 "));
}

TEST(ChartLayout, BottomLabelsMarkRoundValuesWithoutOverlapping)
{
    const std::vector<TChartPoint> points = Rising(3);
    const struct {
        TValueRange x;
        double step;  // the labelled values are multiples of it
    } cases[] = {{{200, 400}, 10}, {{200, 1200}, 100}, {{-0.5, 0.25}, 0.05}, {{0, 3e6}, 1e5}, {{299, 301}, 0.5}};
    for (const auto& c : cases) {
        const TChartLayout layout = LayOutChart(Input(points, c.x, TValueRange{0, 1}));
        const QRectF& plot = layout.PlotArea;
        ASSERT_GE(layout.BottomLabels.size(), 3u) << c.x.Max;
        for (std::size_t i = 0; i < layout.BottomLabels.size(); ++i) {
            const TAxisLabel& label = layout.BottomLabels[i];
            EXPECT_NEAR(std::remainder(label.Value, c.step), 0, c.step * 1e-9) << label.Value;
            EXPECT_GE(label.Position, plot.left());
            EXPECT_LE(label.Position, plot.right());
            EXPECT_TRUE(layout.Panel.contains(label.Box)) << label.Value;
            if (i > 0) {
                EXPECT_LT(layout.BottomLabels[i - 1].Box.right(), label.Box.left()) << label.Value;
            }
        }
    }
}

TEST(ChartLayout, ADefaultPressLabelsTemperaturesAndReadsZeroForEveryCurrent)
{
    const std::vector<TChartPoint> points = Rising(201);
    const TChartLayout layout = LayOutChart(Input(points, TValueRange{200, 400}, TValueRange{1.09e-18, 9.99e-9}));
    const QRectF& plot = layout.PlotArea;

    ASSERT_GE(layout.BottomLabels.size(), 3u);
    EXPECT_EQ(layout.BottomLabels.front().Text, QStringLiteral("200"));
    EXPECT_EQ(layout.BottomLabels.front().Position, plot.left());
    EXPECT_EQ(layout.BottomLabels.back().Text, QStringLiteral("400"));
    EXPECT_EQ(layout.BottomLabels.back().Position, plot.right());

    ASSERT_GE(layout.LeftLabels.size(), 2u);
    for (std::size_t i = 0; i < layout.LeftLabels.size(); ++i) {
        const TAxisLabel& label = layout.LeftLabels[i];
        EXPECT_EQ(label.Text, QStringLiteral("0")) << label.Value;
        EXPECT_GE(label.Position, plot.top());
        EXPECT_LE(label.Position, plot.bottom());
        EXPECT_LE(label.Box.right(), plot.left());
        if (i > 0) {
            EXPECT_LT(label.Position, layout.LeftLabels[i - 1].Position) << "higher values higher up";
        }
    }
    for (const TLegendEntry& entry : layout.LegendEntries)
        EXPECT_EQ(entry.Text, QStringLiteral("0 "));
}

TEST(ChartLayout, AnyInputGivesAPlottingAreaInsideTheChart)
{
    const std::vector<TChartPoint> points = Rising(5);
    const struct {
        QSizeF size;
        std::optional<TValueRange> x, y;
        bool labelled;
    } cases[] = {
        {kWindowChart, std::nullopt, std::nullopt, false},  // an empty series: the outline only
        {kWindowChart, TValueRange{299, 301}, TValueRange{-1, 1}, true},
        {kWindowChart, TValueRange{-1e20, 1e20}, TValueRange{-8e307, 8e307}, true},
        {kWindowChart, TValueRange{1, 1 + 1e-15}, TValueRange{0, 1}, true},  // the ends only
        {QSizeF(40, 30), TValueRange{200, 400}, TValueRange{0, 1}, true},
        {QSizeF(0, 0), TValueRange{200, 400}, TValueRange{0, 1}, true},
    };
    for (const auto& c : cases) {
        TChartLayoutInput input = Input(points, c.x, c.y);
        input.Size = c.size;
        const TChartLayout layout = LayOutChart(input);
        EXPECT_GE(layout.PlotArea.width(), 1) << c.size.width();
        EXPECT_GE(layout.PlotArea.height(), 1) << c.size.width();
        EXPECT_EQ(layout.BottomLabels.empty(), !c.labelled);
        EXPECT_EQ(layout.LeftLabels.empty(), !c.labelled);
        for (const TAxisLabel& label : layout.BottomLabels)
            EXPECT_TRUE(std::isfinite(label.Position));
        if (c.size == kWindowChart) {
            EXPECT_TRUE(layout.Panel.contains(layout.PlotArea));
            EXPECT_GT(layout.PlotArea.width(), kWindowChart.width() / 4);
        }
    }
}

}  // namespace
}  // namespace tsc
