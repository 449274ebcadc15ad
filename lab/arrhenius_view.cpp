// SPDX-License-Identifier: MIT
#include "lab/arrhenius_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "figure/nice_ticks.h"
#include "figure/tick_label.h"
#include "lab/plot_view.h"

namespace tsc::lab {
namespace {

constexpr double kLeft = 72, kRight = 16, kTop = 32, kBottom = 44;

// The values' range, widened a little; 0 to 1 where there are none.
AxisRange rangeOf(const std::vector<double>& values)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const double value : values)
        if (std::isfinite(value)) {
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
    if (!(lo <= hi))
        return {0, 1};
    const double margin = lo == hi ? 0.5 : 0.08 * (hi - lo);
    return {lo - margin, hi + margin};
}

double along(double value, const AxisRange& range, double from, double length)
{
    return from + (value - range.lo) / (range.hi - range.lo) * length;
}

void paintTicks(QPainter& painter, const QRectF& panel, const AxisRange& x, const AxisRange& y)
{
    const figure::AxisReading yReading = figure::axisReading(figure::niceStep(y.hi - y.lo, 5), false);
    for (const double tick : figure::niceTicks(y.lo, y.hi, 5)) {
        const double at = along(tick, y, panel.bottom(), -panel.height());
        if (at < panel.top() - 0.5 || at > panel.bottom() + 0.5)
            continue;
        painter.drawLine(QPointF(panel.left() - 4, at), QPointF(panel.left(), at));
        painter.drawText(QRectF(0, at - 8, panel.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(figure::tickNumber(tick, yReading)));
    }
    const figure::AxisReading xReading = figure::axisReading(figure::niceStep(x.hi - x.lo, 6), false);
    for (const double tick : figure::niceTicks(x.lo, x.hi, 6)) {
        const double at = along(tick, x, panel.left(), panel.width());
        if (at < panel.left() - 0.5 || at > panel.right() + 0.5)
            continue;
        painter.drawLine(QPointF(at, panel.bottom()), QPointF(at, panel.bottom() + 4));
        painter.drawText(QRectF(at - 40, panel.bottom() + 4, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(figure::tickNumber(tick, xReading)));
    }
}

}  // namespace

ArrheniusView::ArrheniusView(QString yTitle, QWidget* parent) : QWidget(parent), yTitle_(std::move(yTitle))
{
    setMinimumSize(240, 180);
}

void ArrheniusView::setLine(ArrheniusLine line)
{
    line_ = std::move(line);
    update();
}

QString ArrheniusView::summary() const
{
    if (!line_.missing.isEmpty())
        return line_.missing;
    QString text = std::isfinite(line_.energySd)
                       ? tr("E = %1 ± %2 eV").arg(line_.energy, 0, 'g', 4).arg(line_.energySd, 0, 'g', 2)
                       : tr("E = %1 eV").arg(line_.energy, 0, 'g', 4);
    if (std::isfinite(line_.frequency))
        text += tr(", ν = %1 s⁻¹").arg(line_.frequency, 0, 'g', 3);
    if (std::isfinite(line_.peakTemperature))
        text += tr(" (peak at %1 K)").arg(line_.peakTemperature, 0, 'f', 1);
    return text;
}

void ArrheniusView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF panel(kLeft, kTop, std::max(1.0, width() - kLeft - kRight), std::max(1.0, height() - kTop - kBottom));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(panel);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(kLeft, 6, panel.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, summary());
    const AxisRange x = rangeOf(line_.x);
    const AxisRange y = rangeOf(line_.y);
    paintTicks(painter, panel, x, y);
    painter.drawText(QRectF(panel.left(), panel.bottom() + 22, panel.width(), 18), Qt::AlignHCenter,
                     tr("1000/T (1/K)"));
    painter.save();
    painter.translate(12, panel.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-panel.height() / 2, -8, panel.height(), 16), Qt::AlignCenter, yTitle_);
    painter.restore();
    painter.setClipRect(panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x1f, 0x77, 0xb4));
    for (std::size_t i = 0; i < line_.x.size(); ++i)
        if (std::isfinite(line_.x[i]) && std::isfinite(line_.y[i]))
            painter.drawEllipse(QPointF(along(line_.x[i], x, panel.left(), panel.width()),
                                        along(line_.y[i], y, panel.bottom(), -panel.height())),
                                2.5, 2.5);
    if (std::isfinite(line_.slope)) {
        painter.setPen(QPen(QColor(0xd6, 0x27, 0x28), 1.6));
        const auto point = [&](double at) {
            return QPointF(along(at, x, panel.left(), panel.width()),
                           along(line_.intercept + line_.slope * at, y, panel.bottom(), -panel.height()));
        };
        painter.drawLine(point(x.lo), point(x.hi));
    }
}

}  // namespace tsc::lab
