// SPDX-License-Identifier: MIT
#pragma once
// A line series of the chart: the point store, which decides the order of
// the points, and its drawing, which is redone in one go after each change.

#include <span>
#include <vector>

#include <QColor>
#include <QObject>

#include "chart/line_runs.h"
#include "chart/series_points.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace tsc {

class LineSeries : public QObject {
    Q_OBJECT
public:
    // Adds its drawing to `chart`, on the two axes.
    LineSeries(QChart& chart, QValueAxis& xAxis, QValueAxis& yAxis, QObject* parent);

    // Adds the points as addXY one by one would, then redraws once.
    void addAll(std::span<const ChartPoint> points);
    void clear();

    const SeriesPoints& points() const { return points_; }
    QColor seriesColor() const { return color_; }

    // The line through the first run of points (see lineRuns): while every
    // point is finite, the whole line.
    QLineSeries& drawing() { return *drawings_.front(); }

signals:
    // The points have changed; the drawing follows right after, so that
    // whatever the chart sets up for the new points applies to the new line
    // the first time it is laid out. A line left without points is emptied
    // just before.
    void pointsChanged();

private:
    void redraw();
    void replaceDrawings(const std::vector<LineRun>& runs);
    QLineSeries* newDrawing();

    SeriesPoints points_;
    QColor color_;
    QChart& chart_;
    QValueAxis& xAxis_;
    QValueAxis& yAxis_;
    std::vector<QLineSeries*> drawings_;  // owned by the chart; at least one
};

}  // namespace tsc
