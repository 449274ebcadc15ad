#include "line_series.h"

#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

namespace tsc {
namespace {

// The span an axis shows while there is nothing to span.
constexpr TValueRange kEmptyAxisRange{0, 1};

void SetAxisRange(QValueAxis& axis, const std::optional<TValueRange>& range)
{
    const TValueRange r = range.value_or(kEmptyAxisRange);
    axis.setRange(r.Min, r.Max);
}

}  // namespace

TLineSeries::TLineSeries(QChart& chart, QValueAxis& x_axis, QValueAxis& y_axis, QObject* parent)
    : QObject(parent), drawing_(new QLineSeries), x_axis_(x_axis), y_axis_(y_axis)
{
    drawing_->setObjectName(QStringLiteral("Series1"));
    drawing_->setPointsVisible(false);
    chart.addSeries(drawing_);
    drawing_->attachAxis(&x_axis_);
    drawing_->attachAxis(&y_axis_);
    // After the chart has applied its theme, which would widen the pen.
    drawing_->setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
    FitAxes();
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

// Qt Charts spends linear time on every appended point, so the drawing is
// only ever replaced as a whole.
void TLineSeries::Redraw()
{
    QList<QPointF> drawn;
    drawn.reserve(static_cast<qsizetype>(points_.Count()));
    for (const TChartPoint& point : points_.All())
        drawn.append(QPointF(point.X, point.Y));
    FitAxes();
    drawing_->replace(drawn);
}

// Qt Charts' axes do not follow the points by themselves.
void TLineSeries::FitAxes()
{
    SetAxisRange(x_axis_, points_.XRange());
    SetAxisRange(y_axis_, points_.YRange());
}

}  // namespace tsc
