#include "chart.h"

#include <stdexcept>

#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QMouseEvent>
#include <QPalette>
#include <QRubberBand>
#include <QValueAxis>

#include "axis_scale.h"
#include "chart_decoration.h"
#include "decimal_separator.h"
#include "fonts.h"
#include "thousands_separator.h"

namespace tsc {
namespace {

// What an axis is set to while it has nothing to span; it is not labelled then.
constexpr TValueRange kUnlabelledRange{0, 1};

// Qt's axes only map the values onto the plotting area; the labels are ours.
QValueAxis* NewAxis()
{
    auto* axis = new QValueAxis;
    axis->setVisible(false);
    return axis;
}

TChartColors ColorsOf(const QPalette& palette)
{
    return TChartColors{palette.color(QPalette::Button), palette.color(QPalette::Light),
                        palette.color(QPalette::Dark)};
}

void SetRange(QValueAxis& axis, const std::optional<TValueRange>& range)
{
    const TValueRange r = range.value_or(kUnlabelledRange);
    axis.setRange(r.Min, r.Max);
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QChartView(new QChart, parent),
      title_(QStringLiteral("ぐらふ")),
      font_(ChartFont()),
      bottom_axis_(NewAxis()),
      left_axis_(NewAxis())
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);

    QChart& chart = *this->chart();
    chart.setBackgroundVisible(false);
    chart.setPlotAreaBackgroundVisible(false);
    chart.legend()->setVisible(false);
    chart.addAxis(bottom_axis_, Qt::AlignBottom);
    chart.addAxis(left_axis_, Qt::AlignLeft);

    series_ = new TLineSeries(chart, *bottom_axis_, *left_axis_, this);
    series_->setObjectName(QStringLiteral("Series1"));
    connect(series_, &TLineSeries::PointsChanged, this, &TChart::PointsChanged);

    decoration_ = new TChartDecoration(font_, ColorsOf(palette()), &chart);
    Relayout();
}

TChart::~TChart() = default;

TLineSeries& TChart::Series(int index)
{
    if (index != 0)
        throw std::out_of_range("TChart::Series: the chart holds series number 0 only");
    return *series_;
}

const TChartLayout& TChart::Layout() const { return decoration_->Layout(); }

// Every change of the points returns to the automatic view.
void TChart::PointsChanged()
{
    manual_view_.reset();
    automatic_x_ = AutomaticAxisRange(series_->Points().XRange());
    automatic_y_ = AutomaticAxisRange(series_->Points().YRange());
    Relayout();
}

std::optional<TViewRanges> TChart::ShownRanges() const
{
    if (manual_view_)
        return manual_view_;
    if (automatic_x_ && automatic_y_)
        return TViewRanges{*automatic_x_, *automatic_y_};
    return std::nullopt;
}

void TChart::Relayout()
{
    const std::optional<TValueRange> x = manual_view_ ? manual_view_->X : automatic_x_;
    const std::optional<TValueRange> y = manual_view_ ? manual_view_->Y : automatic_y_;
    SetRange(*bottom_axis_, x);
    SetRange(*left_axis_, y);

    TChartLayoutInput input;
    // The view's size, which the chart takes on at the view's next resize
    // event: right even before the view is first shown.
    input.Size = QSizeF(size());
    input.Font = font_;
    input.Title = title_;
    input.Points = series_->Points().All();
    input.SeriesColor = series_->SeriesColor();
    input.XRange = x;
    input.YRange = y;
    input.DecimalSeparator = DecimalSeparator();
    input.ThousandsSeparator = ThousandsSeparator();
    TChartLayout layout = LayOutChart(input);
    chart()->setPlotArea(layout.PlotArea);
    decoration_->SetLayout(std::move(layout));
}

void TChart::ZoomInto(const QRectF& pixels)
{
    const std::optional<TViewRanges> shown = ShownRanges();
    if (!shown)
        return;
    if (const std::optional<TViewRanges> zoomed = ZoomedInto(*shown, Layout().PlotArea, pixels.normalized())) {
        manual_view_ = zoomed;
        Relayout();
    }
}

void TChart::Pan(QPointF drag)
{
    const std::optional<TViewRanges> shown = ShownRanges();
    if (!shown)
        return;
    if (const std::optional<TViewRanges> panned = Panned(*shown, Layout().PlotArea, drag)) {
        manual_view_ = panned;
        Relayout();
    }
}

void TChart::UndoZoom()
{
    if (!manual_view_)
        return;
    manual_view_.reset();
    Relayout();
}

void TChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    Relayout();
}

void TChart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        Relayout();  // the separators may have changed with the locale
    else if (event->type() == QEvent::PaletteChange)
        decoration_->SetColors(ColorsOf(palette()));
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    if (dragging_ != Qt::NoButton || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = event->button();
    drag_start_ = drag_last_ = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        if (!rubber_band_)
            rubber_band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        rubber_band_->setGeometry(QRect(drag_start_, QSize()));
        rubber_band_->show();
    }
    event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        rubber_band_->setGeometry(QRect(drag_start_, position).normalized());
    } else if (dragging_ == Qt::RightButton) {
        Pan(mapToScene(position) - mapToScene(drag_last_));
        drag_last_ = position;
    } else {
        QChartView::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != dragging_) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        rubber_band_->hide();
        const QPointF from = chart()->mapFromScene(mapToScene(drag_start_));
        const QPointF to = chart()->mapFromScene(mapToScene(position));
        switch (LeftDragAction(from, to)) {
        case TLeftDrag::Zoom:
            ZoomInto(QRectF(from, to));
            break;
        case TLeftDrag::Unzoom:
            UndoZoom();
            break;
        case TLeftDrag::None:
            break;
        }
    } else {
        Pan(mapToScene(position) - mapToScene(drag_last_));
    }
    dragging_ = Qt::NoButton;
    event->accept();
}

}  // namespace tsc
