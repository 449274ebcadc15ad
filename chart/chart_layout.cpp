// SPDX-License-Identifier: MIT
#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFontMetricsF>

#include "chart/axis_scale.h"
#include "chart/chart_number_format.h"
#include "chart/line_runs.h"

namespace tsc {
namespace {

constexpr double kBevel = 1;     // the panel's raised edge
constexpr double kMargin = 4;    // between the edge and what is inside
constexpr double kTitleGap = 6;  // between the title box and the plotting area
constexpr double kTick = kTickLength;
constexpr double kLabelGap = 2;       // between a tick mark and its label
constexpr double kLabelSpacing = 6;   // at least this much between two bottom labels
constexpr double kLegendGap = 6;      // between the plotting area and the legend
constexpr double kLegendPadding = 3;  // inside the legend's frame
constexpr double kMarkWidth = 10;
constexpr double kMarkHeight = 6;
constexpr double kMarkGap = 4;  // between a legend mark and its text
constexpr int kMaxLabels = 50;

struct AxisSpan {
    ValueRange range;
    double from = 0;  // pixel of Range.Min
    double to = 0;    // pixel of Range.Max
    double at(double value) const { return from + (value - range.min) / (range.max - range.min) * (to - from); }
};

class Texts {
public:
    explicit Texts(const ChartLayoutInput& input) : input_(input), metrics_(input.font) {}

    QString number(double value) const { return QString::fromStdString(formatChartNumber(value, input_.format)); }
    double width(const QString& text) const { return std::ceil(metrics_.horizontalAdvance(text)); }
    double height() const { return std::ceil(metrics_.height()); }

private:
    const ChartLayoutInput& input_;
    QFontMetricsF metrics_;
};

// The values to label: multiples of the finest nice step whose labels stay
// `spacing(labels)` pixels apart; the two ends when no multiple fits.
std::vector<double> labelledValues(const AxisSpan& axis,
                                   const std::function<double(const std::vector<double>&)>& spacing)
{
    const double span = axis.range.max - axis.range.min;
    const double length = std::fabs(axis.to - axis.from);
    std::optional<double> step = niceStepAtLeast(span / kMaxLabels);
    for (int attempt = 0; step && attempt < 64; ++attempt, step = nextNiceStep(*step)) {
        if (span / *step + 1 > kMaxLabels)  // more multiples than labels allowed
            continue;
        const std::vector<double> ticks = axisTicks(axis.range, *step, kMaxLabels);
        if (ticks.empty())
            break;
        if (ticks.size() == 1 || *step / span * length >= spacing(ticks))
            return ticks;
    }
    std::vector<double> ends{axis.range.min, axis.range.max};
    if (length < spacing(ends))
        ends.pop_back();
    return ends;
}

std::vector<AxisLabel> leftLabels(const Texts& texts, const AxisSpan& axis)
{
    const double height = texts.height();
    std::vector<AxisLabel> labels;
    for (double value : labelledValues(axis, [&](const std::vector<double>&) { return height + 2; }))
        labels.push_back(AxisLabel{value, std::round(axis.at(value)), texts.number(value), {}});
    return labels;
}

std::vector<AxisLabel> bottomLabels(const Texts& texts, const AxisSpan& axis)
{
    const auto widest = [&](const std::vector<double>& values) {
        double width = 0;
        for (double value : values)
            width = std::max(width, texts.width(texts.number(value)));
        return width + kLabelSpacing;
    };
    std::vector<AxisLabel> labels;
    for (double value : labelledValues(axis, widest))
        labels.push_back(AxisLabel{value, std::round(axis.at(value)), texts.number(value), {}});
    return labels;
}

double widestText(const Texts& texts, const std::vector<AxisLabel>& labels)
{
    double width = 0;
    for (const AxisLabel& label : labels)
        width = std::max(width, texts.width(label.text));
    return width;
}

// Moves `box` horizontally into [left, right] as far as it fits.
QRectF keptWithin(QRectF box, double left, double right)
{
    if (box.right() > right)
        box.moveRight(right);
    if (box.left() < left)
        box.moveLeft(left);
    return box;
}

// The legend's top edge, at 10 % of the chart's height.
double legendTop(double chartHeight) { return std::round(chartHeight * 0.10); }

}  // namespace

ChartLayout layOutChart(const ChartLayoutInput& input)
{
    const Texts texts(input);
    const double width = input.size.width();
    const double height = input.size.height();
    const double textHeight = texts.height();
    const double innerLeft = kBevel + kMargin;
    const double innerRight = width - kBevel - kMargin;

    ChartLayout layout;
    layout.panel = QRectF(0, 0, width, height);

    layout.title = input.title;
    const double titleWidth = texts.width(input.title) + texts.width(QStringLiteral("W"));
    layout.titleBox = QRectF(std::round((width - titleWidth) / 2), kBevel + kMargin - 1, titleWidth, textHeight + 2);

    const double plotTop = layout.titleBox.bottom() + kTitleGap;
    const double plotBottom = std::max(plotTop + 1, height - kBevel - kMargin - textHeight - kLabelGap - kTick);

    // The left labels first: their places depend only on the height, and
    // their width decides where the plotting area starts.
    if (input.yRange)
        layout.leftLabels = leftLabels(texts, AxisSpan{*input.yRange, plotBottom, plotTop});
    const double leftLabelWidth = std::min(widestText(texts, layout.leftLabels), width / 3);

    // The legend, from the first point down as far as entries fit.
    double plotRightLimit = innerRight;
    if (!input.points.empty()) {
        const double top = legendTop(height);
        const double entryHeight = textHeight + 2;
        const double frame = 1 + kLegendPadding;
        const double room = height - kBevel - kMargin - top - 2 * frame;
        const auto fit = static_cast<std::size_t>(std::max(0.0, std::floor(room / entryHeight)));
        const std::size_t count = std::min(fit, input.points.size());
        double textWidth = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const ChartPoint& point = input.points[i];
            LegendEntry entry;
            entry.color = input.seriesColor;
            // The entry's label part is empty: the value and the space before it.
            entry.text = texts.number(point.y) + u' ';
            textWidth = std::max(textWidth, texts.width(entry.text));
            layout.legendEntries.push_back(std::move(entry));
        }
        if (count > 0) {
            const double legendWidth = std::min(2 * frame + kMarkWidth + kMarkGap + textWidth, width / 2);
            const QRectF legend(innerRight - legendWidth, top, legendWidth,
                                2 * frame + static_cast<double>(count) * entryHeight);
            for (std::size_t i = 0; i < count; ++i) {
                LegendEntry& entry = layout.legendEntries[i];
                const double entryTop = legend.top() + frame + static_cast<double>(i) * entryHeight;
                entry.mark = QRectF(legend.left() + frame, entryTop + std::round((entryHeight - kMarkHeight) / 2),
                                    kMarkWidth, kMarkHeight);
                entry.textBox = QRectF(entry.mark.right() + kMarkGap, entryTop,
                                       legend.right() - frame - entry.mark.right() - kMarkGap, entryHeight);
            }
            layout.legend = legend;
            plotRightLimit = legend.left() - kLegendGap;
        }
    }

