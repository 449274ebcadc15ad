// SPDX-License-Identifier: MIT
#include "chart/chart.h"

#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QMouseEvent>
#include <QPalette>
#include <QRubberBand>
#include <QValueAxis>

#include "chart/axis_scale.h"
#include "chart/chart_decoration.h"
#include "chart/fonts.h"

namespace tsc {
namespace {

// What an axis is set to while it has nothing to span; it is not labelled then.
constexpr ValueRange kUnlabelledRange{0, 1};

// Qt's axes only map the values onto the plotting area; the labels are ours.
QValueAxis* newAxis()
{
    auto* axis = new QValueAxis;
    axis->setVisible(false);
    return axis;
}

ChartColors colorsOf(const QPalette& palette)
{
    // The panel follows the palette's button colours: Button fills it, Light and Dark draw its
    // edges. The order has to match the fields of ChartColors.
    return ChartColors{palette.color(QPalette::Button), palette.color(QPalette::Light), palette.color(QPalette::Dark)};
}

void setRange(QValueAxis& axis, const std::optional<ValueRange>& range)
{
    const ValueRange r = range.value_or(kUnlabelledRange);
    axis.setRange(r.min, r.max);
}

}  // namespace

Chart::Chart(QWidget* parent)
    : QChartView(new QChart, parent),
      title_(QStringLiteral("ぐらふ")),
      font_(chartFont()),
      bottomAxis_(newAxis()),
      leftAxis_(newAxis())
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);

    QChart& chart = *this->chart();
    chart.setBackgroundVisible(false);
    chart.setPlotAreaBackgroundVisible(false);
    chart.legend()->setVisible(false);
    chart.addAxis(bottomAxis_, Qt::AlignBottom);
    chart.addAxis(leftAxis_, Qt::AlignLeft);

    series_ = new LineSeries(chart, *bottomAxis_, *leftAxis_, this);
    series_->setObjectName(QStringLiteral("Series1"));
    connect(series_, &LineSeries::pointsChanged, this, &Chart::pointsChanged);

    // Has to exist before the first relayout(), which ends by handing it the layout.
    decoration_ = new ChartDecoration(font_, colorsOf(palette()), &chart);
    relayout();
}

Chart::~Chart() = default;

void Chart::setNumberFormat(const NumberFormat& format)
{
    if (format.decimalSeparator == numberFormat_.decimalSeparator &&
        format.thousandsSeparator == numberFormat_.thousandsSeparator)
        return;
    numberFormat_ = format;
    relayout();
}

const ChartLayout& Chart::currentLayout() const { return decoration_->currentLayout(); }

// Every change of the points returns to the automatic view.
void Chart::pointsChanged()
{
    // relayout() prefers the manual view, so it must be gone first, or the new points would be
    // shown in the old zoom. The automatic ranges are kept in members, which lets undoZoom()
    // return to them without asking the points again.
    manualView_.reset();
    automaticX_ = automaticAxisRange(series_->points().xRange());
    automaticY_ = automaticAxisRange(series_->points().yRange());
    relayout();
}

// Zoom and panning need both axes: with either range missing this gives none, and zoomInto() and
// pan() do nothing. relayout() instead takes each axis by itself.
std::optional<ViewRanges> Chart::shownRanges() const
{
    if (manualView_)
        return manualView_;
    if (automaticX_ && automaticY_)
        return ViewRanges{*automaticX_, *automaticY_};
    return std::nullopt;
}

void Chart::relayout()
{
    const std::optional<ValueRange> x = manualView_ ? manualView_->x : automaticX_;
    const std::optional<ValueRange> y = manualView_ ? manualView_->y : automaticY_;
    setRange(*bottomAxis_, x);
    setRange(*leftAxis_, y);

    ChartLayoutInput input;
    // The view's size, which the chart takes on at the view's next resize
    // event: right even before the view is first shown.
    input.size = QSizeF(size());
    input.font = font_;
    input.title = title_;
    input.points = series_->points().all();
    input.seriesColor = series_->seriesColor();
    input.xRange = x;
    input.yRange = y;
    input.format = numberFormat_;
    ChartLayout layout = layOutChart(input);
    // The line and its drawn frame agree because both take the same plotting area, which is read
    // here before the layout is moved away.
    chart()->setPlotArea(layout.plotArea);
    decoration_->setLayout(std::move(layout));
}

// Starts from the ranges shown now, so a second zoom narrows the first. The rectangle may be
// dragged in any direction, as it is normalized; when zoomedInto() gives none, the view stays as
// it is.
void Chart::zoomInto(const QRectF& pixels)
{
    const std::optional<ViewRanges> shown = shownRanges();
    if (!shown)
        return;
    if (const std::optional<ViewRanges> zoomed = zoomedInto(*shown, currentLayout().plotArea, pixels.normalized())) {
        manualView_ = zoomed;
        relayout();
    }
}

void Chart::pan(QPointF drag)
{
    const std::optional<ViewRanges> shown = shownRanges();
    if (!shown)
        return;
    // Panning the automatic view makes it manual too: zoomed() is then true, and undoZoom() takes
    // the panning back.
    if (const std::optional<ViewRanges> moved = panned(*shown, currentLayout().plotArea, drag)) {
        manualView_ = moved;
        relayout();
    }
}

void Chart::undoZoom()
{
    if (!manualView_)
        return;
    // There is no history: one call drops all zooming and panning together.
    manualView_.reset();
    relayout();
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    relayout();
}

void Chart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        decoration_->setColors(colorsOf(palette()));
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    // One button drags at a time: during a left drag a right press goes to the base class, and so
    // does its release, because dragging_ still names the left button.
    if (dragging_ != Qt::NoButton || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = event->button();
    dragStart_ = dragLast_ = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        // Made on the first left press and then reused; the viewport is its parent and deletes it.
        if (!rubberBand_)
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        rubberBand_->setGeometry(QRect(dragStart_, QSize()));
        rubberBand_->show();
    }
    event->accept();
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        rubberBand_->setGeometry(QRect(dragStart_, position).normalized());
    } else if (dragging_ == Qt::RightButton) {
        // Pans by the step since the last move, as the view has already followed the earlier ones:
        // x going 100, 110, 125 pans by 10, then 15. Measuring from dragStart_ would count the
        // first 10 twice.
        pan(mapToScene(position) - mapToScene(dragLast_));
        dragLast_ = position;
    } else {
        QChartView::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != dragging_) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        rubberBand_->hide();
        // Mouse positions are in the viewport, the plotting area in the chart's coordinates, hence
        // the two mappings. The ends stay in drag order, so the direction still reaches
        // leftDragAction(); zoomInto() sorts them itself.
        const QPointF from = chart()->mapFromScene(mapToScene(dragStart_));
        const QPointF to = chart()->mapFromScene(mapToScene(position));
        switch (leftDragAction(from, to)) {
        case LeftDrag::Zoom: zoomInto(QRectF(from, to)); break;
        case LeftDrag::Unzoom: undoZoom(); break;
        case LeftDrag::None: break;
        }
    } else {
        pan(mapToScene(position) - mapToScene(dragLast_));
    }
    dragging_ = Qt::NoButton;
    event->accept();
}

}  // namespace tsc
