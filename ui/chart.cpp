/*
 * Sets up a chart view with a title, two value axes and a single line series. The axes are made
 * first, then added to the chart, and only then passed to the series. Callers reach the series
 * through Series, by number.
 */
#include "chart.h"

#include <stdexcept>

#include <QBrush>
#include <QChart>
#include <QLegend>
#include <QPalette>
#include <QValueAxis>

#include "fonts.h"

namespace tsc {
namespace {

QValueAxis* NewAxis()
{
    auto* axis = new QValueAxis;
    axis->setLabelsFont(ChartFont());
    axis->setTitleFont(ChartFont());
    return axis;
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QChartView(new QChart, parent), bottom_axis_(NewAxis()), left_axis_(NewAxis())
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);

    QChart& chart = *this->chart();
    chart.setBackgroundRoundness(0);
    chart.setBackgroundBrush(palette().brush(QPalette::Button));
    chart.setTitle(QStringLiteral("ぐらふ"));
    chart.setTitleFont(ChartFont());
    chart.setTitleBrush(QColor(0, 0, 255));
    // Qt Charts' legend lists series, not points.
    chart.legend()->setVisible(false);
    // addAxis hands ownership to the chart and must precede the series, since Qt Charts attaches a
    // series only to axes its chart holds.
    chart.addAxis(bottom_axis_, Qt::AlignBottom);
    chart.addAxis(left_axis_, Qt::AlignLeft);

    series_ = new TLineSeries(chart, *bottom_axis_, *left_axis_, this);
    series_->setObjectName(QStringLiteral("Series1"));
}

TLineSeries& TChart::Series(int index)
{
    if (index != 0)
        throw std::out_of_range("TChart::Series: the chart holds series number 0 only");
    return *series_;
}

}  // namespace tsc
