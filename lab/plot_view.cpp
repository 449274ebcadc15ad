// SPDX-License-Identifier: MIT
#include "lab/plot_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "figure/nice_ticks.h"
#include "figure/tick_label.h"

namespace tsc::lab {
namespace {

constexpr double kLeft = 72, kRight = 16, kTop = 12, kBottom = 44, kGap = 12;
constexpr double kMainShare = 0.72;
constexpr double kGrab = 6;         // px: how near a marker a press takes it
constexpr double kWheelZoom = 0.8;  // per step of the wheel closer
constexpr double kKeyShift = 0.1;   // of the width per arrow key

QColor colourOf(std::uint32_t rgb)
{
    return QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The values' range over the shown temperatures, widened a little; 0 to 1
// where there are none.
AxisRange valueRange(const std::vector<PlotLine>& lines, const AxisRange& x)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const PlotLine& line : lines)
        for (std::size_t i = 0; i < line.x.size(); ++i)
            if (line.x[i] >= x.lo && line.x[i] <= x.hi && std::isfinite(line.y[i])) {
                lo = std::min(lo, line.y[i]);
                hi = std::max(hi, line.y[i]);
            }
    if (!(lo <= hi))
        return {0, 1};
    if (lo == hi)
        return {lo - 1, hi + 1};
    const double margin = 0.05 * (hi - lo);
    return {lo - margin, hi + margin};
}

double yOf(double value, const AxisRange& range, const QRectF& panel)
{
    return panel.bottom() - (value - range.lo) / (range.hi - range.lo) * panel.height();
}

}  // namespace

AxisRange zoomedRange(const AxisRange& range, double centre, double factor)
{
    return {centre + (range.lo - centre) * factor, centre + (range.hi - centre) * factor};
}

AxisRange shiftedRange(const AxisRange& range, double shift)
{
    const double by = shift * (range.hi - range.lo);
    return {range.lo + by, range.hi + by};
}

PlotView::PlotView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(320, 240);
    setAccessibleName(tr("Plot"));
}

void PlotView::setData(PlotData shown)
{
    data_ = std::move(shown);
    update();
}

void PlotView::setCounts(bool counts)
{
    counts_ = counts;
    update();
}

void PlotView::setSelectedPeak(int peak)
{
    selected_ = peak;
    update();
}

AxisRange PlotView::fullRange() const
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const PlotLine& line : data_.main)
        if (!line.x.empty()) {
            lo = std::min(lo, line.x.front());
            hi = std::max(hi, line.x.back());
        }
    if (!(lo < hi))
        return {0, 1};
    return {lo, hi};
}

AxisRange PlotView::temperatureRange() const { return zoom_.value_or(fullRange()); }

void PlotView::showAll()
{
    zoom_.reset();
    update();
}

QRectF PlotView::mainPanel() const
{
    const double height = std::max(1.0, this->height() - kTop - kBottom - kGap);
    return {kLeft, kTop, std::max(1.0, width() - kLeft - kRight), height * kMainShare};
}

QRectF PlotView::residualPanel() const
{
    const QRectF main = mainPanel();
    const double height = std::max(1.0, this->height() - kTop - kBottom - kGap);
    return {kLeft, main.bottom() + kGap, main.width(), height * (1 - kMainShare)};
}

double PlotView::xOf(double temperature) const
{
    const AxisRange range = temperatureRange();
    const QRectF panel = mainPanel();
    return panel.left() + (temperature - range.lo) / (range.hi - range.lo) * panel.width();
}

double PlotView::temperatureAt(double x) const
{
    const AxisRange range = temperatureRange();
    const QRectF panel = mainPanel();
    return range.lo + (x - panel.left()) / panel.width() * (range.hi - range.lo);
}

std::optional<int> PlotView::markerNear(double x) const
{
    std::optional<int> nearest;
    double distance = kGrab;
    for (const PlotMarker& marker : data_.markers)
        if (marker.kind == MarkerKind::PeakTop && std::abs(xOf(marker.temperature) - x) <= distance) {
            distance = std::abs(xOf(marker.temperature) - x);
            nearest = marker.peak;
        }
    return nearest;
}

