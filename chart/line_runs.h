#pragma once
// The pieces of line a series draws. The line joins the points in their
// stored order; the segment into a point is drawn in that point's colour,
// and no segment leads into or out of a point whose X or Y is infinite or
// NaN: the line breaks there. A run holds consecutive points joined in one
// colour, so a series whose points are all finite and of the series colour
// draws one run through all of them.

#include <span>
#include <vector>

#include <QColor>
#include <QList>
#include <QPointF>

#include "chart/series_points.h"

namespace tsc {

struct LineRun {
    QColor color;
    QList<QPointF> points;  // at least two
};

// The colour a point is drawn in: its own, or the series colour for kDefaultColor.
QColor pointColor(Color color, const QColor& seriesColor);

std::vector<LineRun> lineRuns(std::span<const ChartPoint> points, const QColor& seriesColor);

}  // namespace tsc
