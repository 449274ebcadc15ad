// SPDX-License-Identifier: MIT
#include "chart/line_series.h"

#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

#include "chart/line_runs.h"

namespace tsc {

LineSeries::LineSeries(QChart& chart, QValueAxis& xAxis, QValueAxis& yAxis, QObject* parent)
    : QObject(parent), color_(0, 0, 255), chart_(chart), xAxis_(xAxis), yAxis_(yAxis)
{
    drawings_.push_back(newDrawing());
    drawings_.front()->setObjectName(QStringLiteral("Series1"));
}

QLineSeries* LineSeries::newDrawing()
{
    auto* drawing = new QLineSeries;
    drawing->setPointsVisible(false);
    chart_.addSeries(drawing);
    drawing->attachAxis(&xAxis_);
    drawing->attachAxis(&yAxis_);
    // After the chart has applied its theme, which would widen the pen.
    drawing->setPen(QPen(color_, 1, Qt::SolidLine));
    return drawing;
}

void LineSeries::addAll(std::span<const ChartPoint> points)
{
    if (points.empty())
        return;
    points_.addAll(points);
    redraw();
}

void LineSeries::clear()
{
    points_.clear();
    redraw();
}

// Qt Charts spends linear time on every appended point, so each drawing is
// only ever replaced as a whole. Finite points make one run: one drawing,
// one replace.
void LineSeries::redraw()
{
    const std::vector<LineRun> runs = lineRuns(points_.all());
    // A change of the axes redoes the geometry of the line they hold, which
    // took seconds for two million points: a line without points goes first.
    if (runs.empty())
        replaceDrawings(runs);
    emit pointsChanged();
    if (!runs.empty())
        replaceDrawings(runs);
}

void LineSeries::replaceDrawings(const std::vector<LineRun>& runs)
{
    while (drawings_.size() > std::max<std::size_t>(runs.size(), 1)) {
        chart_.removeSeries(drawings_.back());
        delete drawings_.back();
        drawings_.pop_back();
    }
    while (drawings_.size() < runs.size())
        drawings_.push_back(newDrawing());

    if (runs.empty()) {
        drawings_.front()->clear();
        return;
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        drawings_[i]->replace(runs[i]);
}

}  // namespace tsc