    // The outer bottom labels are centred on the ends of the axis: room for
    // half of each beside the plotting area.
    double halfFirst = 0, halfLast = 0;
    if (input.xRange) {
        halfFirst = std::min(texts.width(texts.number(input.xRange->min)) / 2, width / 6);
        halfLast = std::min(texts.width(texts.number(input.xRange->max)) / 2, width / 6);
    }
    const double plotLeft = std::round(std::max(innerLeft + leftLabelWidth + kLabelGap + kTick, innerLeft + halfFirst));
    const double plotRight = std::round(std::max(plotLeft + 1, plotRightLimit - std::max(0.0, halfLast - kLegendGap)));
    layout.plotArea = QRectF(plotLeft, plotTop, plotRight - plotLeft, plotBottom - plotTop);

    for (AxisLabel& label : layout.leftLabels) {
        const double labelWidth = texts.width(label.text);
        label.box =
            QRectF(plotLeft - kTick - kLabelGap - labelWidth, label.position - textHeight / 2, labelWidth, textHeight);
    }
    if (input.xRange) {
        layout.bottomLabels = bottomLabels(texts, AxisSpan{*input.xRange, plotLeft, plotRight});
        const double rightEdge = layout.legend ? layout.legend->left() - 1 : width - kBevel;
        for (AxisLabel& label : layout.bottomLabels) {
            const double labelWidth = texts.width(label.text);
            label.box = keptWithin(
                QRectF(label.position - labelWidth / 2, plotBottom + kTick + kLabelGap, labelWidth, textHeight), kBevel,
                rightEdge);
        }
    }
    return layout;
}

}  // namespace tsc
