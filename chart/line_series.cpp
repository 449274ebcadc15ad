#include "line_series.h"

#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

#include "line_runs.h"

namespace tsc {

TLineSeries::TLineSeries(QChart& chart, QValueAxis& x_axis, QValueAxis& y_axis, QObject* parent)
    : QObject(parent), color_(0, 0, 255), chart_(chart), x_axis_(x_axis), y_axis_(y_axis)
{
    drawings_.push_back(NewDrawing());
    drawings_.front()->setObjectName(QStringLiteral("Series1"));
}

QLineSeries* TLineSeries::NewDrawing()
{
    auto* drawing = new QLineSeries;
    drawing->setPointsVisible(false);
    chart_.addSeries(drawing);
    drawing->attachAxis(&x_axis_);
    drawing->attachAxis(&y_axis_);
    // After the chart has applied its theme, which would widen the pen.
    drawing->setPen(QPen(color_, 1, Qt::SolidLine));
    return drawing;
}

void TLineSeries::AddAll(std::span<const TChartPoint> points)
{
    if (points.empty())
        return;
    points_.AddAll(points);
    Redraw();
}

void TLineSeries::Clear()
{
    points_.Clear();
    Redraw();
}

// Qt Charts spends linear time on every appended point, so each drawing is
// only ever replaced as a whole. Points of the series colour, all finite,
// make one run: one drawing, one replace.
void TLineSeries::Redraw()
{
    emit PointsChanged();
    std::vector<TLineRun> runs = LineRuns(points_.All(), color_);

    while (drawings_.size() > std::max<std::size_t>(runs.size(), 1)) {
        chart_.removeSeries(drawings_.back());
        delete drawings_.back();
        drawings_.pop_back();
    }
    while (drawings_.size() < runs.size())
        drawings_.push_back(NewDrawing());

    if (runs.empty()) {
        drawings_.front()->clear();
        return;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QLineSeries& drawing = *drawings_[i];
        if (drawing.pen().color() != runs[i].Color)
            drawing.setPen(QPen(runs[i].Color, 1, Qt::SolidLine));
        drawing.replace(runs[i].Points);
    }
}

}  // namespace tsc
