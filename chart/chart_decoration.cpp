#include "chart_decoration.h"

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

QPen HairPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, 1, style);
    pen.setCosmetic(true);
    return pen;
}

}  // namespace

TChartDecoration::TChartDecoration(const QFont& font, const TChartColors& colors, QGraphicsItem* parent)
    : QGraphicsItem(parent), font_(font), colors_(colors)
{
    // Above the chart's own background, below its series (Qt Charts keeps
    // its plot-area background at 0, its grid at 2 and its series at 4).
    setZValue(1.5);
    setAcceptedMouseButtons(Qt::NoButton);
}

void TChartDecoration::SetLayout(TChartLayout layout)
{
    if (layout.Panel != layout_.Panel)
        prepareGeometryChange();
    layout_ = std::move(layout);
    update();
}

void TChartDecoration::SetColors(const TChartColors& colors)
{
    colors_ = colors;
    update();
}

QRectF TChartDecoration::boundingRect() const { return layout_.Panel; }

void TChartDecoration::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setClipRect(layout_.Panel);
    painter->setFont(font_);
    PaintPanel(*painter);
    PaintTitle(*painter);
    PaintAxes(*painter);
    PaintLegend(*painter);
    painter->restore();
}

void TChartDecoration::PaintPanel(QPainter& painter) const
{
    const QRectF& panel = layout_.Panel;
    painter.fillRect(panel, colors_.Panel);
    const double right = panel.right() - 1, bottom = panel.bottom() - 1;
    painter.setPen(HairPen(colors_.Light));
    painter.drawLine(QPointF(panel.left(), panel.top()), QPointF(right, panel.top()));
    painter.drawLine(QPointF(panel.left(), panel.top()), QPointF(panel.left(), bottom));
    painter.setPen(HairPen(colors_.Shadow));
    painter.drawLine(QPointF(panel.left(), bottom), QPointF(right, bottom));
    painter.drawLine(QPointF(right, panel.top()), QPointF(right, bottom));
}

void TChartDecoration::PaintTitle(QPainter& painter) const
{
    painter.fillRect(layout_.TitleBox, kTitleBox);
    painter.setPen(kTitleText);
    painter.drawText(layout_.TitleBox, Qt::AlignCenter, layout_.Title);
}

void TChartDecoration::PaintAxes(QPainter& painter) const
{
    const QRectF& plot = layout_.PlotArea;

    // The grid, between the outline's edges.
    painter.setPen(HairPen(kGrid, Qt::DotLine));
    for (const TAxisLabel& label : layout_.BottomLabels)
        if (label.Position > plot.left() && label.Position < plot.right())
            painter.drawLine(QPointF(label.Position, plot.top()), QPointF(label.Position, plot.bottom()));
    for (const TAxisLabel& label : layout_.LeftLabels)
        if (label.Position > plot.top() && label.Position < plot.bottom())
            painter.drawLine(QPointF(plot.left(), label.Position), QPointF(plot.right(), label.Position));

    // The plotting area is not filled: its outline only.
    painter.setPen(HairPen(kOutline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    for (const TAxisLabel& label : layout_.BottomLabels)
        painter.drawLine(QPointF(label.Position, plot.bottom()), QPointF(label.Position, plot.bottom() + kTick));
    for (const TAxisLabel& label : layout_.LeftLabels)
        painter.drawLine(QPointF(plot.left() - kTick, label.Position), QPointF(plot.left(), label.Position));

    painter.setPen(kText);
    for (const TAxisLabel& label : layout_.BottomLabels)
        painter.drawText(label.Box, Qt::AlignCenter, label.Text);
    for (const TAxisLabel& label : layout_.LeftLabels)
        painter.drawText(label.Box, Qt::AlignRight | Qt::AlignVCenter, label.Text);
}

void TChartDecoration::PaintLegend(QPainter& painter) const
{
    if (!layout_.Legend)
        return;
    const QRectF& legend = *layout_.Legend;
    painter.fillRect(legend, kLegendBack);
    painter.setPen(HairPen(kOutline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(legend.adjusted(0, 0, -1, -1));
    painter.setClipRect(legend, Qt::IntersectClip);
    for (const TLegendEntry& entry : layout_.LegendEntries) {
        painter.fillRect(entry.Mark, entry.Color);
        painter.setPen(kText);
        painter.drawText(entry.TextBox, Qt::AlignLeft | Qt::AlignVCenter, entry.Text);
    }
}

}  // namespace tsc
