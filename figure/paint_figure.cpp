// SPDX-License-Identifier: MIT
#include "figure/paint_figure.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QString>

#include "figure/figure_font.h"
#include "figure/paint_legend.h"

namespace tsc::figure {
namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Every point the envelope keeps as a marker: each pixel column's first,
// lowest, highest and last, so that the scatter of many points still shows.
void paintMarkers(QPainter& painter, const FigureLayout& layout, const Series& series)
{
    for (const std::vector<EnvelopePoint>& run : series.envelope.runs())
        for (const EnvelopePoint& point : run)
            paintMarker(painter, series, QPointF(layout.pixelX(point.x), layout.pixelY(point.y)), layout.scale);
}

void paintSeries(QPainter& painter, const FigureLayout& layout, const Series& series)
{
    if (series.markers) {
        paintMarkers(painter, layout, series);
        return;
    }
    painter.setPen(seriesPen(series, layout.scale));
    for (const std::vector<EnvelopePoint>& run : series.envelope.runs()) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(run.size()));
        for (const EnvelopePoint& point : run)
            line.append(QPointF(layout.pixelX(point.x), layout.pixelY(point.y)));
        // A lone point between breaks still shows, as a dot of the line's width.
        if (line.size() == 1)
            painter.drawPoint(line.front());
        else
            painter.drawPolyline(line);
    }
}

void paintAllSeries(QPainter& painter, const FigureLayout& layout, std::span<const Series> series)
{
    painter.save();
    painter.setClipRect(layout.frame);
    // Measured data lie under everything, as a line or as markers, so that
    // a thousand points hide neither the fit nor its peaks; the emphasised
    // total goes over the parts it sums.
    for (const Series& one : series)
        if (one.underlay && !one.markers)
            paintSeries(painter, layout, one);
    for (const Series& one : series)
        if (one.markers)
            paintSeries(painter, layout, one);
    for (const Series& one : series)
        if (!one.emphasised && !one.underlay && !one.markers)
            paintSeries(painter, layout, one);
    for (const Series& one : series)
        if (one.emphasised && !one.underlay && !one.markers)
            paintSeries(painter, layout, one);
    painter.restore();
}

void paintAxes(QPainter& painter, const FigureOptions& options, const FigureLayout& layout)
{
    const QRectF& frame = layout.frame;
    const double scale = layout.scale;
    const double tickLength = kTickLength * scale;
    const double labelGap = kLabelGap * scale;
    painter.setPen(QPen(Qt::black, scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);

    painter.setFont(figureFont(kLabelPixels * scale));
    const QFontMetricsF labels(painter.font());
    // Wide enough for any label; the text is aligned within it.
    const double room = 1000 * scale;
    const AxisReading xReading = axisReading(layout.x.step, false);
    const AxisReading yReading = axisReading(layout.y.step, !options.yUnit.empty());
    for (double tick : layout.x.ticks) {
        const double x = layout.pixelX(tick);
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + tickLength));
        const QRectF box(x - room / 2, frame.bottom() + tickLength + labelGap, room, labels.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text(tickNumber(tick, xReading)));
    }
    for (double tick : layout.y.ticks) {
        const double y = layout.pixelY(tick);
        painter.drawLine(QPointF(frame.left() - tickLength, y), QPointF(frame.left(), y));
        const QRectF box(frame.left() - tickLength - labelGap - room, y - labels.height() / 2, room, labels.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text(tickNumber(tick, yReading)));
    }

    painter.setFont(figureFont(kTitlePixels * scale));
    const QFontMetricsF titles(painter.font());
    const double margin = kMargin * scale;
    const QRectF xTitle(frame.left(), options.height - margin - titles.height(), frame.width(), titles.height());
    painter.drawText(xTitle, Qt::AlignHCenter | Qt::AlignTop, text(axisTitle(options.xTitle, options.xUnit, xReading)));
    // Y's title reads upwards along the frame's left.
    painter.save();
    painter.translate(margin, frame.bottom());
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, frame.height(), titles.height()), Qt::AlignHCenter | Qt::AlignTop,
                     text(axisTitle(options.yTitle, options.yUnit, yReading)));
    painter.restore();
}

}  // namespace

QPen seriesPen(const Series& series, double scale)
{
    const double width = series.underlay ? kUnderlayLine : series.emphasised ? kEmphasisedLine : kSeriesLine;
    QPen pen(QColor::fromRgb(static_cast<QRgb>(series.rgb)), width * scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void paintMarker(QPainter& painter, const Series& series, QPointF centre, double scale)
{
    const double radius = (series.largeMarkers ? kLargeMarkerDiameter : kMarkerDiameter) * scale / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(static_cast<QRgb>(series.rgb)));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void paintFigure(QPainter& painter, const FigureOptions& options, const FigureLayout& layout,
                 std::span<const Series> series)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, options.width, options.height), Qt::white);
    paintAllSeries(painter, layout, series);
    paintAxes(painter, options, layout);
    if (series.size() > 1)
        paintLegend(painter, layout, series);
}

}  // namespace tsc::figure
