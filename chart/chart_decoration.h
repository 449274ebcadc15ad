#pragma once
// Everything the chart draws around its line, as one item on the chart's
// scene below the line: the panel with its raised edge, the title on its
// box, the grid, the outline of the plotting area, the ticks and labels of
// the axes, and the legend. It paints a laid-out TChartLayout, so its cost
// is that of the few texts placed there, whatever the number of points.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>

#include "chart_layout.h"

namespace tsc {

struct TChartColors {
    QColor Panel;
    QColor Light;   // the panel edge's lit top and left
    QColor Shadow;  // its shaded bottom and right
};

class TChartDecoration final : public QGraphicsItem {
public:
    TChartDecoration(const QFont& font, const TChartColors& colors, QGraphicsItem* parent);

    void SetLayout(TChartLayout layout);
    void SetColors(const TChartColors& colors);
    const TChartLayout& Layout() const { return layout_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void PaintPanel(QPainter& painter) const;
    void PaintTitle(QPainter& painter) const;
    void PaintAxes(QPainter& painter) const;
    void PaintLegend(QPainter& painter) const;

    QFont font_;
    TChartColors colors_;
    TChartLayout layout_;
};

}  // namespace tsc
