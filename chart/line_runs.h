// SPDX-License-Identifier: MIT
#pragma once
// The pieces of line a series draws. The line joins the points in their
// stored order, and no segment leads into or out of a point whose X or Y is
// infinite or NaN: the line breaks there. A run holds consecutive joined
// points, so a series whose points are all finite draws one run through all
// of them.

#include <span>
#include <vector>

#include <QList>
#include <QPointF>

#include "chart/series_points.h"

namespace tsc {

// Each run holds at least two points.
using LineRun = QList<QPointF>;

std::vector<LineRun> lineRuns(std::span<const ChartPoint> points);

}  // namespace tsc
