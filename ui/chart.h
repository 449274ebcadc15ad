#pragma once
// The chart of the window: one flat line chart over value axes, titled
// "ぐらふ". It takes no keyboard focus.

#include <QChartView>

#include "line_series.h"

QT_BEGIN_NAMESPACE
class QValueAxis;
QT_END_NAMESPACE

namespace tsc {

class TChart : public QChartView {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    int SeriesCount() const { return 1; }
    // The series by number; the chart has number 0 only.
    TLineSeries& Series(int index);

    QValueAxis& BottomAxis() { return *bottom_axis_; }
    QValueAxis& LeftAxis() { return *left_axis_; }

private:
    QValueAxis* bottom_axis_;  // owned by the chart
    QValueAxis* left_axis_;    // owned by the chart
    TLineSeries* series_;
};

}  // namespace tsc
