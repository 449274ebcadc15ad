#pragma once
// A line series of the chart: the point store, which decides the order of
// the points, and its drawing, which is redone in one go after each change.

#include <span>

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
    // Adds its drawing to `chart`, on the two axes, which it keeps spanning its points.
    TLineSeries(QChart& chart, QValueAxis& x_axis, QValueAxis& y_axis, QObject* parent);

    // Adds the points as AddXY one by one would, then redraws once.
    void AddAll(std::span<const TChartPoint> points);
    void Clear();

    const TSeriesPoints& Points() const { return points_; }
    QLineSeries& Drawing() { return *drawing_; }

private:
    void Redraw();
    void FitAxes();

    TSeriesPoints points_;
    QLineSeries* drawing_;  // owned by the chart
    QValueAxis& x_axis_;
    QValueAxis& y_axis_;
};

}  // namespace tsc
