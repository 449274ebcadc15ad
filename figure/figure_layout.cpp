// SPDX-License-Identifier: MIT
#include "figure/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QFontMetricsF>
#include <QString>

#include "figure/figure_font.h"

namespace tsc::figure {
namespace {

// About one tick per this many pixels of an axis.
constexpr double kPixelsPerXTick = 110;
constexpr double kPixelsPerYTick = 90;

// The size at which figureScale is 1.
constexpr double kDefaultWidth = 800;
constexpr double kDefaultHeight = 500;

// Below this share of the data's top, negative values show: the axis goes
// down for them. Above it, a background fitted a rounding error below zero
// would take a whole tick step under the curve.
constexpr double kVisiblyNegative = 0.01;

// Of the data's span, left between their extremes and the frame, so that a
// peak whose top is a tick does not run along the frame's edge.
constexpr double kYMargin = 0.02;

// A tick a rounding error outside the range still belongs on the axis.
constexpr double kOnRange = 1e-9;

AxisScale scaleCovering(double low, double high, int target)
{
    std::vector<double> ticks = niceTicks(low, high, target);
    if (ticks.empty())  // a bound past the doubles
        ticks = niceTicks(0, 1, target);
    AxisScale scale;
    scale.low = ticks.front();
    scale.high = ticks.back();
    scale.step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    scale.ticks = ticks;
    return scale;
}

AxisScale xScale(std::span<const Series> series, int target)
{
    if (series.empty())
        return scaleCovering(0, 1, target);
    double low = series.front().envelope.xMin();
    double high = series.front().envelope.xMax();
    for (const Series& one : series) {
        low = std::min(low, one.envelope.xMin());
        high = std::max(high, one.envelope.xMax());
    }
    if (low == high)
        return scaleCovering(low, high, target);
    AxisScale scale = scaleCovering(low, high, target);
    const double slack = scale.step * kOnRange;
    std::erase_if(scale.ticks, [&](double tick) { return tick < low - slack || tick > high + slack; });
    scale.low = low;
    scale.high = high;
    return scale;
}

AxisScale yScale(std::span<const Series> series, int target, bool fromZero)
{
    std::optional<ValueRange> range;
    for (const Series& one : series) {
        const std::optional<ValueRange> own = one.envelope.yRange();
        if (!own)
            continue;
        if (!range)
            range = own;
        range->low = std::min(range->low, own->low);
        range->high = std::max(range->high, own->high);
    }
    // The current's zero stays on the axis, so heights compare by eye; the
    // ticks just cover the data, the legend finds its own corner.
    double low = range ? std::min(range->low, 0.0) : 0.0;
    const double high = range ? std::max(range->high, 0.0) : 1.0;
    if (low < 0 && high > 0 && low > -kVisiblyNegative * high)
        low = 0;
    if (!fromZero && range)
        return scaleCovering(range->low, range->high, target);
    const double margin = kYMargin * (high / 2 - low / 2);  // halves: a span past the doubles
    return scaleCovering(low < 0 ? low - 2 * margin : low,
                         std::min(high + 2 * margin, std::numeric_limits<double>::max()), target);
}

// Where `value` lies from `low` to `high`, 0 to 1; in halves where the
// span is past the doubles.
double fractionAlong(double value, double low, double high)
{
    if (std::isfinite(high - low))
        return (value - low) / (high - low);
    return (value / 2 - low / 2) / (high / 2 - low / 2);
}

double widestLabel(const QFontMetricsF& metrics, const AxisScale& scale, bool prefixed)
{
    const AxisReading reading = axisReading(scale.step, prefixed);
    double widest = 0;
    for (double tick : scale.ticks)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(tickNumber(tick, reading))));
    return widest;
}

}  // namespace

double FigureLayout::pixelX(double value) const
{
    return frame.left() + fractionAlong(value, x.low, x.high) * frame.width();
}

double FigureLayout::pixelY(double value) const
{
    return frame.bottom() - fractionAlong(value, y.low, y.high) * frame.height();
}

double figureScale(int width, int height)
{
    return std::max(kSmallestScale, std::min(width / kDefaultWidth, height / kDefaultHeight));
}

double scaleFittingPanel(int height)
{
    // The text's height grows about in proportion to the scale.
    const QFontMetricsF labels(figureFont(kLabelPixels));
    const QFontMetricsF titles(figureFont(kTitlePixels));
    const double around = 2 * kMargin + kTickLength + kLabelGap + kTitleGap + 1.5 * labels.height() + titles.height();
    return height / (2 * around);
}

FigureLayout layoutFigure(const FigureOptions& options, std::span<const Series> series)
{
    return layoutFigure(options, series, figureScale(options.width, options.height));
}

FigureLayout layoutFigure(const FigureOptions& options, std::span<const Series> series, double scale)
{
    FigureLayout layout;
    layout.scale = scale;
    layout.x = xScale(series, std::max(2, static_cast<int>(options.width / (kPixelsPerXTick * scale))));
    const QFontMetricsF labels(figureFont(kLabelPixels * scale));
    const QFontMetricsF titles(figureFont(kTitlePixels * scale));
    const double margin = kMargin * scale;
    const double tickLength = kTickLength * scale;
    const double labelGap = kLabelGap * scale;
    const double titleGap = kTitleGap * scale;
    layout.y =
        yScale(series, std::max(2, static_cast<int>(options.height / (kPixelsPerYTick * scale))), options.yFromZero);

    const double yLabelWidth = widestLabel(labels, layout.y, !options.yUnit.empty());
    const double xLabelWidth = widestLabel(labels, layout.x, false);

    const double left = margin + titles.height() + titleGap + yLabelWidth + labelGap + tickLength;
    const double bottom = margin + titles.height() + titleGap + labels.height() + labelGap + tickLength;
    // The top and right labels are centred on the frame's edges.
    const double top = margin + labels.height() / 2;
    const double right = margin + xLabelWidth / 2;

    const double frameLeft = std::ceil(left) + 0.5;
    const double frameTop = std::ceil(top) + 0.5;
    const double frameRight = std::floor(options.width - right) + 0.5;
    const double frameBottom = std::floor(options.height - bottom) + 0.5;
    layout.frame = QRectF(QPointF(frameLeft, frameTop), QPointF(frameRight, frameBottom));
    return layout;
}

}  // namespace tsc::figure
