// SPDX-License-Identifier: MIT
#pragma once
// The workbench's plot: the measured points, the model and its components
// above, the residuals below on the same temperature axis; painted with
// QPainter, its ticks those of the report figures (figure/). Zoom with the
// wheel or + and -, pan by dragging the background or with the arrow keys,
// Home shows all. A double click asks for a peak there; pressing a peak's
// marker selects it and dragging it asks to move its Tm.

#include <QWidget>

#include <optional>
#include <string>

#include "lab/plot_data.h"

namespace tsc::lab {

struct AxisRange {
    double lo;
    double hi;
};

// The range zoomed by `factor` (below 1: closer) around `centre`, and
// shifted by `shift` of its width.
AxisRange zoomedRange(const AxisRange& range, double centre, double factor);
AxisRange shiftedRange(const AxisRange& range, double shift);

class PlotView : public QWidget {
    Q_OBJECT

public:
    explicit PlotView(QWidget* parent = nullptr);

    void setData(PlotData shown);
    // Counts per channel, not a current in A: the values' axis says so.
    void setCounts(bool counts);
    void setSelectedPeak(int peak);
    int selectedPeak() const { return selected_; }
    // The temperature axis as shown, K.
    AxisRange temperatureRange() const;
    void showAll();
    // Where on the widget a temperature is, and back.
    double xOf(double temperature) const;
    double temperatureAt(double x) const;

    QSize sizeHint() const override { return {720, 480}; }

signals:
    void peakRequested(double temperature);
    void peakMoved(int peak, double temperature);
    void peakSelected(int peak);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF mainPanel() const;
    QRectF residualPanel() const;
    AxisRange fullRange() const;
    std::optional<int> markerNear(double x) const;
    void paintPanel(QPainter& painter, const QRectF& panel, const std::vector<PlotLine>& lines, bool axisLabels,
                    const std::string& quantity);
    void paintMarkers(QPainter& painter);

    PlotData data_;
    std::optional<AxisRange> zoom_;  // none: everything
    bool counts_ = false;
    int selected_ = -1;
    std::optional<int> dragged_;
    std::optional<double> dragTemperature_;
    std::optional<QPointF> panStart_;
    AxisRange panRange_{0, 1};
};

}  // namespace tsc::lab
