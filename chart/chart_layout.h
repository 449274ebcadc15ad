// SPDX-License-Identifier: MIT
#pragma once
// Where everything around the line goes: the title box, the plotting area,
// the axis labels and the legend, for a chart of a given size. A pure
// function of its inputs. It formats only the legend entries that fit and a
// bounded number of axis labels, so its cost does not grow with the number
// of points.

#include <optional>
#include <span>
#include <vector>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "chart/series_points.h"
#include "model/number_format.h"

namespace tsc {

// Tick marks stand this far out of the plotting area.
inline constexpr double kTickLength = 4;

struct AxisLabel {
    double value = 0;
    double position = 0;  // x of the value on the bottom axis, y on the left axis
    QString text;
    QRectF box;  // where the text is drawn
};

struct LegendEntry {
    QColor color;
    QString text;
    QRectF mark;
    QRectF textBox;
};

struct ChartLayout {
    QRectF panel;
    QString title;
    QRectF titleBox;
    QRectF plotArea;
    std::vector<AxisLabel> bottomLabels;
    std::vector<AxisLabel> leftLabels;
    std::optional<QRectF> legend;  // none while the legend is hidden
    std::vector<LegendEntry> legendEntries;
};

struct ChartLayoutInput {
    QSizeF size;
    QFont font;
    QString title;
    std::span<const ChartPoint> points;
    QColor seriesColor;
    // The spans the axes show; an axis without one is not labelled.
    std::optional<ValueRange> xRange;
    std::optional<ValueRange> yRange;
    NumberFormat format;
};

ChartLayout layOutChart(const ChartLayoutInput& input);

}  // namespace tsc