void PlotView::paintPanel(QPainter& painter, const QRectF& panel, const std::vector<PlotLine>& lines, bool axisLabels,
                          const std::string& quantity)
{
    const AxisRange x = temperatureRange();
    const AxisRange y = valueRange(lines, x);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(panel);
    const figure::AxisReading yReading = figure::axisReading(figure::niceStep(y.hi - y.lo, 5), !counts_);
    for (const double tick : figure::niceTicks(y.lo, y.hi, 5)) {
        const double at = yOf(tick, y, panel);
        if (at < panel.top() - 0.5 || at > panel.bottom() + 0.5)
            continue;
        painter.drawLine(QPointF(panel.left() - 4, at), QPointF(panel.left(), at));
        painter.drawText(QRectF(0, at - 8, panel.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(figure::tickNumber(tick, yReading)));
    }
    const figure::AxisReading xReading = figure::axisReading(figure::niceStep(x.hi - x.lo, 8), false);
    for (const double tick : figure::niceTicks(x.lo, x.hi, 8)) {
        const double at = xOf(tick);
        if (at < panel.left() - 0.5 || at > panel.right() + 0.5)
            continue;
        painter.drawLine(QPointF(at, panel.bottom()), QPointF(at, panel.bottom() + 4));
        if (axisLabels)
            painter.drawText(QRectF(at - 40, panel.bottom() + 4, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                             QString::fromStdString(figure::tickNumber(tick, xReading)));
    }
    if (axisLabels)
        painter.drawText(QRectF(panel.left(), panel.bottom() + 22, panel.width(), 18), Qt::AlignHCenter,
                         tr("Temperature (K)"));
    // The values' title upright along the axis, its scale in it ("Current (pA)").
    const QString title =
        QString::fromStdString(figure::axisTitle(quantity, counts_ ? std::string() : std::string("A"), yReading));
    painter.save();
    painter.translate(12, panel.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-panel.height() / 2, -8, panel.height(), 16), Qt::AlignCenter, title);
    painter.restore();
    painter.save();
    painter.setClipRect(panel);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlotLine& line : lines) {
        QPen pen(colourOf(line.colour), line.style == LineStyle::Points ? 1 : 1.6);
        if (line.style == LineStyle::Dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPainterPath path;
        bool broken = true;  // the next point starts a stretch: first, or after a gap
        for (std::size_t i = 0; i < line.x.size(); ++i) {
            const QPointF point(xOf(line.x[i]), yOf(line.y[i], y, panel));
            // A value the model has none for (nan) is a gap, not a point.
            if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
                broken = true;
                continue;
            }
            if (line.style == LineStyle::Points)
                painter.drawEllipse(point, 1.8, 1.8);
            else if (broken)
                path.moveTo(point);
            else
                path.lineTo(point);
            broken = false;
        }
        if (line.style != LineStyle::Points)
            painter.drawPath(path);
    }
    painter.restore();
}

void PlotView::paintMarkers(QPainter& painter)
{
    const QRectF main = mainPanel();
    const QRectF residual = residualPanel();
    for (const PlotMarker& marker : data_.markers) {
        const double temperature =
            dragged_ && marker.peak == *dragged_ && dragTemperature_ ? *dragTemperature_ : marker.temperature;
        const double at = xOf(temperature);
        if (at < main.left() || at > main.right())
            continue;
        QPen pen(marker.kind == MarkerKind::PeakTop ? colourOf(peakColour(marker.peak)) : QColor(0x90, 0x90, 0x90));
        pen.setWidthF(marker.kind == MarkerKind::PeakTop && marker.peak == selected_ ? 3 : 1);
        pen.setStyle(marker.kind == MarkerKind::PeakTop ? Qt::SolidLine : Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(at, main.top()), QPointF(at, residual.bottom()));
        if (marker.kind == MarkerKind::PeakTop)
            painter.drawText(QRectF(at + 3, main.top() + 2, 40, 16), Qt::AlignLeft, QString::number(marker.peak + 1));
    }
}

void PlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintPanel(painter, mainPanel(), data_.main, data_.residual.empty(),
               (counts_ ? tr("Counts") : tr("Current")).toStdString());
    if (!data_.residual.empty())
        paintPanel(painter, residualPanel(), data_.residual, true, tr("Residual").toStdString());
    paintMarkers(painter);
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    zoom_ = zoomedRange(temperatureRange(), temperatureAt(event->position().x()), std::pow(kWheelZoom, steps));
    update();
    event->accept();
}

void PlotView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<int> marker = markerNear(event->position().x())) {
        dragged_ = marker;
        setSelectedPeak(*marker);
        emit peakSelected(*marker);
        return;
    }
    panStart_ = event->position();
    panRange_ = temperatureRange();
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragged_) {
        dragTemperature_ = temperatureAt(event->position().x());
        update();
    } else if (panStart_) {
        const double shift = (panStart_->x() - event->position().x()) / mainPanel().width();
        zoom_ = shiftedRange(panRange_, shift);
        update();
    }
}

void PlotView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragged_ && dragTemperature_) {
        const int peak = *dragged_;
        dragged_.reset();
        dragTemperature_.reset();
        emit peakMoved(peak, temperatureAt(event->position().x()));
    }
    dragged_.reset();
    panStart_.reset();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mainPanel().contains(event->position()))
        emit peakRequested(temperatureAt(event->position().x()));
}

void PlotView::keyPressEvent(QKeyEvent* event)
{
    const AxisRange range = temperatureRange();
    const double centre = (range.lo + range.hi) / 2;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoom_ = zoomedRange(range, centre, kWheelZoom); break;
    case Qt::Key_Minus: zoom_ = zoomedRange(range, centre, 1 / kWheelZoom); break;
    case Qt::Key_Left: zoom_ = shiftedRange(range, -kKeyShift); break;
    case Qt::Key_Right: zoom_ = shiftedRange(range, kKeyShift); break;
    case Qt::Key_Home: zoom_.reset(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}

}  // namespace tsc::lab
