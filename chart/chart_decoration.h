// SPDX-License-Identifier: MIT
#pragma once
// Everything the chart draws around its line, as one item on the chart's
// scene below the line: the panel with its raised edge, the title on its
// box, the grid, the outline of the plotting area, the ticks and labels of
// the axes, and the legend. It paints a laid-out ChartLayout, so its cost
// is that of the few texts placed there, whatever the number of points.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>

#include "chart/chart_layout.h"

namespace tsc {

struct ChartColors {
    QColor panel;
    QColor light;   // the panel edge's lit top and left
    QColor shadow;  // its shaded bottom and right
};

class ChartDecoration final : public QGraphicsItem {
public:
    ChartDecoration(const QFont& font, const ChartColors& colors, QGraphicsItem* parent);

    void setLayout(ChartLayout layout);
    void setColors(const ChartColors& colors);
    const ChartLayout& currentLayout() const { return layout_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void paintPanel(QPainter& painter) const;
    void paintTitle(QPainter& painter) const;
    void paintAxes(QPainter& painter) const;
    void paintLegend(QPainter& painter) const;

    QFont font_;
    ChartColors colors_;
    ChartLayout layout_;
};

}  // namespace tsc
