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

#include "series_points.h"

namespace tsc {

// Tick marks stand this far out of the plotting area.
inline constexpr double kTickLength = 4;

struct TAxisLabel {
    double Value = 0;
    double Position = 0;  // x of the value on the bottom axis, y on the left axis
    QString Text;
    QRectF Box;  // where the text is drawn
};

struct TLegendEntry {
    QColor Color;
    QString Text;
    QRectF Mark;
    QRectF TextBox;
};

struct TChartLayout {
    QRectF Panel;
    QString Title;
    QRectF TitleBox;
    QRectF PlotArea;
    std::vector<TAxisLabel> BottomLabels;
    std::vector<TAxisLabel> LeftLabels;
    std::optional<QRectF> Legend;  // none while the legend is hidden
    std::vector<TLegendEntry> LegendEntries;
};

struct TChartLayoutInput {
    QSizeF Size;
    QFont Font;
    QString Title;
    std::span<const TChartPoint> Points;
    QColor SeriesColor;
    // The spans the axes show; an axis without one is not labelled.
    std::optional<TValueRange> XRange;
    std::optional<TValueRange> YRange;
    char DecimalSeparator = '.';
    char ThousandsSeparator = ',';
};

TChartLayout LayOutChart(const TChartLayoutInput& input);

}  // namespace tsc
