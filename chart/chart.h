#pragma once
// The chart of the window: one flat line chart titled "ぐらふ", with
// automatic axes, labels and a legend of its own drawing, and mouse zoom and
// panning. It takes no keyboard focus.
//
// Qt Charts draws the line only. Its legend lists series rather than points
// and its axis labels cannot take the chart's number format, so the title,
// the outline, the labels and the legend are drawn by a TChartDecoration on
// the chart's scene, placed by LayOutChart whenever the points, the view or
// the size change.

#include <optional>

#include <QChartView>
#include <QFont>
#include <QPoint>
#include <QString>

#include "chart_layout.h"
#include "chart_view.h"
#include "line_series.h"

QT_BEGIN_NAMESPACE
class QRubberBand;
class QValueAxis;
QT_END_NAMESPACE

namespace tsc {

class TChartDecoration;

class TChart : public QChartView {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    int SeriesCount() const { return 1; }
    // The series by number; the chart has number 0 only.
    TLineSeries& Series(int index);

    QValueAxis& BottomAxis() { return *bottom_axis_; }
    QValueAxis& LeftAxis() { return *left_axis_; }

    QString Title() const { return title_; }
    QFont Font() const { return font_; }
    // What is drawn around the line, in the chart's coordinates.
    const TChartLayout& Layout() const;

    // The view: automatic (spanning the points, after every change of them)
    // or as zoom and panning have set it.
    bool Zoomed() const { return manual_view_.has_value(); }
    // Zooms into `pixels` of the plotting area, in the chart's coordinates.
    void ZoomInto(const QRectF& pixels);
    // Moves the view as if the picture followed the mouse by `drag` pixels.
    void Pan(QPointF drag);
    void UndoZoom();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PointsChanged();
    // The ranges shown now; an axis without points is unlabelled.
    std::optional<TViewRanges> ShownRanges() const;
    void Relayout();

    QString title_;
    QFont font_;
    QValueAxis* bottom_axis_;  // owned by the chart
    QValueAxis* left_axis_;    // owned by the chart
    TLineSeries* series_;
    TChartDecoration* decoration_;  // owned by the chart

    std::optional<TValueRange> automatic_x_;
    std::optional<TValueRange> automatic_y_;
    std::optional<TViewRanges> manual_view_;

    Qt::MouseButton dragging_ = Qt::NoButton;
    QPoint drag_start_;
    QPoint drag_last_;
    QRubberBand* rubber_band_ = nullptr;
};

}  // namespace tsc
