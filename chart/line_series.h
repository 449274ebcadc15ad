#pragma once
// A line series of the chart: the point store, which decides the order of
// the points, and its drawing, which is redone in one go after each change.

#include <span>
#include <vector>

#include <QColor>
#include <QObject>

#include "series_points.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace tsc {

class TLineSeries : public QObject {
    Q_OBJECT
public:
    // Adds its drawing to `chart`, on the two axes.
    TLineSeries(QChart& chart, QValueAxis& x_axis, QValueAxis& y_axis, QObject* parent);

    // Adds the points as AddXY one by one would, then redraws once.
    void AddAll(std::span<const TChartPoint> points);
    void Clear();

    const TSeriesPoints& Points() const { return points_; }
    QColor SeriesColor() const { return color_; }

    // The line through the first run of points (see LineRuns): while every
    // point is finite and drawn in the series colour, the whole line.
    QLineSeries& Drawing() { return *drawings_.front(); }

signals:
    // The points have changed; the drawing follows right after, so that
    // whatever the chart sets up for the new points applies to the new line
    // the first time it is laid out.
    void PointsChanged();

private:
    void Redraw();
    QLineSeries* NewDrawing();

    TSeriesPoints points_;
    QColor color_;
    QChart& chart_;
    QValueAxis& x_axis_;
    QValueAxis& y_axis_;
    std::vector<QLineSeries*> drawings_;  // owned by the chart; at least one
};

}  // namespace tsc
