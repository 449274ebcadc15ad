// SPDX-License-Identifier: MIT
#pragma once
// The chart of the window: one flat line chart titled "ぐらふ", with
// automatic axes, labels and a legend of its own drawing, and mouse zoom and
// panning. It takes no keyboard focus.
//
// Qt Charts draws the line only. Its legend lists series rather than points
// and its axis labels cannot take the chart's number format, so the title,
// the outline, the labels and the legend are drawn by a ChartDecoration on
// the chart's scene, placed by layOutChart whenever the points, the view or
// the size change.

#include <optional>

#include <QChartView>
#include <QFont>
#include <QPoint>
#include <QString>

#include "chart/chart_layout.h"
#include "chart/line_series.h"
#include "chart/zoom_and_pan.h"
#include "model/number_format.h"

QT_BEGIN_NAMESPACE
class QRubberBand;
class QValueAxis;
QT_END_NAMESPACE

namespace tsc {

class ChartDecoration;

class Chart : public QChartView {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // The chart's one series.
    LineSeries& series() { return *series_; }

    // The separators of the labels and the legend; they apply at once.
    void setNumberFormat(const NumberFormat& format);

    QValueAxis& bottomAxis() { return *bottomAxis_; }
    QValueAxis& leftAxis() { return *leftAxis_; }

    QString title() const { return title_; }
    QFont textFont() const { return font_; }
    // What is drawn around the line, in the chart's coordinates.
    const ChartLayout& currentLayout() const;

    // The view: automatic (spanning the points, after every change of them)
    // or as zoom and panning have set it.
    bool zoomed() const { return manualView_.has_value(); }
    // Zooms into `pixels` of the plotting area, in the chart's coordinates.
    void zoomInto(const QRectF& pixels);
    // Moves the view as if the picture followed the mouse by `drag` pixels.
    void pan(QPointF drag);
    void undoZoom();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pointsChanged();
    // The ranges shown now; an axis without points is unlabelled.
    std::optional<ViewRanges> shownRanges() const;
    void relayout();

    QString title_;
    QFont font_;
    NumberFormat numberFormat_;
    QValueAxis* bottomAxis_;  // owned by the chart
    QValueAxis* leftAxis_;    // owned by the chart
    LineSeries* series_;
    ChartDecoration* decoration_;  // owned by the chart

    std::optional<ValueRange> automaticX_;
    std::optional<ValueRange> automaticY_;
    std::optional<ViewRanges> manualView_;

    Qt::MouseButton dragging_ = Qt::NoButton;
    QPoint dragStart_;
    QPoint dragLast_;
    QRubberBand* rubberBand_ = nullptr;
};

}  // namespace tsc
