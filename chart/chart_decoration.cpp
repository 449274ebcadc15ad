// SPDX-License-Identifier: MIT
#include "chart/chart_decoration.h"

#include <cmath>

#include <QPainter>
#include <QPen>

namespace tsc {
namespace {

const QColor kTitleBox(192, 192, 192);  // silver
const QColor kTitleText(0, 0, 255);     // blue
const QColor kText(0, 0, 0);
const QColor kOutline(0, 0, 0);
const QColor kGrid(128, 128, 128);
const QColor kLegendBack(255, 255, 255);
constexpr double kTick = kTickLength;

QPen hairPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, 1, style);
    // Cosmetic keeps the line one pixel wide under any scaling of the view.
    pen.setCosmetic(true);
    return pen;
}

}  // namespace

ChartDecoration::ChartDecoration(const QFont& font, const ChartColors& colors, QGraphicsItem* parent)
    : QGraphicsItem(parent), font_(font), colors_(colors)
{
    // Above the chart's own background, below its series (Qt Charts keeps
    // its plot-area background at 0, its grid at 2 and its series at 4).
    setZValue(1.5);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ChartDecoration::setLayout(ChartLayout layout)
{
    // boundingRect() returns the stored panel, so the scene must be told before layout_ is
    // replaced, or it would keep the old bounds. A zoom that leaves the panel alone needs only the
    // repaint.
    if (layout.panel != layout_.panel)
        prepareGeometryChange();
    layout_ = std::move(layout);
    update();
}

void ChartDecoration::setColors(const ChartColors& colors)
{
    colors_ = colors;
    update();
}

QRectF ChartDecoration::boundingRect() const { return layout_.panel; }

void ChartDecoration::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Nothing may be drawn outside boundingRect(), so a text too long for the panel is cut at its
    // edge.
    painter->setClipRect(layout_.panel);
    painter->setFont(font_);
    // The panel comes first, since its fill covers the whole item, and the legend last, since it
    // narrows the clip, which stays so until restore().
    paintPanel(*painter);
    paintTitle(*painter);
    paintAxes(*painter);
    paintLegend(*painter);
    painter->restore();
}

void ChartDecoration::paintPanel(QPainter& painter) const
{
    const QRectF& panel = layout_.panel;
    painter.fillRect(panel, colors_.panel);
    // The last pixel column and row lie inside the panel: one from 0 to 400 has its right edge
    // drawn at 399, as a line at 400 would fall outside the clip.
    const double right = panel.right() - 1, bottom = panel.bottom() - 1;
    painter.setPen(hairPen(colors_.light));
    painter.drawLine(QPointF(panel.left(), panel.top()), QPointF(right, panel.top()));
    painter.drawLine(QPointF(panel.left(), panel.top()), QPointF(panel.left(), bottom));
    // Drawn after the light edges, so the top right and bottom left corners, which both share,
    // come out dark.
    painter.setPen(hairPen(colors_.shadow));
    painter.drawLine(QPointF(panel.left(), bottom), QPointF(right, bottom));
    painter.drawLine(QPointF(right, panel.top()), QPointF(right, bottom));
}

void ChartDecoration::paintTitle(QPainter& painter) const
{
    painter.fillRect(layout_.titleBox, kTitleBox);
    painter.setPen(kTitleText);
    painter.drawText(layout_.titleBox, Qt::AlignCenter, layout_.title);
}

void ChartDecoration::paintAxes(QPainter& painter) const
{
    const QRectF& plot = layout_.plotArea;

    // The grid, between the outline's edges.
    painter.setPen(hairPen(kGrid, Qt::DotLine));
    // A label exactly on the plot's edge gets no grid line, as the outline runs there; it still
    // gets its tick below.
    for (const AxisLabel& label : layout_.bottomLabels)
        if (label.position > plot.left() && label.position < plot.right())
            painter.drawLine(QPointF(label.position, plot.top()), QPointF(label.position, plot.bottom()));
    for (const AxisLabel& label : layout_.leftLabels)
        if (label.position > plot.top() && label.position < plot.bottom())
            painter.drawLine(QPointF(plot.left(), label.position), QPointF(plot.right(), label.position));

    // The plotting area is not filled: its outline only.
    painter.setPen(hairPen(kOutline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    for (const AxisLabel& label : layout_.bottomLabels)
        painter.drawLine(QPointF(label.position, plot.bottom()), QPointF(label.position, plot.bottom() + kTick));
    for (const AxisLabel& label : layout_.leftLabels)
        painter.drawLine(QPointF(plot.left() - kTick, label.position), QPointF(plot.left(), label.position));

    painter.setPen(kText);
    for (const AxisLabel& label : layout_.bottomLabels)
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    for (const AxisLabel& label : layout_.leftLabels)
        painter.drawText(label.box, Qt::AlignRight | Qt::AlignVCenter, label.text);
}

void ChartDecoration::paintLegend(QPainter& painter) const
{
    if (!layout_.legend)
        return;
    const QRectF& legend = *layout_.legend;
    painter.fillRect(legend, kLegendBack);
    painter.setPen(hairPen(kOutline));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the right and bottom of its rectangle: 100 wide
    // would cover 101 columns. Taking one off keeps it on the white fill.
    painter.drawRect(legend.adjusted(0, 0, -1, -1));
    // Intersecting keeps the panel's clip as well, where the default would replace it. Entries
    // that do not fit are cut at the legend's edge.
    painter.setClipRect(legend, Qt::IntersectClip);
    for (const LegendEntry& entry : layout_.legendEntries) {
        painter.fillRect(entry.mark, entry.color);
        painter.setPen(kText);
        painter.drawText(entry.textBox, Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
}

}  // namespace tsc
